/*
 * Checks how a mixer turns play requests into voices, and how a clip library accepts or refuses a
 * JSON list. The mixer's clock moves only through Update here, so a test plays a clip, advances
 * time by hand and asks which voices are left. A recording back end takes the place of real sound,
 * and its Plays and Stops lists show what was sent out, to be compared with what the mixer reports
 * itself.
 */
#include "engine/present/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/present/RecordingAudioBackend.h"

namespace engine {
namespace {

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr null.
    recorder = backend.get();
    mixer.SetBackend(std::move(backend));
    // AddFromJson returns an optional error, so a false value means that the list was loaded.
    ASSERT_FALSE(mixer.Clips().AddFromJson(
        R"({"clips": [{"name": "audio_get", "length": 0.4}, {"name": "music", "length": 30}]})",
        "sounds.json"));
  }
  AudioMixer mixer;
  RecordingAudioBackend* recorder = nullptr;  // owned by mixer
};

TEST_F(Mixer, a_clip_plays_at_its_pitch_and_volume_until_its_length_over_the_pitch) {
  AudioVoiceId voice = mixer.Play("audio_get", 2.0f, 0.5f);
  ASSERT_NE(voice, kNoVoice);
  ASSERT_EQ(recorder->Plays().size(), 1u);
  EXPECT_EQ(recorder->Plays()[0].clip, "audio_get");
  EXPECT_FLOAT_EQ(recorder->Plays()[0].pitch, 2.0f);
  EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, 0.5f);
  mixer.Update(0.15);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Update(0.1);  // 0.4 s at pitch 2 lasts 0.2 s
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(recorder->Stops().empty()) << "a voice that ran out is not stopped early";
}

TEST_F(Mixer, a_looping_voice_plays_until_stopped_and_the_stop_reaches_the_back_end) {
  AudioVoiceId voice = mixer.Play("music", 1.0f, 1.0f, true);
  // 100 s is more than three times the clip's 30 s, so only looping can keep the voice alive.
  mixer.Update(100.0);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(recorder->Stops(), std::vector<AudioVoiceId>{voice});
  mixer.Stop(voice);
  EXPECT_EQ(recorder->Stops().size(), 1u) << "stopping an ended voice sends nothing";
}

TEST_F(Mixer, out_of_range_pitch_and_volume_are_clamped) {
  struct Case {
    float pitch, volume, playedPitch, playedVolume;
  };
  // NaN has no nearest bound to be clamped to, so it gets fixed results instead: pitch 1 and
  // volume 0.
  for (const Case& c : {Case{-1.0f, 2.0f, AudioMixer::kMinPitch, 1.0f},
                        Case{10.0f, -1.0f, AudioMixer::kMaxPitch, 0.0f},
                        Case{std::nanf(""), std::nanf(""), 1.0f, 0.0f}}) {
    // Emptying the recorder makes Plays()[0] the call of this case and not of the one before.
    recorder->Clear();
    mixer.Play("audio_get", c.pitch, c.volume);
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(recorder->Plays()[0].pitch, c.playedPitch);
    EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, c.playedVolume);
  }
}

TEST_F(Mixer, an_unknown_clip_plays_nothing_and_says_which) {
  EXPECT_EQ(mixer.Play("audio_boom"), kNoVoice);
  EXPECT_EQ(mixer.LastWarning(), "no audio clip named \"audio_boom\"");
  EXPECT_TRUE(recorder->Plays().empty());
}

TEST_F(Mixer, stop_all_ends_every_voice) {
  mixer.Play("music", 1.0f, 1.0f, true);
  mixer.Play("audio_get");
  // The names come back in the order in which the voices were started.
  EXPECT_EQ(mixer.PlayingClips(), (std::vector<std::string>{"music", "audio_get"}));
  mixer.StopAll();
  EXPECT_EQ(mixer.PlayingCount(), 0u);
  EXPECT_EQ(recorder->Stops().size(), 2u);
}

TEST(AudioClipLibrary, bad_clip_lists_are_refused_whole_with_the_path) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // In the second case the first clip is valid on its own, yet the library must still end up
  // empty: one bad entry refuses the good ones before it too.
  for (const Case& c : {
           Case{R"({"clips": [{"name": "a", "length": 0}]})", "s.json: /clips/0/length: expected a length above 0"},
           Case{R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
                "s.json: /clips/1/name: a second clip named \"a\""},
           Case{R"({"clips": [{"name": "a"}]})", "s.json: /clips/0: missing field \"length\""},
           Case{R"({"clip": []})", "s.json: /: unknown field \"clip\""},
           Case{"{", "s.json: parse error at line 1, column 2"}}) {
    AudioClipLibrary library;
    auto error = library.AddFromJson(c.json, "s.json");
    ASSERT_TRUE(error.has_value()) << c.json;
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    EXPECT_EQ(library.Size(), 0u) << "nothing of a bad file is kept";
  }
}

}  // namespace
}  // namespace engine
