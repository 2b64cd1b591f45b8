/*
 * Checks the events for overlaps with triggers: an enter on the first overlapping step, a stay on
 * each overlapping step, that first one included, and one leave afterwards. Tests move or change
 * volumes between steps, then compare the events of a step or count them over the run. An overlap
 * can also end without movement, by disabling, removing or changing a volume; its leave then waits
 * for the next step unless it is taken earlier. Other tests cover layers, compound bodies,
 * sleeping bodies and volumes that change owner.
 */
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

using Kind = PhysicsEventKind;

using PhysicsTriggers = PhysicsTestWorld;

TEST_F(PhysicsTriggers, a_ball_passing_through_reports_one_enter_a_stay_every_overlapping_step_and_one_leave) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [body, ball] = KinematicBall({-3.05f, 0, 0});
  int overlappingSteps = 0;
  bool wasInside = false;
  // The ball starts at -3.05 and moves 0.3 per step. It overlaps from x = -1.25 to x = 1.45, which
  // makes ten positions, and the closest it comes to the boundary at 1.5 is about 0.05.
  for (float x = -3.05f; x < 3.0f; x += 0.3f) {
    MoveTo(body, {x, 0, 0});
    const auto& events = Step();
    // Box half size 1 plus ball radius 0.5; no position lands on the boundary.
    const bool inside = std::abs(x) < 1.5f;
    // Guards the test itself: if someone changes the start or the stride so that a position lands
    // on the boundary, the test stops here and does not depend on rounding.
    ASSERT_GT(std::abs(std::abs(x) - 1.5f), 0.01f);
    overlappingSteps += inside ? 1 : 0;
    std::vector<Kind> expected;
    if (!wasInside && inside) {
      // The step that enters also reports a stay, while the step that leaves does not. That is why
      // the number of stays equals the number of overlapping steps.
      expected = {Kind::TriggerEnter, Kind::TriggerStay};
    } else if (inside) {
      expected = {Kind::TriggerStay};
    } else if (wasInside) {
      expected = {Kind::TriggerLeave};
    }
    std::vector<Kind> kinds;
    for (const PhysicsEvent& e : events) {
      kinds.push_back(e.kind);
      EXPECT_EQ(e.volume, trigger) << "the trigger is named first";
      EXPECT_EQ(e.other, ball);
    }
    EXPECT_EQ(kinds, expected) << "at x = " << x;
    wasInside = inside;
  }
  EXPECT_EQ(overlappingSteps, 10);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, ball), 1);
  EXPECT_EQ(Total(Kind::TriggerStay, trigger, ball), overlappingSteps);
  EXPECT_EQ(Total(Kind::TriggerLeave, trigger, ball), 1);
}

TEST_F(PhysicsTriggers, a_dynamic_body_falling_through_a_trigger_enters_and_leaves_it) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {4, 1, 4}, true);
  const BodyId body = Body({0, 3, 0}, false, true);
  const VolumeId ball = Ride(body, VolumeShape::Sphere(0.25f), false);
  Steps(100);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, ball), 1);
  EXPECT_EQ(Total(Kind::TriggerLeave, trigger, ball), 1);
  EXPECT_GT(Total(Kind::TriggerStay, trigger, ball), 0);
  // Two seconds of fall take the ball far below the trigger's underside at -0.5, so the enter and
  // the leave both lie within the run.
  EXPECT_LT(world.GetBodyPose(body).position.y, -1.0f);
}

// Covers both trigger with trigger and trigger with solid. All three boxes overlap, but none rides
// a body, so no pair may report.
TEST_F(PhysicsTriggers, static_volumes_never_report_to_each_other) {
  StaticBox({0, 0, 0}, {2, 2, 2}, true);
  StaticBox({0.5f, 0, 0}, {2, 2, 2}, true);
  StaticBox({0, 0.5f, 0}, {2, 2, 2}, false);
  Steps(5);
  EXPECT_EQ(TotalEvents(), 0);
}

