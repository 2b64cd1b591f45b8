/*
 * Drives a clip player read from JSON and checks which clip plays, how its time advances, when its
 * events fire and which content is refused. Every playback test loads the same three clips through
 * one helper, then calls Play, Update, Rewind and Stop itself, so clip time moves forward only
 * through the seconds handed to Update. The events fired come back from Update and are counted by
 * size. The refused-content cases read their own JSON and look at the error text instead.
 */
#include "engine/anim/LegacyClips.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The event of RVChestOpen sits exactly on the clip's end, so an end check that skipped the last
// instant would lose it. Pulse covers 2 s of clip time per second, so one pass takes 0.5 s of
// updates.
constexpr std::string_view kChest = R"({"clips": [
  {"name": "RVChestOpen", "length": 0.5, "events": [{"time": 0.5, "operation": "Opened"}]},
  {"name": "RVChestClose", "length": 0.4},
  {"name": "Pulse", "length": 1, "loop": true, "speed": 2,
   "events": [{"time": 0.5, "operation": "Beat"}]}
]})";

LegacyClips LoadChest() {
  auto result = LegacyClips::FromJson(kChest, "chest.json");
  // ASSERT_TRUE cannot be used here, because it returns void from the enclosing function.
  EXPECT_TRUE(result.IsOk()) << result.Error();
  return std::move(result).TakeValue();
}

TEST(LegacyClips, a_clip_that_does_not_loop_stops_at_its_end_after_firing_its_event) {
  auto clips = LoadChest();
  EXPECT_FALSE(clips.IsPlaying());
  ASSERT_TRUE(clips.Play("RVChestOpen"));
  EXPECT_TRUE(clips.IsPlaying("RVChestOpen"));
  int opened = 0;
  // Ten steps of 0.1 s make 1 s, twice the clip's length, so an event fired again after the end
  // would show in the count.
  for (int i = 0; i < 10; ++i) {
    opened += static_cast<int>(clips.Update(0.1f).size());
  }
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(clips.IsPlaying());
  EXPECT_DOUBLE_EQ(clips.Time(), 0.5) << "it holds its last pose";
}

TEST(LegacyClips, playing_one_clip_stops_the_other) {
  auto clips = LoadChest();
  clips.Play("RVChestOpen");
  clips.Play("RVChestClose");
  EXPECT_FALSE(clips.IsPlaying("RVChestOpen"));
  EXPECT_TRUE(clips.IsPlaying("RVChestClose"));
  EXPECT_EQ(clips.Current(), "RVChestClose");
}

TEST(LegacyClips, playing_the_clip_that_plays_keeps_its_time_and_rewind_starts_it_over) {
  auto clips = LoadChest();
  clips.Play("RVChestOpen");
  (void)clips.Update(0.2f);
  clips.Play("RVChestOpen");
  // 0.2f widened to double is not exactly 0.2, so this needs a tolerance where the reset to 0 does
  // not.
  EXPECT_NEAR(clips.Time(), 0.2, 1e-6);
  clips.Rewind("RVChestOpen");
  EXPECT_DOUBLE_EQ(clips.Time(), 0.0);
  (void)clips.Update(1.0f);
  // The 1 s update ran past the 0.5 s length, so this Play starts over, unlike the one above that
  // met a clip still playing.
  clips.Play("RVChestOpen");
  EXPECT_TRUE(clips.IsPlaying("RVChestOpen")) << "a finished clip plays again from its start";
  EXPECT_DOUBLE_EQ(clips.Time(), 0.0);
}

TEST(LegacyClips, a_looping_clip_fires_its_event_once_per_pass_at_its_speed) {
  auto clips = LoadChest();
  clips.Play("Pulse");
  int beats = 0;
  // Each step moves the clip 0.1 s. The last beat falls at 9.5 s of clip time and the run ends at
  // 10 s, so rounding cannot gain or lose one.
  for (int i = 0; i < 100; ++i) {
    beats += static_cast<int>(clips.Update(0.05f).size());
  }
  EXPECT_EQ(beats, 10);  // 5 s at speed 2: ten passes of a 1 s clip
  EXPECT_TRUE(clips.IsPlaying("Pulse"));
  clips.Stop("RVChestOpen");
  EXPECT_TRUE(clips.IsPlaying()) << "stopping a clip that is not playing changes nothing";
  clips.Stop();
  EXPECT_TRUE(clips.Update(1.0f).empty());
}

TEST(LegacyClips, unknown_names_are_refused_and_lengths_are_known_by_name) {
  auto clips = LoadChest();
  EXPECT_FALSE(clips.Play("Explode"));
  EXPECT_FALSE(clips.IsPlaying());
  // The fallback of 0 makes a missing length fail the comparison instead of reading an empty
  // optional.
  EXPECT_FLOAT_EQ(clips.Length("RVChestClose").value_or(0.0f), 0.4f);
  EXPECT_FALSE(clips.Length("Explode").has_value());
}

struct BadClips {
  const char* json;
  const char* expected;
};

class LegacyClipsBadContent : public ::testing::TestWithParam<BadClips> {};

TEST_P(LegacyClipsBadContent, is_refused_with_the_path) {
  auto result = LegacyClips::FromJson(std::string_view(GetParam().json), "chest.json");
  ASSERT_FALSE(result.IsOk());
  // The file name and the JSON path are searched as one string, so the path must directly follow
  // the name.
  EXPECT_NE(result.Error().find(std::string("chest.json: ") + GetParam().expected),
            std::string::npos)
      << result.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyClipsBadContent,
    ::testing::Values(
        BadClips{R"({"clips": [{"name": "A"}]})", "/clips/0: missing field \"length\""},
        BadClips{R"({"clips": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                 "/clips/1/name: a second clip named \"A\""},
        BadClips{R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 2, "operation": "X"}]}]})",
                 "/clips/0/events/0/time: the time must lie within the clip"},
        BadClips{R"({"clips": [{"name": "A", "length": 1, "wrap": "loop"}]})",
                 "/clips/0: unknown field \"wrap\""},
        BadClips{R"({"clips": {"name": "A"}})", "/clips: expected an array, found an object"}));

}  // namespace
}  // namespace engine
