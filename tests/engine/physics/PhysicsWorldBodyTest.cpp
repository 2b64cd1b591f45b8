/*
 * Steps a small physics world and checks how bodies move, rest, fall asleep and disappear. The
 * tests add bodies to the world that the fixture supplies, change settings or velocities between
 * steps, then read poses and velocities back. Fifty steps make one simulated second, so a step
 * lasts 0.02 s and the expected positions follow from simple motion formulas. Two parameterised
 * suites cover drag and fast bodies, and the last tests cover ownership of volumes and the use of
 * ids after removal.
 */
#include <cmath>

#include "engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

using PhysicsBodies = PhysicsTestWorld;

// The body goes in first because the volume refers to it by id. The given settings replace the
// whole default block, so callers start from a BodySettings and change only what their test is
// about. The volume's id is dropped, since users of this helper follow the body alone.
BodyId BallBody(PhysicsWorld& world, const BodySettings& settings, glm::vec3 position = glm::vec3(0.0f)) {
  BodyDesc desc;
  desc.name = "ball";
  desc.settings = settings;
  desc.pose.position = position;
  const BodyId body = world.AddBody(desc);
  VolumeDesc volume;
  volume.settings.shape = VolumeShape::Sphere(0.5f);
  volume.body = body;
  (void)world.AddVolume(volume);
  return body;
}

// The bodies stand 5 units apart, well beyond the 1.0 at which two spheres of radius 0.5 would
// touch, so no collision can disturb the heights.
TEST_F(PhysicsBodies, gravity_moves_only_dynamic_bodies_that_use_it) {
  BodySettings falling;
  BodySettings floating;
  floating.useGravity = false;
  BodySettings kinematic;
  kinematic.isKinematic = true;
  const BodyId a = BallBody(world, falling, {0, 0, 0});
  const BodyId b = BallBody(world, floating, {5, 0, 0});
  const BodyId c = BallBody(world, kinematic, {10, 0, 0});
  Steps(50);  // one second
  // Exact free fall for one second gives -4.905. Integration that updates velocity before position
  // would give 9.81 * 0.0004 * (50 * 51 / 2) = 5.003 downwards, about 0.098 further, and the
  // tolerance of 0.15 leaves room for that.
  EXPECT_NEAR(world.GetBodyPose(a).position.y, -0.5f * 9.81f, 0.15f);
  EXPECT_FLOAT_EQ(world.GetBodyPose(b).position.y, 0.0f);
  EXPECT_FLOAT_EQ(world.GetBodyPose(c).position.y, 0.0f);

  world.SetGravity({0, 0, 0});
  // Turning gravity off must end the acceleration but keep the speed already gained. The exact
  // comparison after five more steps also relies on default settings that apply no drag.
  const float speed = world.GetBodyVelocity(a).y;
  Steps(5);
  EXPECT_FLOAT_EQ(world.GetBodyVelocity(a).y, speed);
}

