/*
 * Runs audio sources inside a whole engine, where frames and not direct Update calls move the
 * sound on. A source passes its clip, pitch and volume to the engine's shared audio service, whose
 * recording back end logs every play and stop. The tests tie a voice's life to frames, pausing,
 * replaying and the active state of its object. The last test leaves sound aside and checks that
 * the other device services keep their state between lookups.
 */
#include "engine/present/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/present/AudioService.h"
#include "engine/present/DeviceService.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/RecordingAudioBackend.h"
#include "engine/present/RecordingHapticsBackend.h"

namespace engine {
namespace {

// Seconds per frame. Clip lengths in these tests are counted against multiples of it.
constexpr double kAudioFrame = 0.05;

class AudioInEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPresentationTypes(engine.types());
    auto backend = std::make_unique<RecordingAudioBackend>();
    recorder = backend.get();
    audio().SetBackend(std::move(backend));
    ASSERT_FALSE(audio().Clips().AddFromJson(
        R"({"clips": [{"name": "audio_get", "length": 0.3}, {"name": "audio_win", "length": 2}]})",
        "sounds.json"));
  }
  AudioService& audio() { return engine.GetService<AudioService>(); }
  AudioSource& MakeSource(std::string clip) {
    GameObject& o = engine.CreateObject("SoundManager");
    auto& s = o.AddComponent<AudioSource>();
    // The clip is only a name at this point; an unknown one shows up when Play is called.
    s.clip = std::move(clip);
    return s;
  }

  Engine engine;
  RecordingAudioBackend* recorder = nullptr;  // owned by the service
};

TEST_F(AudioInEngine, a_source_plays_its_clip_at_its_pitch_until_the_clip_has_run_out) {
  AudioSource& source = MakeSource("audio_get");
  source.pitch = 1.5f;
  source.volume = 0.8f;
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(recorder->Plays().size(), 1u);
  EXPECT_FLOAT_EQ(recorder->Plays()[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, 0.8f);
  for (int i = 0; i < 3; ++i) engine.RunFrame(kAudioFrame);  // 0.15 s of a 0.2 s voice
  EXPECT_TRUE(source.IsPlaying());
  // The fourth frame reaches about 0.2 s, just where the voice ends (0.3 s / 1.5) and where
  // rounding could decide. The fifth, at 0.25 s, is clearly past it.
  engine.RunFrame(kAudioFrame);
  engine.RunFrame(kAudioFrame);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioInEngine, sounds_finish_on_real_time_while_the_game_is_paused) {
  AudioSource& source = MakeSource("audio_get");
  engine.time().timeScale = 0.0f;
  source.Play();
  // Seven frames make 0.35 s, more than the 0.3 s clip. With a time scale of 0 the voice would
  // never end if it followed game time.
  for (int i = 0; i < 7; ++i) engine.RunFrame(kAudioFrame);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioInEngine, playing_again_restarts_and_disabling_stops_the_voice) {
  AudioSource& source = MakeSource("audio_win");
  source.Play();
  source.Play();
  EXPECT_EQ(recorder->Stops().size(), 1u) << "the first voice made way for the second";
  EXPECT_EQ(audio().PlayingCount(), 1u);
  // Deactivating the object is enough to end the voice; the source itself is not told to stop.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio().PlayingCount(), 0u);
}

TEST_F(AudioInEngine, one_shots_layer_over_the_source_and_mute_silences_both) {
  AudioSource& source = MakeSource("audio_win");
  source.Play();
  source.PlayOneShot("audio_get", 0.5f);
  EXPECT_EQ(audio().PlayingCount(), 2u);
  // Plays() keeps call order: 0 is the source's own voice, 1 this one-shot, 2 the muted one-shot
  // and 3 the muted Play. Muted sounds are still sent, at volume 0.
  EXPECT_FLOAT_EQ(recorder->Plays()[1].volume, 0.5f);
  source.mute = true;
  source.PlayOneShot("audio_get");
  source.Play();
  EXPECT_FLOAT_EQ(recorder->Plays()[2].volume, 0.0f);
  EXPECT_FLOAT_EQ(recorder->Plays()[3].volume, 0.0f);
}

TEST_F(AudioInEngine, an_unknown_clip_plays_nothing_and_play_on_awake_plays_when_enabled) {
  AudioSource& missing = MakeSource("audio_boom");
  missing.Play();
  EXPECT_FALSE(missing.IsPlaying());
  EXPECT_EQ(audio().LastWarning(), "no audio clip named \"audio_boom\"");

  GameObject& o = engine.CreateObject("Music");
  // The object is inactive while the component is added, so clip and playOnAwake can be set before
  // the source is first enabled.
  o.SetActive(false);
  auto& music = o.AddComponent<AudioSource>();
  music.clip = "audio_win";
  music.playOnAwake = true;
  EXPECT_FALSE(music.IsPlaying());
  o.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.CallOperation("Stop"));
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioInEngine, device_services_are_one_instance_for_the_whole_engine) {
  auto backend = std::make_unique<RecordingHapticsBackend>();
  RecordingHapticsBackend* haptics = backend.get();
  // The service is looked up again for each call on purpose. The back end and the switch set
  // through one lookup must still hold in the next, which works only with a single instance.
  engine.GetService<HapticsService>().SetBackend(std::move(backend));
  engine.GetService<HapticsService>().SetEnabled(false);
  engine.GetService<HapticsService>().PlaySuccess();
  engine.GetService<HapticsService>().SetEnabled(true);
  engine.GetService<HapticsService>().PlayLightSelection();
  // PlaySuccess came while haptics were off, so it is dropped and not replayed after switching on.
  EXPECT_EQ(haptics->Played(), std::vector<HapticPreset>{HapticPreset::LightSelection});

  engine.GetService<JoystickService>().SetDeflection(0.0f, 1.0f);
  EXPECT_FLOAT_EQ(engine.GetService<JoystickService>().Vertical(), 1.0f);

  engine.GetService<AdMediationService>().Initialize("app-key");
  engine.GetService<SocialSdkService>().Initialize();
  EXPECT_EQ(engine.GetService<AdMediationService>().AppKey(), "app-key");
  EXPECT_TRUE(engine.GetService<SocialSdkService>().IsInitialized());
  EXPECT_EQ(engine.GetService<SocialSdkService>().InitializeCalls(), 1);
}

}  // namespace
}  // namespace engine