TEST_F(PhysicsTriggers, a_trigger_riding_a_body_overlaps_static_solids) {
  const VolumeId wall = StaticBox({0, 0, 0}, {1, 1, 1}, false);
  const BodyId body = Body({5, 0, 0}, true);
  const VolumeId sensor = Ride(body, VolumeShape::Sphere(0.5f), true);
  // This step runs with the sensor far from the wall, so the enter below comes from the move and
  // not from the first step of the scene.
  Step();
  MoveTo(body, {0.5f, 0, 0});
  const auto& events = Step();
  ASSERT_EQ(Count(events, Kind::TriggerEnter), 1);
  // The trigger is named first, although here it is the moving side and the solid is the static
  // one.
  EXPECT_EQ(events.front().volume, sensor);
  EXPECT_EQ(events.front().other, wall);
}

TEST_F(PhysicsTriggers, two_triggers_report_once_per_pair_naming_the_lower_id_first) {
  const VolumeId zone = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const BodyId body = Body({0, 0, 0}, true);
  const VolumeId sensor = Ride(body, VolumeShape::Sphere(0.5f), true);
  const auto& events = Step();
  ASSERT_EQ(Count(events, Kind::TriggerEnter), 1);
  ASSERT_EQ(Count(events, Kind::TriggerStay), 1);
  // With two triggers neither role decides the order, so the ids do. The counts of one above also
  // rule out a second report with the names swapped.
  EXPECT_EQ(events.front().volume, std::min(zone, sensor));
  EXPECT_EQ(events.front().other, std::max(zone, sensor));
}

// The three volumes overlap one another, and only their shared body keeps them silent.
TEST_F(PhysicsTriggers, volumes_of_one_body_never_report_each_other) {
  const BodyId body = Body({0, 0, 0}, false);
  Ride(body, VolumeShape::Sphere(1.0f), true);
  Ride(body, VolumeShape::Box({1, 1, 1}), false);
  Ride(body, VolumeShape::Box({1, 1, 1}), true, {0.2f, 0, 0});
  Steps(3);
  EXPECT_EQ(TotalEvents(), 0);
}

TEST_F(PhysicsTriggers, layers_that_do_not_meet_never_overlap) {
  world.SetLayersCollide(1, 2, false);
  // Reads the pair back in the opposite order: the setting belongs to the two layers together, not
  // to a direction.
  EXPECT_FALSE(world.LayersCollide(2, 1));
  // The trigger is on layer 1, hidden on layer 2 and seen on layer 3. Both balls are in the same
  // place, so only the layers can explain a difference between them.
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true, 1);
  const BodyId blocked = Body({0, 0, 0}, true);
  const VolumeId hidden = Ride(blocked, VolumeShape::Sphere(0.5f), false, {}, 2);
  const BodyId allowed = Body({0, 0, 0}, true);
  const VolumeId seen = Ride(allowed, VolumeShape::Sphere(0.5f), false, {}, 3);
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, hidden), 0);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, seen), 1);

  // Letting the layers meet again rebuilds the pairs without restarting the one that goes on.
  world.SetLayersCollide(1, 2, true);
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, hidden), 1);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, seen), 1);
  EXPECT_EQ(Total(Kind::TriggerLeave, trigger, seen), 0);
}

// Overlaps are kept for each volume and not for the body as a whole. Shifting the body by 4 swaps
// which box is on the trigger, so a single step must give a leave for one and an enter for the
// other.
TEST_F(PhysicsTriggers, a_trigger_names_the_solid_of_a_compound_body_that_it_overlaps) {
  const BodyId body = Body({0, 0, 0}, true);
  const VolumeId left = Ride(body, VolumeShape::Box({1, 1, 1}), false, {-2, 0, 0});
  const VolumeId right = Ride(body, VolumeShape::Box({1, 1, 1}), false, {2, 0, 0});
  const VolumeId trigger = StaticBox({2, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, right), 1);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, left), 0);

  MoveTo(body, {4, 0, 0});  // now the left box sits on the trigger
  Step();
  EXPECT_EQ(Total(Kind::TriggerLeave, trigger, right), 1);
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, left), 1);
}

