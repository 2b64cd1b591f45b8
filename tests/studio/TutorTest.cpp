// The tutor's routines: a new routine reaches the students already dancing, not one still on
// its way to a spot, and each routine starts clean (the trigger of the one before is reset).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "studio/StudioScene.h"

namespace {

using game::DanceType;
using game::StudentStatus;
using studiotest::StudioScene;

// The blue style's three routines, each reached from anywhere by its trigger, and the walks.
constexpr std::string_view kBlueDancer = R"({
  "name": "BlueDancer",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Idle", "type": "trigger"}, {"name": "Walking", "type": "trigger"},
    {"name": "Dance_1_1", "type": "trigger"}, {"name": "Dance_1_2", "type": "trigger"},
    {"name": "Dance_1_3", "type": "trigger"}, {"name": "WalkingSpeed", "type": "float", "default": 1}
  ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true}, {"name": "Walking", "length": 1, "loop": true},
    {"name": "Dance_1_1", "length": 3}, {"name": "Dance_1_2", "length": 3}, {"name": "Dance_1_3", "length": 3}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walking", "conditions": [{"parameter": "Walking", "mode": "trigger"}]},
    {"from": "Walking", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "trigger"}]}
  ],
  "anyStateTransitions": [
    {"to": "Dance_1_1", "canTransitionToSelf": true, "conditions": [{"parameter": "Dance_1_1", "mode": "trigger"}]},
    {"to": "Dance_1_2", "canTransitionToSelf": true, "conditions": [{"parameter": "Dance_1_2", "mode": "trigger"}]},
    {"to": "Dance_1_3", "canTransitionToSelf": true, "conditions": [{"parameter": "Dance_1_3", "mode": "trigger"}]}
  ]
})";

// Adds an animator that plays the controller above, found by the "name" in its JSON, so the
// controller must be loaded first. The caller still has to store the result in the tutor's or
// student's animator field, because that is the one they drive.
engine::Animator& GiveDancerAnimator(StudioScene& s, engine::GameObject& figure) {
  engine::Engine::BuildScope scope(s.engine);
  auto& animator = figure.AddComponent<engine::Animator>();
  animator.controller = "BlueDancer";
  return animator;
}

// True in any of the three routine states, whichever was drawn. Idle and Walking give false.
bool InARoutine(engine::Animator& a) {
  return a.IsInState("Dance_1_1") || a.IsInState("Dance_1_2") || a.IsInState("Dance_1_3");
}

TEST(Tutor, a_new_routine_reaches_the_dancers_and_not_a_student_still_walking_to_its_spot) {
  StudioScene s;
  // The call returns a value only when loading went wrong, so an empty result is the good case.
  ASSERT_FALSE(s.engine.GetService<engine::AnimationService>().LoadControllerJson(kBlueDancer, "dancer.json").has_value());
  auto& room = s.MakeRoom(DanceType::Blue, 2, engine::Vec3(0.0f, 0.0f, 4.0f));
  room.tutor->animator = &GiveDancerAnimator(s, room.tutor->gameObject());
  s.Run(1);
  // Followers are made in the order in which they will be placed: the dancer joins the line first
  // and so goes to the first spot, 2 m away.
  game::Student& dancer = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, 2.0f));
  dancer.animator = &GiveDancerAnimator(s, dancer.gameObject());
  game::Student& walker = s.MakeFollower(DanceType::Blue, engine::Vec3(-15.0f, 0.0f, -15.0f));
  walker.animator = &GiveDancerAnimator(s, walker.gameObject());
  // From about 25 m away this speed needs some 50 s, while the rest of the test takes less than 12
  // s. The status checks below depend on that margin.
  walker.agent->speed = 0.5f;  // a long way at a stroll: still walking when the routine changes

  room.danceZones[0]->CheckQueue(*s.player);
  ASSERT_TRUE(s.RunUntil([&] { return dancer.studentStatus == StudentStatus::Dancing; }, 10.0));
  // The second spot is opened to the line only once the dancer dances, so at every change of
  // routine one student is dancing and the other is walking.
  room.danceZones[1]->CheckQueue(*s.player);
  ASSERT_EQ(walker.studentStatus, StudentStatus::Assigned);
  s.RunSeconds(0.5);
  ASSERT_TRUE(InARoutine(*dancer.animator)) << dancer.animator->CurrentStateName();

  // The routine's end: the room picks the next one.
  for (int change = 0; change < 4; ++change) {
    room.TutorDanceComplete();
    // Read after the change, since TutorDanceComplete is what picks the new routine.
    const std::string routine = room.tutor->currentDanceName;
    // Long enough for the animator to take the trigger, and far shorter than the 3 s a routine
    // lasts, so the dancer must still be in it.
    s.RunSeconds(0.3);
    EXPECT_TRUE(dancer.animator->IsInState(routine)) << routine << " vs " << dancer.animator->CurrentStateName();
    EXPECT_EQ(walker.studentStatus, StudentStatus::Assigned);
    EXPECT_FALSE(InARoutine(*walker.animator)) << "a student on its way dances nothing: "
                                               << walker.animator->CurrentStateName();
  }
}

TEST(Tutor, each_routine_starts_clean_without_the_trigger_of_the_one_before) {
  StudioScene s;
  ASSERT_FALSE(s.engine.GetService<engine::AnimationService>().LoadControllerJson(kBlueDancer, "dancer.json").has_value());
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(0.0f, 0.0f, 4.0f));
  engine::Animator& lead = GiveDancerAnimator(s, room.tutor->gameObject());
  room.tutor->animator = &lead;
  s.Run(1);
  game::Tutor& tutor = *room.tutor;
  // Gives currentDanceName a first value, which the loop then uses as the routine before.
  tutor.StartDancing();
  for (int routine = 0; routine < 8; ++routine) {
    const std::string before = tutor.currentDanceName;
    // A trigger the controller has not taken yet, as when two changes come in one frame.
    lead.SetTrigger(before);
    // No frame runs between setting the old trigger and this call, so the animator can't take the
    // old one by itself. If it is gone afterwards, StartDancing reset it.
    tutor.StartDancing();
    const std::string now = tutor.currentDanceName;
    EXPECT_TRUE(lead.IsTriggerSet(now)) << now;
    // The draw may pick the same routine twice in a row. Its trigger must then be set, so the
    // check for a reset applies only when the name changed.
    if (now != before) {
      EXPECT_FALSE(lead.IsTriggerSet(before)) << before << " then " << now;
    }
    EXPECT_FALSE(lead.IsTriggerSet("Idle"));
    // Gives the animator time to take the trigger, so the next round starts with none left over
    // but the one it sets itself.
    s.Run(2);
  }
  tutor.StopDancing();
  EXPECT_FALSE(lead.IsTriggerSet(tutor.currentDanceName)) << "stopping drops the routine's trigger";
  // Checked before another frame runs, while the trigger is still waiting to be taken.
  EXPECT_TRUE(lead.IsTriggerSet("Idle"));
}

}  // namespace
