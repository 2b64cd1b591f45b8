// The sounds the game ships: every clip the sound manager names is a WAV in the content,
// short, at the level the sound script writes, and starting and ending on silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ScenarioRun.h"
#include "engine/content/ContentLoader.h"
#include "engine/present/AudioService.h"
#include "frame/SoundManager.h"

namespace {

// The clip names come from the sound manager in scene 0, so the test follows whatever the shipped
// content sets there.
TEST(ShippedSounds, every_clip_the_sound_manager_names_loads_short_quiet_and_click_free) {
  engine::Engine e;
  app::RegisterContentTypes(e);
  const auto loaded = engine::ContentLoader::LoadFolder(e, scenario::ShippedContent());
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(0)) << e.scenes().LastError();
  const game::SoundManager* sound = e.registry().Get<game::SoundManager>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->efxSource.Get(), nullptr);
  EXPECT_FALSE(sound->m_sound_isOff) << "a fresh install plays sound";

  // A clip field added to the manager is checked only once it is listed here.
  const std::string named[] = {sound->audio_get,     sound->audio_drop, sound->audio_unlock, sound->audio_upgrade,
                               sound->audio_win,     sound->audio_money, sound->audio_done,  sound->audio_full};
  const auto& clips = e.GetService<engine::AudioService>().Clips();
  for (const std::string& name : named) {
    const engine::AudioClip* clip = clips.Find(name);
    // Fatal, because the lines below dereference the clip.
    ASSERT_NE(clip, nullptr) << "\"" << name << "\"";
    ASSERT_NE(clip->samples, nullptr) << name << " is a WAV file";
    // Matched by name, so a clip sharing the win clip's name gets the longer limit too.
    EXPECT_LE(clip->length, name == sound->audio_win ? 2.0f : 1.0f) << name;
    const auto& frames = clip->samples->frames;
    float peak = 0.0f;
    // Absolute values let a negative swing count as much as a positive one.
    for (float f : frames) peak = std::max(peak, std::abs(f));
    // Half of full scale, 0.5, is about -6 dBFS; 0.51 leaves a little room above it.
    EXPECT_LE(peak, 0.51f) << name << " peaks at " << 20.0f * std::log10(peak) << " dBFS";
    EXPECT_GE(peak, 0.3f) << name << " is too quiet to hear";
    // The two ends share one limit: 0.0006 at both sums to 0.0012 and fails.
    EXPECT_LT(std::abs(frames.front()) + std::abs(frames.back()), 1e-3f) << name << " starts or ends on a click";
  }
}

}  // namespace