TEST_F(PhysicsTriggers, within_a_step_leaves_come_before_enters_and_enters_before_stays) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [leaving, leaver] = KinematicBall({0, 0, 0});
  const auto [staying, stayer] = KinematicBall({0.5f, 0, 0});
  const auto [entering, enterer] = KinematicBall({5, 0, 0});
  Step();
  // The first step put the leaver and the stayer inside. Moving one out and another in makes the
  // next step carry all three kinds of event at once.
  MoveTo(leaving, {-5, 0, 0});
  MoveTo(entering, {-0.5f, 0, 0});
  const auto& events = Step();
  // The enterer is listed twice because its first step also brings a stay. Comparing whole lists
  // checks the order within a kind too: the stayer's stay comes before the enterer's.
  const std::vector<PhysicsEvent> expected = {
      {trigger, leaver, Kind::TriggerLeave},
      {trigger, enterer, Kind::TriggerEnter},
      {trigger, stayer, Kind::TriggerStay},
      {trigger, enterer, Kind::TriggerStay},
  };
  EXPECT_EQ(events, expected);
}

// Every way of ending an overlap other than moving apart: the leave comes at the front of the
// next step, exactly once, and nothing more is heard of the pair.
struct EndingCase {
  const char* name;
  // Ends the overlap between steps. It gets the ids of all the parts, and each case uses only
  // those it needs.
  std::function<void(PhysicsWorld&, VolumeId trigger, BodyId body, VolumeId visitor)> end;
  // Tells whether the trigger still works afterwards, and so whether the bystander goes on getting
  // stays.
  bool triggerSurvives;
};
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerEnding : public PhysicsTestWorld, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PhysicsTriggerEnding, reports_one_leave_at_the_front_of_the_next_step) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [body, visitor] = KinematicBall({0, 0, 0});
  // The bystander overlaps the same trigger throughout and shows whether ending one pair disturbs
  // another.
  const auto [otherBody, bystander] = KinematicBall({0.3f, 0, 0});
  Step();
  ASSERT_EQ(Total(Kind::TriggerEnter, trigger, visitor), 1);

  GetParam().end(world, trigger, body, visitor);
  const auto& events = Step();
  ASSERT_FALSE(events.empty());
  // The leave has to be first even if the bystander's events are in the same step.
  EXPECT_EQ(events.front(), (PhysicsEvent{trigger, visitor, Kind::TriggerLeave}));
  EXPECT_EQ(Count(events, Kind::TriggerLeave, trigger, visitor), 1);
  Steps(3);
  EXPECT_EQ(Total(Kind::TriggerLeave, trigger, visitor), 1);
  // The single stay is from the step before the overlap was ended.
  EXPECT_EQ(Total(Kind::TriggerStay, trigger, visitor), 1);
  // A surviving trigger gives the bystander one stay in each of the 1 + 1 + 3 steps, which is 5.
  // Otherwise only the first step counts.
  EXPECT_EQ(Total(Kind::TriggerStay, trigger, bystander), GetParam().triggerSurvives ? 5 : 1);
}

// Each case's name becomes part of its test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsTriggerEnding,
    ::testing::Values(
        EndingCase{"visitor_disabled",
                   [](PhysicsWorld& w, VolumeId, BodyId, VolumeId v) { w.SetVolumeEnabled(v, false); }, true},
        EndingCase{"trigger_disabled",
                   [](PhysicsWorld& w, VolumeId trigger, BodyId, VolumeId) { w.SetVolumeEnabled(trigger, false); },
                   false},
        EndingCase{"visitor_removed", [](PhysicsWorld& w, VolumeId, BodyId, VolumeId v) { w.RemoveVolume(v); },
                   true},
        EndingCase{"trigger_removed",
                   [](PhysicsWorld& w, VolumeId trigger, BodyId, VolumeId) { w.RemoveVolume(trigger); }, false},
        EndingCase{"visitor_body_removed", [](PhysicsWorld& w, VolumeId, BodyId b, VolumeId) { w.RemoveBody(b); },
                   true},
        EndingCase{"trigger_made_solid",
                   [](PhysicsWorld& w, VolumeId trigger, BodyId, VolumeId) {
                     // Reads the current settings and changes one field, because the setter takes
                     // the whole block and a fresh one would also lose the shape. As a solid the
                     // box stays silent, since static and kinematic solids report no contacts.
                     VolumeSettings s = w.GetVolumeSettings(trigger);
                     s.isTrigger = false;
                     w.SetVolumeSettings(trigger, s);
                   },
                   false},
        EndingCase{"visitor_disabled_through_its_settings",
                   [](PhysicsWorld& w, VolumeId, BodyId, VolumeId v) {
                     // Reaches the disabled state through the settings block, which has to end the
                     // overlap just as SetVolumeEnabled does.
                     VolumeSettings s = w.GetVolumeSettings(v);
                     s.enabled = false;
                     w.SetVolumeSettings(v, s);
                   },
                   true}),
    [](const ::testing::TestParamInfo<EndingCase>& row) { return std::string(row.param.name); });