// The step length varies along with the drag because the slowdown per step depends on their
// product.
struct DragCase {
  float drag;
  float stepSeconds;
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// DragCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const DragCase& c, std::ostream* out) { *out << "drag " << c.drag << " at dt " << c.stepSeconds; }

// WithParamInterface adds GetParam to the shared fixture, so a TEST_P body can use both the
// parameter and the world.
class PhysicsDrag : public PhysicsTestWorld, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsDrag, slows_a_body_by_one_over_one_plus_drag_times_dt_each_step) {
  BodySettings settings;
  settings.useGravity = false;
  settings.drag = GetParam().drag;
  const BodyId body = BallBody(world, settings);
  world.SetBodyVelocity(body, {10, 0, 0});
  const float dt = GetParam().stepSeconds;
  // Calls the world directly because the step length comes from the case, while the Steps helper
  // takes only a count.
  for (int i = 0; i < 10; ++i) {
    (void)world.Step(dt);
  }
  // With drag 5 and dt 0.02 each step divides the speed by 1.1, so ten steps leave 10 / 1.1^10,
  // about 3.86. With drag 50 the divisor is 2 and about 0.0098 is left.
  const float expected = 10.0f * std::pow(1.0f / (1.0f + GetParam().drag * dt), 10.0f);
  // The relative part scales with the expected speed; the small absolute part keeps the check from
  // becoming too tight when hardly any speed is left, as with drag 50.
  EXPECT_NEAR(world.GetBodyVelocity(body).x, expected, expected * 1e-3f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Values, PhysicsDrag,
                         ::testing::Values(DragCase{0.0f, 0.02f}, DragCase{1.0f, 0.02f}, DragCase{5.0f, 0.02f},
                                           DragCase{5.0f, 0.01f}, DragCase{50.0f, 0.02f}),
                         [](const ::testing::TestParamInfo<DragCase>& row) {
                           // Test names may hold only letters, digits and underscores, so the
                           // floats are cut to whole numbers, giving for example drag_5_at_20_ms.
                           // Names must also differ, so two cases whose drags share the same whole
                           // part would clash at equal step lengths.
                           return "drag_" + std::to_string(static_cast<int>(row.param.drag)) + "_at_" +
                                  std::to_string(static_cast<int>(row.param.stepSeconds * 1000)) + "_ms";
                         });

TEST_F(PhysicsBodies, frozen_position_axes_hold_against_gravity_and_velocity_changes) {
  BodySettings settings;
  settings.frozenPosition = AxisMask::Y | AxisMask::Z;
  const BodyId body = BallBody(world, settings);
  // Pushes along all three axes while default gravity pulls on y. Only x is free, and 1 unit per
  // second for 50 steps of 0.02 s moves it by 1.0.
  world.AddVelocityChange(body, {1, 1, 1});
  Steps(50);
  const glm::vec3 p = world.GetBodyPose(body).position;
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(PhysicsBodies, frozen_rotation_axes_keep_the_body_from_turning) {
  BodySettings free;
  free.useGravity = false;
  BodySettings frozen = free;
  frozen.frozenRotation = AxisMask::All;
  const BodyId spinning = BallBody(world, free);
  const BodyId still = BallBody(world, frozen, {5, 0, 0});
  world.SetBodyAngularVelocity(spinning, {0, 3, 0});
  world.SetBodyAngularVelocity(still, {0, 3, 0});
  Steps(10);
  // Ten steps at 3 radians per second turn the body by about 0.6 radians. The w of a rotation is
  // the cosine of half its angle, here about 0.955, while an unturned body keeps w at 1.
  EXPECT_LT(world.GetBodyPose(spinning).rotation.w, 0.99f);
  EXPECT_FLOAT_EQ(world.GetBodyPose(still).rotation.w, 1.0f);
}

TEST_F(PhysicsBodies, a_velocity_change_ignores_mass) {
  BodySettings light;
  light.useGravity = false;
  light.mass = 1.0f;
  BodySettings heavy = light;
  heavy.mass = 100.0f;
  const BodyId a = BallBody(world, light);
  const BodyId b = BallBody(world, heavy, {5, 0, 0});
  world.AddVelocityChange(a, {2, 0, 0});
  world.AddVelocityChange(b, {2, 0, 0});
  // Velocity changes add up and can be read back without a step in between. If mass counted, the
  // heavy body would gain only a hundredth of each push.
  world.AddVelocityChange(b, {0, 0, 1});
  EXPECT_EQ(world.GetBodyVelocity(a), glm::vec3(2, 0, 0));
  EXPECT_EQ(world.GetBodyVelocity(b), glm::vec3(2, 0, 1));
}

TEST_F(PhysicsBodies, a_still_body_falls_asleep_and_a_velocity_change_wakes_it) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  // The floor's top is at y = 0 and the sphere's radius is 0.5, so the ball starts exactly at rest
  // height and has nothing to settle.
  const BodyId body = BallBody(world, BodySettings{}, {0, 0.5f, 0});
  Steps(200);
  ASSERT_TRUE(world.IsBodySleeping(body));
  // The push must wake the body at once, before a step runs. The five steps after it cover up to
  // 0.1 units, and the bound of 0.05 allows for some loss to the floor.
  world.AddVelocityChange(body, {1, 0, 0});
  EXPECT_FALSE(world.IsBodySleeping(body));
  Steps(5);
  EXPECT_GT(world.GetBodyPose(body).position.x, 0.05f);
}

// Same scene and same 200 steps as the sleep test above, so the threshold is the only difference
// that can keep this body awake.
TEST_F(PhysicsBodies, a_zero_sleep_threshold_keeps_a_body_awake) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10}, false);
  BodySettings settings;
  settings.sleepThreshold = 0.0f;
  const BodyId body = BallBody(world, settings, {0, 0.5f, 0});
  Steps(200);
  EXPECT_FALSE(world.IsBodySleeping(body));
}

