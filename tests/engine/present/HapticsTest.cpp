/*
 * Checks that haptic presets reach the back end in order, and that the return value tells whether
 * one was really played. It is false when haptics are switched off or no back end is set, and
 * neither case is an error.
 */
#include "engine/present/Haptics.h"

#include <gtest/gtest.h>

#include "engine/present/RecordingHapticsBackend.h"

namespace engine {
namespace {

struct RecordedHaptics {
  RecordedHaptics() {
    auto backend = std::make_unique<RecordingHapticsBackend>();
    // Taken before the move, since the local unique_ptr is null afterwards.
    recorder = backend.get();
    haptics.SetBackend(std::move(backend));
  }
  Haptics haptics;
  RecordingHapticsBackend* recorder = nullptr;  // owned by haptics
};

TEST(Haptics, presets_reach_the_back_end_in_the_order_they_were_played) {
  RecordedHaptics h;
  EXPECT_TRUE(h.haptics.PlayLightSelection());
  EXPECT_TRUE(h.haptics.PlaySuccess());
  EXPECT_TRUE(h.haptics.PlayLightSelection());
  EXPECT_EQ(h.recorder->Played(),
            (std::vector<HapticPreset>{HapticPreset::LightSelection, HapticPreset::Success,
                                       HapticPreset::LightSelection}));
  EXPECT_EQ(h.recorder->Count(HapticPreset::LightSelection), 2);
}

TEST(Haptics, the_global_switch_mutes_every_preset_until_switched_back_on) {
  RecordedHaptics h;
  h.haptics.SetEnabled(false);
  EXPECT_FALSE(h.haptics.PlayLightSelection());
  EXPECT_FALSE(h.haptics.PlaySuccess());
  EXPECT_TRUE(h.recorder->Played().empty());
  h.haptics.SetEnabled(true);
  EXPECT_TRUE(h.haptics.PlaySuccess());
  // Just one entry: the two presets refused while switched off were not queued up for later.
  EXPECT_EQ(h.recorder->Played().size(), 1u);
}

TEST(Haptics, without_a_back_end_nothing_plays_and_nothing_breaks) {
  Haptics haptics;
  EXPECT_FALSE(haptics.PlaySuccess());
  EXPECT_EQ(ToString(HapticPreset::LightSelection), "LightSelection");
}

}  // namespace
}  // namespace engine
