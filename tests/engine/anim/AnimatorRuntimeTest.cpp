/*
 * Drives AnimatorRuntime through time and checks which state it is in, how far along that state is
 * and which events an update reports. A typical test loads a controller from JSON, sets parameters
 * or calls Play or CrossFade, advances with Update and reads the result. Parameter changes move
 * the state only at the next Update, while Play and a controller swap act at once. Expected
 * positions are worked out by hand from clip length, speed and step. Further tests cover refused
 * input, bounded work in extreme updates and a runtime without a controller.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimTestControllers.h"

namespace engine {
namespace {

using testing::kWalker;
using testing::LoadController;

// Hits of different events share one list, so tests count by operation instead of comparing the
// list's size.
int Count(const std::vector<AnimationEventHit>& hits, std::string_view operation) {
  return static_cast<int>(std::count_if(hits.begin(), hits.end(),
                                        [&](const auto& h) { return h.operation == operation; }));
}

// GoogleTest builds a new fixture for each test, so warnings begins empty and the runtime at the
// start of Idle. In the shared controller Idle lasts 2 s, Walk 1 s and Drop 0.5 s, and the numbers
// in these tests rest on that.
class Walker : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.SetController(LoadController(kWalker));
    runtime.SetWarningSink([this](const std::string& w) { warnings.push_back(w); });
  }
  AnimatorRuntime runtime;
  std::vector<std::string> warnings;
};

TEST_F(Walker, starts_in_the_default_state_with_the_parameter_defaults) {
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
  EXPECT_DOUBLE_EQ(runtime.NormalizedTime(), 0.0);
  EXPECT_FLOAT_EQ(runtime.GetFloat("WalkingSpeed"), 1.0f);
  EXPECT_FALSE(runtime.GetBool("Won"));
  EXPECT_FALSE(runtime.IsTriggerSet("Walking"));
}

TEST_F(Walker, a_trigger_moves_to_its_state_and_is_consumed_there) {
  runtime.SetTrigger("Walking");
  EXPECT_TRUE(runtime.IsTriggerSet("Walking"));
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
  EXPECT_FALSE(runtime.IsTriggerSet("Walking"));
  EXPECT_NEAR(runtime.NormalizedTime(), 0.1, 1e-6) << "the rest of the update plays in Walk";
}

// Both transitions wait for T. Taking A to B uses it up, so B to C must not follow in the same
// update, nor in the next one.
TEST(AnimatorRuntimeTriggers, a_trigger_is_consumed_by_one_transition_only) {
  AnimatorRuntime runtime(LoadController(R"({
    "parameters": [{"name": "T", "type": "trigger"}],
    "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "T", "mode": "trigger"}]},
      {"from": "B", "to": "C", "conditions": [{"parameter": "T", "mode": "trigger"}]}]})"));
  runtime.SetTrigger("T");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "B");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "B");
}

TEST_F(Walker, a_trigger_no_transition_uses_stays_set_and_acts_later_unless_reset) {
  runtime.SetTrigger("Idle");  // Idle has no transition on "Idle"
  (void)runtime.Update(0.1f);
  EXPECT_TRUE(runtime.IsTriggerSet("Idle"));

  // With the Idle trigger still set from before, this one update goes from Idle to Walk and back
  // again, so a single update can take more than one transition.
  runtime.SetTrigger("Walking");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "Idle") << "the stale trigger sends Walk straight back";
  EXPECT_FALSE(runtime.IsTriggerSet("Idle"));

  runtime.SetTrigger("Idle");
  // The same steps as above, but with the leftover trigger cleared, now end in Walk.
  runtime.ResetTrigger("Idle");
  runtime.SetTrigger("Walking");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
}

struct ConditionCase {
  const char* type;
  const char* mode;
  const char* value;  // JSON fragment, empty for none
  // A plain function pointer, so the lambdas in the table must not capture anything. One with an
  // empty body leaves the parameter at its default.
  void (*set)(AnimatorRuntime&);
  bool fires;
};

class AnimatorRuntimeConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorRuntimeConditions, a_transition_fires_exactly_when_its_condition_holds) {
  const auto& c = GetParam();
  // The value field is added only when the row has one, because a trigger test that carries a
  // value is refused at load. A row with 0.5 puts , "value": 0.5 right after the mode.
  std::string value = *c.value ? std::string(R"(, "value": )") + c.value : "";
  AnimatorRuntime runtime(LoadController(
      std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"("}],
        "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
        "transitions": [{"from": "A", "to": "B",
          "conditions": [{"parameter": "P", "mode": ")" + c.mode + "\"" + value + "}]}]}"));
  c.set(runtime);
  (void)runtime.Update(0.02f);
  EXPECT_EQ(runtime.CurrentStateName(), c.fires ? "B" : "A") << c.type << " " << c.mode;
}

// Comparisons are strict: greater than 0.5 fires at 0.6 but not at 0.5, and 0.5 has an exact float
// form, so those boundary rows do not hang on rounding. The bool rows with an empty setter rely on
// false as the default, so mode false fires there without a call.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorRuntimeConditions,
    ::testing::Values(
        ConditionCase{"bool", "true", "", [](AnimatorRuntime& r) { r.SetBool("P", true); }, true},
        ConditionCase{"bool", "true", "", [](AnimatorRuntime&) {}, false},
        ConditionCase{"bool", "false", "", [](AnimatorRuntime&) {}, true},
        ConditionCase{"bool", "false", "", [](AnimatorRuntime& r) { r.SetBool("P", true); }, false},
        ConditionCase{"float", "greater", "0.5", [](AnimatorRuntime& r) { r.SetFloat("P", 0.6f); }, true},
        ConditionCase{"float", "greater", "0.5", [](AnimatorRuntime& r) { r.SetFloat("P", 0.5f); }, false},
        ConditionCase{"float", "less", "0.5", [](AnimatorRuntime& r) { r.SetFloat("P", 0.4f); }, true},
        ConditionCase{"float", "less", "0.5", [](AnimatorRuntime& r) { r.SetFloat("P", 0.5f); }, false},
        ConditionCase{"int", "equals", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 3); }, true},
        ConditionCase{"int", "equals", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 4); }, false},
        ConditionCase{"int", "notEquals", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 4); }, true},
        ConditionCase{"int", "notEquals", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 3); }, false},
        ConditionCase{"int", "greater", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 4); }, true},
        ConditionCase{"int", "greater", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 3); }, false},
        ConditionCase{"int", "less", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 2); }, true},
        ConditionCase{"int", "less", "3", [](AnimatorRuntime& r) { r.SetInteger("P", 3); }, false},
        ConditionCase{"trigger", "trigger", "", [](AnimatorRuntime& r) { r.SetTrigger("P"); }, true},
        ConditionCase{"trigger", "trigger", "",
                      [](AnimatorRuntime& r) { r.SetTrigger("P"); r.ResetTrigger("P"); }, false}));

TEST_F(Walker, an_exit_time_transition_fires_where_the_clip_ends_and_plays_on_in_the_target) {
  // The update of zero seconds that follows takes the transition without using time, so Drop
  // starts exactly at 0.
  runtime.SetTrigger("Drop");
  (void)runtime.Update(0.0f);
  ASSERT_EQ(runtime.CurrentStateName(), "Drop");
  // The first 0.5 s finish Drop and reach the event at its end; the remaining 0.1 s play in Idle,
  // which lasts 2 s, so its normalized time is 0.05.
  auto hits = runtime.Update(0.6f);  // Drop lasts 0.5 s
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
  EXPECT_NEAR(runtime.NormalizedTime(), 0.1 / 2.0, 1e-6);
  EXPECT_EQ(Count(hits, "DropDone"), 1);
}

// Go turns true at 0.7, after the exit point 0.5 of the first pass. The next update ends at 1.2,
// still short of the second exit point. The last one reaches 1.5 after 0.3 s, fires there and
// leaves 0.1 s for the 1 s clip of B.
TEST(AnimatorRuntimeExitTime, an_exit_time_on_a_loop_waits_for_the_next_pass_once_allowed) {
  AnimatorRuntime runtime(LoadController(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Loop", "length": 1, "loop": true}, {"name": "B", "length": 1}],
    "transitions": [{"from": "Loop", "to": "B", "exitTime": 0.5,
                     "conditions": [{"parameter": "Go", "mode": "true"}]}]})"));
  (void)runtime.Update(0.7f);
  runtime.SetBool("Go", true);
  (void)runtime.Update(0.5f);
  EXPECT_EQ(runtime.CurrentStateName(), "Loop") << "0.5 of this pass is already behind";
  (void)runtime.Update(0.4f);
  EXPECT_EQ(runtime.CurrentStateName(), "B");
  EXPECT_NEAR(runtime.NormalizedTime(), 0.1, 1e-6);
}

// A clip that does not loop has no next pass, so waiting to reach 0.5 again would hold it forever.
// At 0.8 the point is already behind, and even an update of zero seconds takes the transition.
TEST(AnimatorRuntimeExitTime, a_passed_exit_time_on_a_one_shot_clip_fires_as_soon_as_allowed) {
  AnimatorRuntime runtime(LoadController(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Once", "length": 1}, {"name": "B", "length": 1}],
    "transitions": [{"from": "Once", "to": "B", "exitTime": 0.5,
                     "conditions": [{"parameter": "Go", "mode": "true"}]}]})"));
  (void)runtime.Update(0.8f);
  EXPECT_EQ(runtime.CurrentStateName(), "Once");
  runtime.SetBool("Go", true);
  (void)runtime.Update(0.0f);
  EXPECT_EQ(runtime.CurrentStateName(), "B");
}

TEST_F(Walker, an_any_state_transition_leaves_every_other_state) {
  for (const char* state : {"Idle", "Walk", "Win"}) {
    // The round before ended in Drop, so Play first moves the runtime to the state this round
    // starts from.
    ASSERT_TRUE(runtime.Play(state));
    runtime.SetTrigger("Drop");
    (void)runtime.Update(0.0f);
    EXPECT_EQ(runtime.CurrentStateName(), "Drop") << "from " << state;
  }
}

// Without permission the transition is skipped while its target is already current: the time stays
// at 0.3 and T stays set. With permission, A starts again from 0 and T is consumed.
TEST(AnimatorRuntimeAnyState, restarts_its_own_state_only_when_allowed) {
  for (bool allowed : {false, true}) {
    AnimatorRuntime runtime(LoadController(std::string(R"({
      "parameters": [{"name": "T", "type": "trigger"}],
      "states": [{"name": "A", "length": 1, "loop": true}],
      "anyStateTransitions": [{"to": "A", "canTransitionToSelf": )") +
                                           (allowed ? "true" : "false") + R"(,
        "conditions": [{"parameter": "T", "mode": "trigger"}]}]})"));
    (void)runtime.Update(0.3f);
    runtime.SetTrigger("T");
    (void)runtime.Update(0.0f);
    EXPECT_NEAR(runtime.NormalizedTime(), allowed ? 0.0 : 0.3, 1e-6) << allowed;
    EXPECT_EQ(runtime.IsTriggerSet("T"), !allowed) << "a transition not taken consumes nothing";
  }
}

// Both transitions wait for the same trigger, and the one checked first consumes it, so ending in
// C shows the order.
TEST(AnimatorRuntimeAnyState, is_checked_before_the_current_states_own_transitions) {
  AnimatorRuntime runtime(LoadController(R"({
    "parameters": [{"name": "T", "type": "trigger"}],
    "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "T", "mode": "trigger"}]}],
    "anyStateTransitions": [{"to": "C", "conditions": [{"parameter": "T", "mode": "trigger"}]}]})"));
  runtime.SetTrigger("T");
  (void)runtime.Update(0.0f);
  EXPECT_EQ(runtime.CurrentStateName(), "C");
}

// Progress is the share of the fade's seconds: 0.1 of 0.2 gives 0.5. The second update brings the
// total to 0.25 s, past the end of the fade, and Walk becomes current. Its time is 0.25 because it
// has been playing since CrossFade was called, not since the fade ended.
TEST_F(Walker, a_cross_fade_keeps_the_old_state_current_until_it_reaches_the_target) {
  ASSERT_TRUE(runtime.CrossFade("Walk", 0.2f));
  EXPECT_TRUE(runtime.IsInTransition());
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
  EXPECT_EQ(runtime.NextStateName(), "Walk");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
  EXPECT_NEAR(runtime.TransitionProgress(), 0.5f, 1e-5f);
  (void)runtime.Update(0.15f);
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
  EXPECT_FALSE(runtime.IsInTransition());
  EXPECT_EQ(runtime.NextStateName(), "");
  EXPECT_NEAR(runtime.NormalizedTime(), 0.25, 1e-6) << "the target plays from the fade's start";
}

// The fade given in the shared controller has to outlast the first 0.1 s update and end by the
// second, or one of these checks fails.
TEST_F(Walker, a_content_transition_with_a_fade_blends_over_its_duration) {
  runtime.SetBool("Won", true);
  (void)runtime.Update(0.1f);
  EXPECT_TRUE(runtime.IsInTransition());
  EXPECT_EQ(runtime.NextStateName(), "Win");
  (void)runtime.Update(0.1f);
  EXPECT_EQ(runtime.CurrentStateName(), "Win");
}

// Fade time is scaled by the playback speed just as clip time is, so five seconds at speed 0 leave
// the progress at 0. Once the speed is 1 again, the full 0.2 s are still to go.
TEST_F(Walker, a_fade_does_not_progress_at_playback_speed_zero) {
  ASSERT_TRUE(runtime.CrossFade("Walk", 0.2f));
  runtime.SetSpeed(0.0f);
  (void)runtime.Update(5.0f);
  EXPECT_TRUE(runtime.IsInTransition());
  EXPECT_FLOAT_EQ(runtime.TransitionProgress(), 0.0f);
  runtime.SetSpeed(1.0f);
  (void)runtime.Update(0.2f);
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
}

// The second call makes Walk current at once, although its fade was only half done, and Idle drops
// out of the blend.
TEST_F(Walker, a_cross_fade_during_a_fade_continues_from_the_state_fading_in) {
  ASSERT_TRUE(runtime.CrossFade("Walk", 0.2f));
  (void)runtime.Update(0.1f);
  ASSERT_TRUE(runtime.CrossFade("Win", 0.2f));
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
  EXPECT_EQ(runtime.NextStateName(), "Win");
  (void)runtime.Update(0.2f);
  EXPECT_EQ(runtime.CurrentStateName(), "Win");
}

// No update is needed: with no length to the fade, the target is already current when the call
// returns.
TEST_F(Walker, a_cross_fade_of_zero_seconds_switches_at_once) {
  ASSERT_TRUE(runtime.CrossFade("Win", 0.0f));
  EXPECT_EQ(runtime.CurrentStateName(), "Win");
  EXPECT_FALSE(runtime.IsInTransition());
}

// The clip time covered is speed times step times frames, and footsteps is how many of the times
// 0.25, 1.25, 2.25 and so on lie within it.
struct PassCase {
  float speed;
  float step;
  int frames;
  int footsteps;  // Walk_A lasts 1 s and has one event at 0.25 s
};

class AnimatorRuntimeEventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(AnimatorRuntimeEventPasses, an_event_fires_exactly_once_per_pass_of_its_clip) {
  const auto& c = GetParam();
  AnimatorRuntime runtime(LoadController(kWalker));
  runtime.Play("Walk");
  runtime.SetSpeed(c.speed);
  int footsteps = 0;
  for (int i = 0; i < c.frames; ++i) {
    // The sum exposes an event missed between two updates as well as one reported by both.
    footsteps += Count(runtime.Update(c.step), "Footstep");
  }
  EXPECT_EQ(footsteps, c.footsteps);
}

// Speed 2 with three steps of 3.3 s covers 19.8 s, so the last of the 20 footsteps is at 19.25 s,
// and one update there spans 6.6 passes. With steps of 0.25 s the first update ends exactly on the
// event, which must count for that update or the next, but not for both. The steps of 1/60 s have
// no exact float form, so rounding adds up over 600 frames and must not cost or add a hit.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorRuntimeEventPasses,
                         ::testing::Values(PassCase{1.0f, 1.0f / 60.0f, 600, 10},
                                           PassCase{2.0f, 1.0f / 60.0f, 600, 20},
                                           PassCase{1.0f, 0.1f, 100, 10},
                                           PassCase{2.0f, 0.1f, 100, 20},
                                           PassCase{1.0f, 0.25f, 40, 10},  // lands on the event
                                           PassCase{2.0f, 0.125f, 40, 10},
                                           PassCase{1.0f, 0.75f, 8, 6},
                                           PassCase{2.0f, 3.3f, 3, 20},  // several wraps a frame
                                           PassCase{0.0f, 0.1f, 100, 0}));

// Six updates of 0.5 s cover three passes. At 1, 2 and 3 s the end event of the old pass comes
// before the start event of the new one, and landing exactly on 3 s already reports the Start of
// the fourth pass, so there are 7 hits. The content lists End first, so the order has to come from
// the times.
TEST(AnimatorRuntimeEvents, events_at_both_ends_of_a_loop_fire_once_per_pass_in_order) {
  AnimatorRuntime runtime(LoadController(R"({
    "states": [{"name": "Loop", "length": 1, "loop": true}],
    "events": [{"state": "Loop", "time": 1, "operation": "End"},
               {"state": "Loop", "time": 0, "operation": "Start"}]})"));
  std::vector<std::string> order;
  for (int i = 0; i < 6; ++i) {
    for (const auto& hit : runtime.Update(0.5f)) {
      order.push_back(hit.operation);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Start", "End", "Start", "End", "Start", "End",
                                             "Start"}));
  std::vector<std::string> oneUpdate;
  // A fresh runtime on the same controller starts at 0 again; 1.5 s at speed 2 cover the same 3 s
  // of clip time.
  AnimatorRuntime again(runtime.Controller());
  again.SetSpeed(2.0f);
  for (const auto& hit : again.Update(1.5f)) {
    oneUpdate.push_back(hit.operation);
  }
  EXPECT_EQ(oneUpdate, order) << "the same three passes in one update at speed 2";
}

// The 30 updates add up to 3 s, well past the 0.5 s of Drop. The event and the exit both lie at
// the clip's end, so the event must be reported as the state is left and not again afterwards.
TEST_F(Walker, an_event_at_the_end_of_a_clip_left_by_exit_time_fires_once) {
  runtime.Play("Drop");
  int done = 0;
  for (int i = 0; i < 30; ++i) {
    done += Count(runtime.Update(0.1f), "DropDone");
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
}

// After 0.6 s of a 1 s fade, Walk has passed its footstep at 0.25 s and Drop has reached its end
// at 0.5 s. Fading out does not silence a state's events.
TEST_F(Walker, both_states_of_a_cross_fade_play_their_events) {
  runtime.Play("Walk");
  runtime.CrossFade("Drop", 1.0f);
  auto hits = runtime.Update(0.6f);
  EXPECT_EQ(Count(hits, "Footstep"), 1);
  EXPECT_EQ(Count(hits, "DropDone"), 1);
}

TEST_F(Walker, a_speed_parameter_and_the_playback_speed_multiply_the_clip_rate) {
  runtime.Play("Walk");
  runtime.SetFloat("WalkingSpeed", 0.5f);
  (void)runtime.Update(1.0f);
  EXPECT_NEAR(runtime.NormalizedTime(), 0.5, 1e-6);
  runtime.SetSpeed(2.0f);
  (void)runtime.Update(1.0f);
  EXPECT_NEAR(runtime.NormalizedTime(), 1.5, 1e-6);
  runtime.SetSpeed(-3.0f);
  EXPECT_FLOAT_EQ(runtime.Speed(), 0.0f) << "no reverse play";
}

// A refused call returns false, leaves the state as it was and adds one warning. The warnings
// arrive in call order, which the indices below depend on. Walking exists but is a trigger, so it
// cannot be set as a float, and NaN is refused even where the parameter is a float.
TEST_F(Walker, names_the_controller_lacks_are_refused_with_a_warning) {
  EXPECT_FALSE(runtime.SetTrigger("Dance_4"));
  EXPECT_FALSE(runtime.SetFloat("Walking", 1.0f));
  EXPECT_FALSE(runtime.SetFloat("WalkingSpeed", std::nanf("")));
  EXPECT_FALSE(runtime.Play("Nope"));
  EXPECT_FALSE(runtime.CrossFade("Nope", 0.1f));
  EXPECT_EQ(runtime.CurrentStateName(), "Idle");
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_EQ(warnings[0], "SetTrigger: controller \"Walker\" has no trigger named \"Dance_4\"");
  EXPECT_NE(warnings[1].find("\"Walking\" of controller \"Walker\" is a trigger, not a float"),
            std::string::npos);
  EXPECT_NE(warnings[3].find("no state named \"Nope\""), std::string::npos);
}

// 0.5 s of the 2 s Idle clip give 0.25, which the bad steps must leave untouched. NaN compares
// false with every number, so a test for a step below 0 would not catch it by itself.
TEST_F(Walker, bad_frame_times_advance_nothing) {
  (void)runtime.Update(0.5f);
  for (float dt : {-1.0f, std::nanf(""), -std::numeric_limits<float>::infinity()}) {
    EXPECT_TRUE(runtime.Update(dt).empty());
    EXPECT_NEAR(runtime.NormalizedTime(), 0.25, 1e-6);
  }
}

// A million seconds over a clip of 1 ms make about a billion passes with one Tick each. The list
// is held to the pass limit plus 2, yet must not come back empty.
TEST(AnimatorRuntimeLimits, a_huge_step_on_a_tiny_loop_returns_a_bounded_list) {
  AnimatorRuntime runtime(LoadController(R"({
    "states": [{"name": "Tiny", "length": 0.001, "loop": true}],
    "events": [{"state": "Tiny", "time": 0, "operation": "Tick"}]})"));
  auto hits = runtime.Update(1.0e6f);
  EXPECT_LE(hits.size(), static_cast<std::size_t>(kMaxClipPassesPerAdvance + 2));
  EXPECT_FALSE(hits.empty());
}

// Both exits lie at time 0, so A and B can hand over to each other without using any of the step,
// and the update has to end this by itself. Which state it stops in is left open; the check only
// asks that there is one.
TEST(AnimatorRuntimeLimits, states_that_bounce_at_no_cost_do_not_hang_an_update) {
  AnimatorRuntime runtime(LoadController(R"({
    "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 0},
                    {"from": "B", "to": "A", "exitTime": 0}]})"));
  (void)runtime.Update(0.1f);
  EXPECT_FALSE(runtime.CurrentStateName().empty());
}

// Two seconds of Walk pass the footstep at 0.25 s and 1.25 s. The handler replaces the controller
// on the first hit, yet the second still arrives with its old state name, so hits must not depend
// on the controller that is current while they are handed out.
TEST_F(Walker, an_event_handler_may_change_the_animation_while_events_are_dispatched) {
  runtime.Play("Walk");
  std::vector<std::string> seen;
  runtime.Update(2.0f, [&](const AnimationEventHit& hit) {
    seen.push_back(hit.operation + "@" + hit.state);
    runtime.SetController(LoadController(R"({"states": [{"name": "Other", "length": 1}]})"));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Footstep@Walk", "Footstep@Walk"}));
  EXPECT_EQ(runtime.CurrentStateName(), "Other");
}

// The two warnings come from SetTrigger and Play. Update and CurrentStateName return empty results
// without one, so calling them every frame does not fill the sink.
TEST(AnimatorRuntimeNoController, every_call_is_safe_and_reads_empty) {
  AnimatorRuntime runtime;
  std::vector<std::string> warnings;
  runtime.SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
  EXPECT_FALSE(runtime.SetTrigger("Walk"));
  EXPECT_FALSE(runtime.Play("Idle"));
  EXPECT_TRUE(runtime.Update(1.0f).empty());
  EXPECT_EQ(runtime.CurrentStateName(), "");
  EXPECT_EQ(warnings.size(), 2u);
}

// Walk plays at rate 0.7, so the second update of 0.5 / 0.7 s moves it exactly 0.5 s into its 1 s
// clip.
TEST_F(Walker, swapping_the_controller_keeps_matching_parameters_and_the_state) {
  runtime.SetFloat("WalkingSpeed", 0.7f);
  runtime.SetTrigger("Walking");
  (void)runtime.Update(0.0f);
  (void)runtime.Update(0.5f / 0.7f);
  ASSERT_NEAR(runtime.NormalizedTime(), 0.5, 1e-5);
  runtime.SetTrigger("Drop");

  // Parameters are matched by name and type: WalkingSpeed keeps 0.7 although the new default is 1,
  // while Drop was a set trigger and is now a bool, so it starts at false. Walk exists here too
  // and stays current instead of the default Idle, now 2 s into a clip of 4 s.
  runtime.SetController(LoadController(R"({
    "parameters": [{"name": "WalkingSpeed", "type": "float", "default": 1},
                   {"name": "Drop", "type": "bool"}],
    "states": [{"name": "Idle", "length": 1}, {"name": "Walk", "length": 4, "loop": true}],
    "defaultState": "Idle"})"));
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
  EXPECT_NEAR(runtime.NormalizedTime(), 0.5, 1e-5) << "same fraction of the new clip";
  EXPECT_FLOAT_EQ(runtime.GetFloat("WalkingSpeed"), 0.7f);
  EXPECT_FALSE(runtime.GetBool("Drop")) << "a parameter that changed type starts at its default";

  // This controller has no state called Walk, so the runtime falls back to the default state, here
  // the only one.
  runtime.SetController(LoadController(R"({"states": [{"name": "Sit", "length": 1}]})"));
  EXPECT_EQ(runtime.CurrentStateName(), "Sit");
}

// Setting even the same controller again ends the fade: the target becomes current at once,
// without an update.
TEST_F(Walker, swapping_the_controller_mid_fade_completes_the_fade) {
  runtime.CrossFade("Walk", 0.2f);
  runtime.SetController(runtime.Controller());
  EXPECT_FALSE(runtime.IsInTransition());
  EXPECT_EQ(runtime.CurrentStateName(), "Walk");
}

}  // namespace
}  // namespace engine
