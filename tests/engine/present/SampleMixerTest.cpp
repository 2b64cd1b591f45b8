/*
 * Mixes short synthetic clips and compares the output frame by frame with values worked out by
 * hand. Each test starts voices under ids it picks itself, pulls frames with Mix and may change a
 * voice by id between two pulls. Voices keep their position from one Mix to the next, so the order
 * and size of the pulls matter to the expected numbers. VoiceCount shows when a voice has been
 * dropped.
 */
#include "engine/present/SampleMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A ramp clip at `rate`: frame i is i / 10.
AudioClip MixerRamp(int frames, int rate) {
  auto samples = std::make_shared<AudioSamples>();
  samples->rate = rate;
  for (int i = 0; i < frames; ++i) samples->frames.push_back(static_cast<float>(i) / 10.0f);
  return {"ramp", static_cast<float>(frames) / static_cast<float>(rate), samples};
}

std::vector<float> MixedFrames(SampleMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames, 9.0f);  // Mix overwrites, never adds to what was there
  mixer.Mix(out);
  return out;
}

void ExpectMixed(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " frame " << i;
}

struct MixerPlayCase {
  const char* what;
  int clipRate;
  float pitch;
  float volume;
  bool loop;
  std::vector<float> want;  // the first 8 output frames at 100 frames a second
  bool playing;             // still playing after them
};

TEST(SampleMixer, resamples_by_pitch_and_rate_scales_by_volume_and_wraps_a_loop) {
  // A voice moves through its clip by pitch * clip rate / output rate per output frame. At pitch
  // 0.5 the second frame falls at 0.5, halfway between 0 and 0.1, hence 0.05; a 200 Hz clip on a
  // 100 Hz output moves by 2 and runs out after three frames.
  const MixerPlayCase cases[] = {
      {"as recorded", 100, 1.0f, 1.0f, false, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f, 0.0f}, false},
      {"an octave up", 100, 2.0f, 1.0f, false, {0.0f, 0.2f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, false},
      {"an octave down, between samples", 100, 0.5f, 1.0f, false, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}, true},
      {"a clip at twice the output's rate", 200, 1.0f, 1.0f, false, {0.0f, 0.2f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, false},
      {"at half volume", 100, 1.0f, 0.5f, false, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.0f, 0.0f, 0.0f}, false},
      {"looping", 100, 1.0f, 1.0f, true, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.1f, 0.2f}, true},
  };
  for (const MixerPlayCase& c : cases) {
    SampleMixer mixer(100);
    mixer.Start(1, MixerRamp(5, c.clipRate), c.pitch, c.volume, c.loop);
    ExpectMixed(MixedFrames(mixer, 8), c.want, c.what);
    EXPECT_EQ(mixer.VoiceCount(), c.playing ? 1u : 0u) << c.what << ": a single shot that ran out is dropped";
  }
}

TEST(SampleMixer, voices_add_up_and_the_sum_is_held_to_full_scale) {
  SampleMixer mixer(100);
  mixer.Start(1, MixerRamp(5, 100), 1.0f, 1.0f, true);
  mixer.Start(2, MixerRamp(5, 100), 1.0f, 1.0f, true);
  mixer.Start(3, MixerRamp(5, 100), 1.0f, 1.0f, true);
  // The fourth frame sums to 3 * 0.3 = 0.9; the fifth would be 1.2 and is held at 1. Five frames
  // are also one full loop, so the next Mix starts at the ramp's 0 again.
  ExpectMixed(MixedFrames(mixer, 5), {0.0f, 0.3f, 0.6f, 0.9f, 1.0f}, "three ramps");
  mixer.SetVolume(2, 0.0f);
  mixer.SetVolume(3, 0.0f);
  ExpectMixed(MixedFrames(mixer, 3), {0.0f, 0.1f, 0.2f}, "two of them turned down");
}

TEST(SampleMixer, a_stopped_voice_fades_out_within_a_few_milliseconds_and_is_dropped) {
  SampleMixer mixer(1000);  // 5 fade frames
  // A constant clip that loops cannot change level or run out by itself, so a drop in the output
  // comes from the fade alone.
  auto held = std::make_shared<AudioSamples>(AudioSamples{1000, std::vector<float>(1000, 0.5f)});
  mixer.Start(7, {"hum", 1.0f, held}, 1.0f, 1.0f, true);
  ExpectMixed(MixedFrames(mixer, 2), {0.5f, 0.5f}, "playing");
  mixer.Stop(7);
  mixer.Stop(7);  // a second stop does not restart the fade
  // The level falls by a fifth of 0.5 per frame, and the first frame after Stop is still at full
  // level.
  ExpectMixed(MixedFrames(mixer, 7), {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f}, "fading");
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  mixer.Stop(99);  // unknown voices are ignored
}

TEST(SampleMixer, a_clip_without_samples_and_odd_requests_play_nothing_or_are_clamped) {
  SampleMixer mixer(100);
  mixer.Start(1, {"listed only", 0.5f, nullptr}, 1.0f, 1.0f, false);
  mixer.Start(2, {"empty", 0.5f, std::make_shared<AudioSamples>(AudioSamples{100, {}})}, 1.0f, 1.0f, true);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  // Volume 7 would turn the second frame into 0.7, so the expected 0.1 shows that the volume
  // itself is limited and not just the mixed sum.
  mixer.Start(3, MixerRamp(5, 100), std::nanf(""), 7.0f, false);  // pitch 1, volume 1
  ExpectMixed(MixedFrames(mixer, 3), {0.0f, 0.1f, 0.2f}, "clamped");
}

}  // namespace
}  // namespace engine