struct TunnelCase {
  CollisionMode mode;
  bool passesThrough;
};
void PrintTo(const TunnelCase& c, std::ostream* out) {
  *out << (c.mode == CollisionMode::Discrete ? "discrete" : "continuous");
}

class PhysicsContinuous : public PhysicsTestWorld, public ::testing::WithParamInterface<TunnelCase> {};

// The wall reaches from x = -0.05 to 0.05. A discrete body is looked at only where its steps end,
// at -1, 2, 5 and 8, and the sphere of radius 0.1 overlaps the wall at none of them. Continuous
// mode has to catch the crossing in between and keep the body on the near side.
TEST_P(PhysicsContinuous, decides_whether_a_fast_small_body_crosses_a_thin_wall) {
  StaticBox({0, 0, 0}, {0.1f, 10, 10}, false);
  BodySettings settings;
  settings.useGravity = false;
  settings.collisionMode = GetParam().mode;
  // Built by hand instead of through BallBody, because this body needs a starting velocity and a
  // smaller sphere.
  BodyDesc desc;
  desc.settings = settings;
  desc.pose.position = {-1, 0, 0};
  desc.velocity = {150, 0, 0};  // three units per step
  const BodyId body = world.AddBody(desc);
  VolumeDesc ball;
  ball.settings.shape = VolumeShape::Sphere(0.1f);
  ball.body = body;
  (void)world.AddVolume(ball);
  Steps(3);
  EXPECT_EQ(world.GetBodyPose(body).position.x > 0.0f, GetParam().passesThrough);
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsContinuous,
                         ::testing::Values(TunnelCase{CollisionMode::Discrete, true},
                                           TunnelCase{CollisionMode::Continuous, false}),
                         [](const ::testing::TestParamInfo<TunnelCase>& row) {
                           return row.param.mode == CollisionMode::Discrete ? "discrete" : "continuous";
                         });

TEST_F(PhysicsBodies, switching_a_kinematic_body_to_dynamic_lets_it_fall_and_back_holds_it) {
  BodySettings settings;
  settings.isKinematic = true;
  const BodyId body = BallBody(world, settings);
  Steps(5);
  EXPECT_FLOAT_EQ(world.GetBodyPose(body).position.y, 0.0f);
  settings.isKinematic = false;
  world.SetBodySettings(body, settings);
  Steps(10);
  // Ten steps of free fall cover about 0.2 units. The height is kept because the body must stop
  // exactly here: a kinematic body that held on to its falling speed would fail the last
  // comparison.
  const float y = world.GetBodyPose(body).position.y;
  EXPECT_LT(y, -0.1f);
  settings.isKinematic = true;
  world.SetBodySettings(body, settings);
  Steps(10);
  EXPECT_FLOAT_EQ(world.GetBodyPose(body).position.y, y);
  EXPECT_TRUE(world.GetBodySettings(body).isKinematic);
}

TEST_F(PhysicsBodies, a_teleported_dynamic_body_goes_on_from_its_new_pose) {
  BodySettings settings;
  settings.useGravity = false;
  const BodyId body = BallBody(world, settings);
  world.SetBodyVelocity(body, {1, 0, 0});
  Steps(10);
  const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  // The body has drifted to about x = 0.2 by now. The new pose replaces that position but keeps
  // the velocity, so 50 more steps end at x = 1.0 and not 1.2.
  world.SetBodyPose(body, PhysicsPose{{0, 5, 0}, turned});
  const PhysicsPose read = world.GetBodyPose(body);
  EXPECT_EQ(read.position, glm::vec3(0, 5, 0));
  // The dot product of two unit quaternions is 1 when they are equal, so one check covers all four
  // components.
  EXPECT_NEAR(glm::dot(read.rotation, turned), 1.0f, 1e-5f);
  Steps(50);
  EXPECT_NEAR(world.GetBodyPose(body).position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(world.GetBodyPose(body).position.y, 5.0f, 1e-5f);
}

TEST_F(PhysicsBodies, removing_a_body_removes_the_volumes_riding_it) {
  const BodyId body = Body({0, 0, 0}, false);
  const VolumeId solid = Ride(body, VolumeShape::Sphere(0.5f), false);
  const VolumeId sensor = Ride(body, VolumeShape::Sphere(1.0f), true);
  const VolumeId kept = Ride(body, VolumeShape::Sphere(1.0f), true);
  // An empty BodyId detaches the volume and makes it static. Done before the removal, this saves
  // it from going away with the body, which is why one volume remains.
  world.SetVolumeBody(kept, BodyId{}, PhysicsPose{});
  world.RemoveBody(body);
  EXPECT_FALSE(world.Contains(body));
  EXPECT_FALSE(world.Contains(solid));
  EXPECT_FALSE(world.Contains(sensor));
  EXPECT_TRUE(world.Contains(kept));
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.VolumeCount(), 1u);
  Step();
}