TEST_F(PhysicsTriggers, pending_leaves_can_be_taken_before_the_step_and_are_not_repeated) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [body, ball] = KinematicBall({0, 0, 0});
  Step();
  world.RemoveBody(body);
  // Taking the events also removes them from the queue, so the step below has nothing to report.
  // The caller then has the only copy of the leave.
  const std::vector<PhysicsEvent> taken = world.TakePendingEvents();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.front(), (PhysicsEvent{trigger, ball, Kind::TriggerLeave}));
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTriggers, the_pending_leaves_of_one_volume_can_be_taken_alone) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [first, a] = KinematicBall({0, 0, 0});
  const auto [second, b] = KinematicBall({0.2f, 0, 0});
  Step();
  world.SetVolumeEnabled(a, false);
  world.SetVolumeEnabled(b, false);
  // Takes only the leaves that involve b. The leave of a stays queued and comes out with the next
  // step.
  const std::vector<PhysicsEvent> taken = world.TakePendingEvents(b);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.front(), (PhysicsEvent{trigger, b, Kind::TriggerLeave}));
  const auto& events = Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front(), (PhysicsEvent{trigger, a, Kind::TriggerLeave}));
}

TEST_F(PhysicsTriggers, re_enabling_before_the_next_step_starts_the_pair_over) {
  const VolumeId trigger = StaticBox({0, 0, 0}, {2, 2, 2}, true);
  const auto [body, ball] = KinematicBall({0, 0, 0});
  Step();
  world.SetVolumeEnabled(ball, false);
  // The two calls do not cancel out. The leave from disabling stays queued, and the pair then
  // enters afresh, so one step carries all three events although the ball never moved.
  world.SetVolumeEnabled(ball, true);
  const auto& events = Step();
  const std::vector<PhysicsEvent> expected = {{trigger, ball, Kind::TriggerLeave},
                                              {trigger, ball, Kind::TriggerEnter},
                                              {trigger, ball, Kind::TriggerStay}};
  EXPECT_EQ(events, expected);
}

TEST_F(PhysicsTriggers, a_disabled_volume_added_later_reports_nothing_until_enabled) {
  VolumeDesc desc;
  desc.settings.shape = VolumeShape::Box({2, 2, 2});
  desc.settings.isTrigger = true;
  desc.settings.enabled = false;
  const VolumeId trigger = world.AddVolume(desc);
  const auto [body, ball] = KinematicBall({0, 0, 0});
  // The ball is inside the box from the start, so these silent steps show that a volume added as
  // disabled takes no part in overlaps.
  Steps(2);
  EXPECT_EQ(TotalEvents(), 0);
  world.SetVolumeEnabled(trigger, true);
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, trigger, ball), 1);
}

TEST_F(PhysicsTriggers, stays_go_on_while_the_visitor_sleeps_on_the_floor) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  // The zone covers y from 0 to 1. The crate starts inside it and comes to rest between 0 and 0.5,
  // so it never leaves while it settles and falls asleep.
  const VolumeId zone = StaticBox({0, 0.5f, 0}, {2, 1, 2}, true);
  const BodyId body = Body({0, 0.6f, 0}, false, true);
  const VolumeId crate = Ride(body, VolumeShape::Box({0.5f, 0.5f, 0.5f}), false);
  Steps(250);  // the library puts still bodies to sleep after two seconds
  ASSERT_TRUE(world.IsBodySleeping(body));
  EXPECT_EQ(Total(Kind::TriggerEnter, zone, crate), 1);
  EXPECT_EQ(Total(Kind::TriggerLeave, zone, crate), 0);
  // Looks at the last step alone: the body is asleep by then, and its overlap must still be
  // reported.
  EXPECT_EQ(Count(steps.back(), Kind::TriggerStay, zone, crate), 1);
}

