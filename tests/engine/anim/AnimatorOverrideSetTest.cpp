/*
 * Exercises override sets, which swap clips and their events in a base controller while its states
 * and transitions stay. A set is parsed from JSON on its own, and Apply then joins it to a base
 * and yields a new controller, so errors can come from either stage. The tests inspect the joined
 * controller, move a running AnimatorRuntime onto it and back, and go through sets that must be
 * refused.
 */
#include "engine/anim/AnimatorOverrideSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimTestControllers.h"
#include "engine/anim/AnimatorRuntime.h"

namespace engine {
namespace {

// Push sits at 1.5 s, which fits the 2 s replacement but not the 1 s clip it replaces, so event
// times have to be checked against the new length.
constexpr std::string_view kSkater = R"({
  "name": "Skater", "controller": "Walker",
  "clips": [{"original": "Walk_A", "clip": "Skate_Push", "length": 2}],
  "events": [{"clip": "Skate_Push", "time": 1.5, "operation": "Push"}]
})";

// EXPECT is used because the ASSERT macros return without a value and compile only in void
// functions.
AnimatorOverrideSet LoadSet(std::string_view json) {
  auto result = AnimatorOverrideSet::FromJson(json, "skater.json");
  EXPECT_TRUE(result.IsOk()) << result.Error();
  return std::move(result).TakeValue();
}

TEST(AnimatorOverrideSet, replaces_a_clip_with_its_length_and_brings_its_own_events) {
  auto base = testing::LoadController(testing::kWalker);
  auto applied = LoadSet(kSkater).Apply(*base);
  ASSERT_TRUE(applied.IsOk()) << applied.Error();
  const auto& c = applied.Value();
  EXPECT_EQ(c.Name(), "Skater");
  const auto& walk = c.States()[static_cast<std::size_t>(c.FindState("Walk"))];
  EXPECT_EQ(walk.clip, "Skate_Push");
  EXPECT_FLOAT_EQ(walk.length, 2.0f);
  EXPECT_TRUE(walk.loop) << "the loop flag stays as in the base when not given";
  ASSERT_EQ(walk.events.size(), 1u) << "the walk clip's footstep left with the walk clip";
  EXPECT_EQ(walk.events[0].operation, "Push");
  const auto& drop = c.States()[static_cast<std::size_t>(c.FindState("Drop"))];
  EXPECT_EQ(drop.events.size(), 1u) << "events on other states stay";
  EXPECT_EQ(c.Transitions().size(), base->Transitions().size());
}

TEST(AnimatorOverrideSet, a_runtime_swapped_onto_it_keeps_parameters_and_its_place_in_the_state) {
  auto base = testing::LoadController(testing::kWalker);
  auto skater = std::make_shared<const AnimatorController>(
      LoadSet(kSkater).Apply(*base).TakeValue());
  AnimatorRuntime runtime(base);
  runtime.SetFloat("WalkingSpeed", 0.5f);
  runtime.Play("Walk");
  (void)runtime.Update(1.0f);  // half of the 1 s walk clip
  // The place is carried over as a fraction, not in seconds: 0.5 of the 1 s clip becomes 0.5 of
  // the 2 s clip, which is 1.0 s.
  runtime.SetController(skater);
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
  EXPECT_NEAR(runtime.NormalizedTime(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(runtime.GetFloat("WalkingSpeed"), 0.5f);
  // Back at full rate, the 0.6 s below cross the Push event at 1.5 s.
  runtime.SetFloat("WalkingSpeed", 1.0f);
  auto hits = runtime.Update(0.6f);  // 1.0 s -> 1.6 s of the 2 s skate clip
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].operation, "Push");
  // 1.6 s of 2 s is 0.8, which the base's 1 s clip takes up at 0.8 s.
  runtime.SetController(base);
  EXPECT_NEAR(runtime.NormalizedTime(), 0.8, 1e-6) << "and swapping back keeps it too";
}

// Shortening Drop from 0.5 s to 0.25 s leaves the base's own event past the end, and it is
// dropped. An event listed in the set itself is treated more strictly: past its clip it is an
// error, as a row below shows.
TEST(AnimatorOverrideSet, a_state_event_past_a_shortened_clip_is_dropped_not_fatal) {
  auto base = testing::LoadController(testing::kWalker);
  auto set = LoadSet(R"({"clips": [{"original": "Drop", "length": 0.25}]})");
  auto applied = set.Apply(*base);
  ASSERT_TRUE(applied.IsOk()) << applied.Error();
  const auto& c = applied.Value();
  EXPECT_TRUE(c.States()[static_cast<std::size_t>(c.FindState("Drop"))].events.empty());
  EXPECT_EQ(c.Name(), "Walker") << "an unnamed set keeps the base's name";
}

struct BadOverride {
  const char* what;
  const char* json;
  const char* expected;
};

class AnimatorOverrideSetBadContent : public ::testing::TestWithParam<BadOverride> {};

TEST_P(AnimatorOverrideSetBadContent, is_refused_with_the_sets_own_path) {
  const auto& c = GetParam();
  auto base = testing::LoadController(testing::kWalker);
  auto set = AnimatorOverrideSet::FromJson(std::string_view(c.json), "skater.json");
  // A set may fail while it is parsed or only when applied: an unknown original can be found only
  // by looking at the base. Both kinds of message must carry the set's file name, so the set has
  // to remember it until Apply.
  std::string error = set.IsOk() ? set.Value().Apply(*base).Error() : set.Error();
  EXPECT_NE(error.find(std::string("skater.json: ") + c.expected), std::string::npos)
      << c.what << "\n  message: " << error;
}

// In the last row Walk_A is a real clip of the base, but replacing it leaves no state that plays
// it, so event clips are matched after the replacement. The rows have no name function, so
// GoogleTest numbers them and the what text identifies a row in the output.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorOverrideSetBadContent,
    ::testing::Values(
        BadOverride{"no clips", R"({"name": "S"})", "/: missing field \"clips\""},
        BadOverride{"zero length", R"({"clips": [{"original": "Walk_A", "length": 0}]})",
                    "/clips/0/length: expected a number above 0"},
        BadOverride{"clip replaced twice",
                    R"({"clips": [{"original": "Drop", "length": 1}, {"original": "Drop", "length": 2}]})",
                    "/clips/1/original: clip \"Drop\" is replaced twice"},
        BadOverride{"unknown original", R"({"clips": [{"original": "Run", "length": 1}]})",
                    "/clips/0/original: controller \"Walker\" has no clip \"Run\""},
        BadOverride{"another controller's set",
                    R"({"controller": "Chicken", "clips": []})",
                    "/controller: this set overrides \"Chicken\", not \"Walker\""},
        BadOverride{"event past its clip",
                    R"({"clips": [{"original": "Walk_A", "clip": "S", "length": 1}],
                        "events": [{"clip": "S", "time": 1.5, "operation": "X"}]})",
                    "/events/0/time: the time lies past the end of the clip"},
        BadOverride{"event on the replaced clip",
                    R"({"clips": [{"original": "Walk_A", "clip": "S", "length": 1}],
                        "events": [{"clip": "Walk_A", "time": 0.5, "operation": "X"}]})",
                    "/events/0/clip: no state plays a clip named \"Walk_A\""}));

}  // namespace
}  // namespace engine
