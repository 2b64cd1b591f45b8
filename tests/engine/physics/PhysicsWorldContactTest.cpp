/*
 * Checks when two solids report a contact: once when they first touch, and again only after they
 * have parted or one was switched off. The fixture records the events of each step, so a test sets
 * up a scene, runs it and counts over the whole run or within a single step. Poses are checked as
 * well in several tests, to show that the bodies really rested, pushed or passed through as the
 * event counts suggest.
 */
#include "engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

using Kind = PhysicsEventKind;
using PhysicsContacts = PhysicsTestWorld;

TEST_F(PhysicsContacts, a_box_dropped_on_the_floor_reports_contact_once_on_first_touch) {
  const VolumeId floor = StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 1, 0}, false, true);
  const VolumeId crate = Ride(body, VolumeShape::Box({0.5f, 0.5f, 0.5f}), false);
  int firstTouch = -1;
  for (int step = 0; step < 150; ++step) {
    // Keeps only the first step that reports the pair. If none does, firstTouch stays at -1 and
    // fails the lower bound below.
    if (Count(Step(), Kind::Contact, floor, crate) == 1 && firstTouch < 0) {
      firstTouch = step;
    }
  }
  EXPECT_EQ(Total(Kind::Contact, floor, crate), 1);
  // Free fall of 0.75 takes about 0.39 s, i.e. some 20 steps.
  EXPECT_GE(firstTouch, 15);
  EXPECT_LE(firstTouch, 25);
  // The crate is 0.5 high and the floor's top is at 0, so it rests with its centre at 0.25. The
  // run lasts three seconds, so it lies there for over two without a second report.
  EXPECT_NEAR(world.GetBodyPose(body).position.y, 0.25f, 0.05f);
}

TEST_F(PhysicsContacts, touching_again_after_parting_is_a_new_first_touch) {
  const VolumeId floor = StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 0.3f, 0}, false, true);
  const VolumeId ball = Ride(body, VolumeShape::Sphere(0.25f), false);
  Steps(30);
  ASSERT_EQ(Total(Kind::Contact, floor, ball), 1);
  // Lifts the ball clear of the floor and clears its speed, so the second drop starts from rest.
  // Falling 1.75 units takes about 0.6 s or 30 steps, and 60 leave time to land.
  MoveTo(body, {0, 2, 0});
  world.SetBodyVelocity(body, glm::vec3(0.0f));
  Steps(60);
  EXPECT_EQ(Total(Kind::Contact, floor, ball), 2);
}

TEST_F(PhysicsContacts, a_kinematic_body_pushing_a_dynamic_one_reports_their_contact) {
  const auto [pusher, paddle] = KinematicBall({-2, 0, 0});
  const BodyId body = Body({0, 0, 0}, false);
  const VolumeId puck = Ride(body, VolumeShape::Sphere(0.5f), false);
  // The paddle advances 0.05 per step. With both radii 0.5 the balls meet when it reaches x = -1,
  // at i = 20, and the other 20 steps push the puck ahead without a new contact.
  for (int i = 1; i <= 40; ++i) {
    MoveTo(pusher, {-2.0f + 0.05f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_EQ(Total(Kind::Contact, paddle, puck), 1);
  EXPECT_GT(world.GetBodyPose(body).position.x, 0.0f) << "the kinematic body pushes";
  EXPECT_NEAR(world.GetBodyPose(pusher).position.x, 0.0f, 1e-5f) << "and is not pushed back";
}

TEST_F(PhysicsContacts, kinematic_and_static_solids_pass_through_each_other_silently) {
  StaticBox({0, 0, 0}, {1, 1, 1}, false);
  const auto [first, a] = KinematicBall({3, 0, 0});
  const auto [second, b] = KinematicBall({3, 0, 0});
  // A step of 0.25 is exact in binary, so the loop ends reliably at x = -2.75. The two balls
  // overlap each other all the way and cross the static box together.
  for (float x = 3; x > -3; x -= 0.25f) {
    MoveTo(first, {x, 0, 0});
    MoveTo(second, {x, 0.1f, 0});
    Step();
  }
  EXPECT_EQ(TotalEvents(), 0);
  EXPECT_NEAR(world.GetBodyPose(first).position.x, -2.75f, 1e-5f);
}

TEST_F(PhysicsContacts, a_contact_names_the_solid_of_a_compound_body_that_touched) {
  const VolumeId floor = StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 1.0f, 0}, false, true);
  // The box hangs below the body's origin and the sphere sits above it. At rest the sphere's
  // lowest point is still 1.0 above the floor, so only the box can touch.
  const VolumeId low = Ride(body, VolumeShape::Box({0.5f, 0.5f, 0.5f}), false, {0, -0.5f, 0});
  const VolumeId high = Ride(body, VolumeShape::Sphere(0.25f), false, {0, 0.5f, 0});
  Steps(60);
  EXPECT_EQ(Total(Kind::Contact, floor, low), 1);
  EXPECT_EQ(Total(Kind::Contact, floor, high), 0);
  EXPECT_EQ(Total(Kind::Contact, low, high), 0) << "parts of one body never touch";
}

TEST_F(PhysicsContacts, trigger_overlaps_are_never_contacts) {
  StaticBox({0, 0, 0}, {4, 4, 4}, true);
  const BodyId body = Body({0, 0, 0}, false, true);
  Ride(body, VolumeShape::Sphere(0.5f), false);
  Steps(20);
  for (const auto& events : steps) {
    EXPECT_EQ(Count(events, Kind::Contact), 0);
  }
  // In 20 steps the body falls about 0.8 units, which keeps it inside the box of half size 2 for
  // the whole run.
  EXPECT_LT(world.GetBodyPose(body).position.y, -0.5f) << "a trigger does not hold bodies up";
}

TEST_F(PhysicsContacts, a_solid_switched_off_while_touching_touches_anew_when_switched_on) {
  const VolumeId floor = StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 0.3f, 0}, false, true);
  const VolumeId ball = Ride(body, VolumeShape::Sphere(0.25f), false);
  Steps(30);
  ASSERT_EQ(Total(Kind::Contact, floor, ball), 1);
  // The step without the floor ends the contact. The ball sinks only about 0.004 units in it, so
  // it is still at the surface when the floor comes back and counts as a new touch.
  world.SetVolumeEnabled(floor, false);
  Step();
  world.SetVolumeEnabled(floor, true);
  Steps(5);
  EXPECT_EQ(Total(Kind::Contact, floor, ball), 2);
}

}  // namespace
}  // namespace engine::testing
