/*
 * Checks what building an animation controller yields and what it refuses, for JSON text as well
 * as for a description struct filled in code. The tests on good content load a controller through
 * a shared helper and inspect the resolved result, where names have become indices into the state,
 * transition and parameter lists. The table of bad content feeds one broken document per row to
 * FromJson and compares the start and the wording of the error. Two closing tests call Build
 * directly and expect errors in the same path notation.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "engine/anim/AnimTestControllers.h"

namespace engine {
namespace {

// The lists refer to each other by index: a state holds the indices of its transitions, and a
// transition holds the indices of its states. The checks follow those links from a state found by
// name, so they fail if resolving stored a wrong index even where the counts are right.
TEST(AnimatorController, content_is_resolved_into_states_transitions_and_sorted_events) {
  auto c = testing::LoadController(testing::kWalker);
  // ASSERT stops the test here, because the lines below dereference the pointer.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name(), "Walker");
  ASSERT_EQ(c->States().size(), 4u);
  EXPECT_EQ(c->States()[c->DefaultState()].name, "Idle");

  // FindState gives -1 for a missing name, and the cast would turn that into a huge index, so this
  // line relies on the state being present.
  const auto& walk = c->States()[static_cast<std::size_t>(c->FindState("Walk"))];
  EXPECT_EQ(walk.clip, "Walk_A");
  EXPECT_TRUE(walk.loop);
  EXPECT_EQ(walk.speedParameter, c->FindParameter("WalkingSpeed"));
  ASSERT_EQ(walk.events.size(), 1u);
  EXPECT_EQ(walk.events[0].operation, "Footstep");

  const auto& drop = c->States()[static_cast<std::size_t>(c->FindState("Drop"))];
  EXPECT_EQ(drop.clip, "Drop") << "a state without a clip name plays the clip of its own name";
  ASSERT_EQ(drop.transitions.size(), 1u);
  const auto& back = c->Transitions()[static_cast<std::size_t>(drop.transitions[0])];
  EXPECT_TRUE(back.hasExitTime);
  EXPECT_EQ(back.to, c->FindState("Idle"));

  ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
  // An any-state transition has no source state, which is stored as -1, the same value FindState
  // returns for a name it does not know.
  EXPECT_EQ(c->Transitions()[static_cast<std::size_t>(c->AnyStateTransitions()[0])].from, -1);
  EXPECT_EQ(c->FindState("Nope"), -1);
  EXPECT_TRUE(c->HasClip("Walk_A"));
  // Clips are looked up by clip name, not state name: the Walk state plays Walk_A, so Walk is a
  // state but not a clip.
  EXPECT_FALSE(c->HasClip("Walk"));
}

// Without a defaultState field the result is index 0, so reordering the states in such content
// changes where playback starts.
TEST(AnimatorController, default_state_is_the_first_state_when_none_is_named) {
  auto c = testing::LoadController(R"({"states": [{"name": "A", "length": 1},
                                                  {"name": "B", "length": 1}]})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->DefaultState(), 0);
}

// The content lists the event at 0.9 s before the one at 0.1 s, so Early can only come first if
// loading sorts by time.
TEST(AnimatorController, events_of_one_state_are_kept_in_time_order) {
  auto c = testing::LoadController(R"({"states": [{"name": "A", "length": 1}],
    "events": [{"state": "A", "time": 0.9, "operation": "Late"},
               {"state": "A", "time": 0.1, "operation": "Early"}]})");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->States()[0].events.size(), 2u);
  EXPECT_EQ(c->States()[0].events[0].operation, "Early");
}

struct BadContent {
  // Used in failure output and, with other characters replaced, as the test's name, so two rows
  // must not differ in punctuation alone.
  const char* what;
  // An owning string, since some rows are put together at run time by WalkerWith.
  std::string json;
  std::string expected;  // must appear in the message
};

std::string WalkerWith(const std::string& extra) {
  return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Count", "type": "int"},
                            {"name": "Fast", "type": "bool"}],
             "states": [{"name": "A", "length": 1}, {"name": "B", "length": 0.5}])" +
         extra + "}";
}

// The leading :: matters inside namespace engine, where a plain testing names the engine's own
// helper namespace rather than GoogleTest's.
class AnimatorControllerBadContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(AnimatorControllerBadContent, is_refused_with_the_file_the_path_and_the_reason) {
  const auto& c = GetParam();
  auto result = AnimatorController::FromJson(std::string_view(c.json), "walker.json");
  ASSERT_FALSE(result.IsOk()) << c.what;
  // rfind with position 0 can only match at the very start, so a result of 0 means the message
  // begins with the source name passed to FromJson.
  EXPECT_EQ(result.Error().rfind("walker.json: ", 0), 0u) << result.Error();
  // Only a part is compared, so a row may give just the path, as the negative speed row does, and
  // leave the rest of the wording free.
  EXPECT_NE(result.Error().find(c.expected), std::string::npos)
      << c.what << "\n  message: " << result.Error() << "\n  expected: " << c.expected;
}

// Paths name a field by its place in the document, with list positions counted from 0: a second
// state called A is reported at /states/1/name, the repeat and not the first use. A syntax error
// has no such place, so its row expects a line and column. The late event sits at 0.75 s on B,
// which lasts 0.5 s; the same time would fit in A. A new row should break one rule only, or
// another check may report first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerBadContent,
    ::testing::Values(
        BadContent{"syntax", R"({"states": [})", "line 1, column"},
        BadContent{"root is not an object", "[1, 2]", "/: expected an object, found an array"},
        BadContent{"no states", R"({"name": "X"})", "/: missing field \"states\""},
        BadContent{"empty states", R"({"states": []})", "/states: a controller needs at least one"},
        BadContent{"misspelt field", R"({"states": [{"name": "A", "lenght": 1}]})",
                   "/states/0: unknown field \"lenght\""},
        BadContent{"length zero", R"({"states": [{"name": "A", "length": 0}]})",
                   "/states/0/length: expected a number above 0, found 0"},
        BadContent{"length of wrong type", R"({"states": [{"name": "A", "length": "1"}]})",
                   "/states/0/length: expected a number, found a string \"1\""},
        BadContent{"negative speed", R"({"states": [{"name": "A", "length": 1, "speed": -1}]})",
                   "/states/0/speed"},
        BadContent{"state named twice",
                   R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
                   "/states/1/name: a second state named \"A\""},
        BadContent{"unknown default", WalkerWith(R"(, "defaultState": "C")"),
                   "/defaultState: no state named \"C\""},
        BadContent{"unknown parameter type",
                   R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A", "length": 1}]})",
                   "/parameters/0/type: unknown parameter type \"double\""},
        BadContent{"trigger with default",
                   R"({"parameters": [{"name": "P", "type": "trigger", "default": true}], "states": [{"name": "A", "length": 1}]})",
                   "/parameters/0/default: a trigger has no default"},
        BadContent{"int default not whole",
                   R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A", "length": 1}]})",
                   "/parameters/0/default: expected a whole number"},
        BadContent{"parameter named twice",
                   R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "bool"}], "states": [{"name": "A", "length": 1}]})",
                   "/parameters/1/name: a second parameter named \"P\""},
        BadContent{"speed parameter not a float",
                   R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A", "length": 1, "speedParameter": "P"}]})",
                   "/states/0/speedParameter: parameter \"P\" is not a float"},
        BadContent{"transition to unknown state",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "Runn", "exitTime": 1}])"),
                   "/transitions/0/to: no state named \"Runn\""},
        BadContent{"transition from unknown state",
                   WalkerWith(R"(, "transitions": [{"from": "Z", "to": "A", "exitTime": 1}])"),
                   "/transitions/0/from: no state named \"Z\""},
        BadContent{"any-state transition with a from",
                   WalkerWith(R"(, "anyStateTransitions": [{"from": "A", "to": "B", "exitTime": 1}])"),
                   "/anyStateTransitions/0: unknown field \"from\""},
        BadContent{"transition that would always fire",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B"}])"),
                   "/transitions/0: a transition needs conditions or an exit time"},
        BadContent{"condition on unknown parameter",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Gone", "mode": "trigger"}]}])"),
                   "/transitions/0/conditions/0/parameter: no parameter named \"Gone\""},
        BadContent{"comparison on a trigger",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Go", "mode": "greater", "value": 1}]}])"),
                   "/transitions/0/conditions/0/mode: this test does not apply to the trigger"},
        BadContent{"unknown condition mode",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Go", "mode": "fired"}]}])"),
                   "/transitions/0/conditions/0/mode: unknown condition mode \"fired\""},
        BadContent{"comparison without a value",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Count", "mode": "equals"}]}])"),
                   "/transitions/0/conditions/0: missing field \"value\""},
        BadContent{"value on a trigger test",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Go", "mode": "trigger", "value": 1}]}])"),
                   "/transitions/0/conditions/0/value: this condition mode takes no value"},
        BadContent{"int compared with a fraction",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "Count", "mode": "equals", "value": 1.5}]}])"),
                   "/transitions/0/conditions/0/value: the int parameter \"Count\""},
        BadContent{"negative fade",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1, "fadeDuration": -0.1}])"),
                   "/transitions/0/fadeDuration: expected a number of 0 or more"},
        BadContent{"self restart on a plain transition",
                   WalkerWith(R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1, "canTransitionToSelf": true}])"),
                   "/transitions/0/canTransitionToSelf: only an any-state transition"},
        BadContent{"event past the end of its clip",
                   WalkerWith(R"(, "events": [{"state": "B", "time": 0.75, "operation": "X"}])"),
                   "/events/0/time: the time 0.75"},
        BadContent{"event naming both a state and a clip",
                   WalkerWith(R"(, "events": [{"state": "B", "clip": "B", "time": 0, "operation": "X"}])"),
                   "/events/0: an event names either a \"state\" or a \"clip\""},
        BadContent{"event on an unknown clip",
                   WalkerWith(R"(, "events": [{"clip": "Jump", "time": 0, "operation": "X"}])"),
                   "/events/0/clip: no state plays a clip named \"Jump\""},
        BadContent{"event without operation",
                   WalkerWith(R"(, "events": [{"state": "A", "time": 0, "operation": ""}])"),
                   "/events/0/operation: expected a non-empty string"}),
    [](const ::testing::TestParamInfo<BadContent>& row) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them to
      // be unique, so "any-state transition with a from" becomes any_state_transition_with_a_from.
      std::string name;
      for (const char* p = row.param.what; *p; ++p) {
        // The cast keeps isalnum defined for a char with a negative value.
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// A filled struct gets the same reference check as parsed text. The second argument of Build
// becomes the prefix of the message, so "code" stands where the file name stood above.
TEST(AnimatorController, a_controller_built_in_code_is_checked_with_the_same_paths) {
  AnimatorControllerDesc desc;
  desc.states.push_back({.name = "A", .length = 1.0f});
  // exitTime is set because a transition with neither conditions nor an exit time is refused as
  // well, which could hide the unknown target.
  desc.transitions.push_back({.from = "A", .to = "B", .exitTime = 1.0f});
  auto result = AnimatorController::Build(desc, "code");
  ASSERT_FALSE(result.IsOk());
  EXPECT_EQ(result.Error(), "code: /transitions/0/to: no state named \"B\"");
}

// Infinity is above 0, so a plain comparison with 0 would let it through. With no source name
// passed to Build, the message starts directly with the path.
TEST(AnimatorController, a_non_finite_length_built_in_code_is_refused) {
  AnimatorControllerDesc desc;
  desc.states.push_back({.name = "A", .length = std::numeric_limits<float>::infinity()});
  auto result = AnimatorController::Build(desc);
  ASSERT_FALSE(result.IsOk());
  EXPECT_EQ(result.Error(), "/states/0/length: the clip length must be above 0 seconds");
}

}  // namespace
}  // namespace engine