// Ownership passes through a body, no body and another body with no step in between, so the world
// must cope with changes that no step has seen.
TEST_F(PhysicsBodies, volumes_may_change_owner_any_number_of_times_between_steps) {
  const BodyId first = Body({0, 0, 0}, false, true);
  const BodyId second = Body({5, 0, 0}, true);
  const VolumeId solid = StaticBox({0, 0, 0}, {1, 1, 1}, false);
  const VolumeId sensor = StaticBox({0, 0, 0}, {1, 1, 1}, true);
  for (const VolumeId v : {solid, sensor}) {
    world.SetVolumeBody(v, first, PhysicsPose{});
    world.SetVolumeBody(v, BodyId{}, PhysicsPose{{1, 0, 0}, {}});
    world.SetVolumeBody(v, second, PhysicsPose{});
  }
  Step();
  // Takes the solid off the second body just before that body is removed, so only the sensor goes
  // with it.
  world.SetVolumeBody(solid, first, PhysicsPose{});
  world.RemoveBody(second);
  Step();
  EXPECT_TRUE(world.Contains(solid));
  EXPECT_FALSE(world.Contains(sensor));
  EXPECT_EQ(world.GetVolumeBody(solid), first);
  EXPECT_LT(world.GetBodyPose(first).position.y, 0.0f);
}

TEST_F(PhysicsBodies, a_body_without_solids_still_moves_and_touches_nothing) {
  StaticBox({0, -1, 0}, {10, 1, 10}, false);
  const BodyId body = Body({0, 0, 0}, false, true);
  const VolumeId sensor = Ride(body, VolumeShape::Sphere(0.2f), true);
  Steps(50);
  // One second of fall covers about 4.9 units. The floor's underside is at -1.5, so being below -3
  // shows that the body went right through it: a sensor gives it nothing to rest on.
  EXPECT_LT(world.GetBodyPose(body).position.y, -3.0f);
  EXPECT_LT(world.GetVolumeWorldPose(sensor).position.y, -3.0f);
}

TEST_F(PhysicsBodies, ids_of_removed_bodies_and_volumes_are_ignored) {
  const BodyId body = Body({0, 0, 0}, false);
  const VolumeId volume = Ride(body, VolumeShape::Sphere(0.5f), false);
  world.RemoveBody(body);
  const BodyId newcomer = Body({3, 0, 0}, false);  // may reuse the slot, not the id
  ASSERT_NE(newcomer, body);
  // From here on the calls use dead ids. They must change nothing, log nothing and above all not
  // reach the newcomer, even if it sits in the same slot.
  world.SetBodyPose(body, PhysicsPose{{9, 9, 9}, {}});
  world.SetBodyVelocity(body, {1, 1, 1});
  world.AddVelocityChange(body, {1, 1, 1});
  world.SetBodySettings(body, BodySettings{});
  world.RemoveBody(body);
  world.SetVolumeEnabled(volume, true);
  world.SetVolumePose(volume, PhysicsPose{});
  world.SetVolumeBody(volume, newcomer, PhysicsPose{});
  world.RemoveVolume(volume);
  EXPECT_EQ(world.GetBodyPose(newcomer).position, glm::vec3(3, 0, 0));
  EXPECT_EQ(world.GetBodyVelocity(newcomer), glm::vec3(0.0f));
  // Reading through a dead id gives a default value: a pose at the origin here, an invalid body id
  // below.
  EXPECT_EQ(world.GetBodyPose(body).position, glm::vec3(0.0f));
  EXPECT_FALSE(world.GetVolumeBody(volume).IsValid());
  EXPECT_TRUE(messages.empty());
  Step();
}

}  // namespace
}  // namespace engine::testing