TEST_F(PhysicsTriggers, a_static_trigger_added_or_moved_onto_a_sleeping_body_sees_it) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 0.3f, 0}, false, true);
  const VolumeId crate = Ride(body, VolumeShape::Box({0.5f, 0.5f, 0.5f}), false);
  // The body has to be asleep before the triggers appear. Finding overlaps only for bodies that
  // move would miss both of them.
  Steps(250);
  ASSERT_TRUE(world.IsBodySleeping(body));

  const VolumeId added = StaticBox({0, 0.5f, 0}, {2, 2, 2}, true);
  // Starts 6 units away, out of reach of the crate, so its enter can come only from the later
  // change of pose.
  const VolumeId moved = StaticBox({6, 0.5f, 0}, {2, 2, 2}, true);
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, added, crate), 1);
  world.SetVolumePose(moved, PhysicsPose{{0.5f, 0.5f, 0}, {}});
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, moved, crate), 1);
  world.SetVolumePose(moved, PhysicsPose{{6, 0.5f, 0}, {}});
  Steps(2);
  EXPECT_EQ(Total(Kind::TriggerLeave, moved, crate), 1);
  // The triggers came and went without waking the body, and the one that stayed in place kept its
  // overlap.
  EXPECT_TRUE(world.IsBodySleeping(body));
  EXPECT_EQ(Total(Kind::TriggerLeave, added, crate), 0);
}

TEST_F(PhysicsTriggers, a_trigger_riding_a_kinematic_body_follows_it_into_a_static_trigger) {
  const VolumeId zone = StaticBox({10, 0, 0}, {2, 2, 2}, true);
  const BodyId carrier = Body({0, 0, 0}, true);
  const VolumeId sensor = Ride(carrier, VolumeShape::Sphere(0.5f), true, {0, 0, 1});
  Step();
  // The sensor is offset by 1 along z, so a carrier at z = -1 puts it in the middle of the zone.
  // At z = -3 the sensor is at -2, beyond the 1 + 0.5 at which the two still meet.
  MoveTo(carrier, {10, 0, -1});  // the sensor rides one unit ahead along z
  Step();
  EXPECT_EQ(Total(Kind::TriggerEnter, zone, sensor), 1);
  EXPECT_NEAR(world.GetVolumeWorldPose(sensor).position.z, 0.0f, 1e-5f);
  MoveTo(carrier, {10, 0, -3});
  Step();
  EXPECT_EQ(Total(Kind::TriggerLeave, zone, sensor), 1);
}

TEST_F(PhysicsTriggers, moving_a_volume_to_another_body_keeps_an_overlap_that_goes_on) {
  const VolumeId zone = StaticBox({0, 0, 0}, {4, 4, 4}, true);
  const auto [first, ball] = KinematicBall({0, 0, 0});
  const BodyId second = Body({0.5f, 0, 0}, true);
  Step();
  // The ball changes owner but still lies within the zone, so the pair must neither leave nor
  // enter again. An overlap belongs to the two volumes, whichever body carries them.
  world.SetVolumeBody(ball, second, PhysicsPose{});
  Steps(2);
  EXPECT_EQ(world.GetVolumeBody(ball), second);
  EXPECT_EQ(Total(Kind::TriggerEnter, zone, ball), 1);
  EXPECT_EQ(Total(Kind::TriggerLeave, zone, ball), 0);

  // Made static, it has no body left and neither has the trigger: the pair ends.
  world.SetVolumeBody(ball, BodyId{}, PhysicsPose{{0.5f, 0, 0}, {}});
  Step();
  EXPECT_EQ(Total(Kind::TriggerLeave, zone, ball), 1);
}

}  // namespace
}  // namespace engine::testing
