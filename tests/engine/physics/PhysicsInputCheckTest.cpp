/*
 * Drives a PhysicsWorld directly, with no engine, using out-of-range and non-finite input. One
 * parameterised test runs a table of rows, each holding a function that makes a bad call, and
 * searches the first recorded message for the object's name and the setting at fault. A healthy
 * falling body shows that stepping still works afterwards. The plain tests check the values that
 * come out: corrected sizes and mass, refused step lengths and the box around a mesh.
 */
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

// Bad values from content or game code: the world keeps running, corrects or refuses the
// value, and says what was wrong and where.
struct BadInput {
  // Also becomes the suffix of the generated test's name, so it has to be non-empty and unique in
  // the table.
  const char* name;
  std::function<void(PhysicsWorld&)> act;
  const char* mentions;
};
// GoogleTest finds this through the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

using PhysicsInput = PhysicsTestWorld;

class PhysicsBadInput : public PhysicsTestWorld, public ::testing::WithParamInterface<BadInput> {};

// The parameterised test looks for this name in the message, so rows that fill in their own
// BodyDesc must set the same one.
VolumeDesc Named(VolumeShape shape) {
  VolumeDesc desc;
  desc.name = "Barn/Gate";
  desc.settings.shape = std::move(shape);
  return desc;
}

TEST_P(PhysicsBadInput, is_reported_with_the_name_and_never_breaks_the_world) {
  // Setting up the witness must not report anything, since only the first message is examined.
  const BodyId witness = Body({0, 5, 0}, false, true);
  (void)Ride(witness, VolumeShape::Sphere(0.5f), false);
  GetParam().act(world);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.front().find("Barn/Gate"), std::string::npos) << messages.front();
  EXPECT_NE(messages.front().find(GetParam().mentions), std::string::npos) << messages.front();
  // Ten steps are 0.2 seconds of free fall from y = 5. A NaN that spread to the witness would show
  // as a non-finite height, and a halted world as a height still at 5.
  Steps(10);
  EXPECT_TRUE(std::isfinite(world.GetBodyPose(witness).position.y));
  EXPECT_LT(world.GetBodyPose(witness).position.y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadInput,
    ::testing::Values(
        BadInput{"negative_sphere_radius",
                 [](PhysicsWorld& w) { (void)w.AddVolume(Named(VolumeShape::Sphere(-2))); }, "sphere radius"},
        BadInput{"nan_box_size",
                 [](PhysicsWorld& w) { (void)w.AddVolume(Named(VolumeShape::Box({1, NAN, 1}))); }, "box size y"},
        BadInput{"negative_capsule_height",
                 [](PhysicsWorld& w) { (void)w.AddVolume(Named(VolumeShape::Capsule(0.5f, -1))); }, "capsule height"},
        BadInput{"mesh_without_vertices",
                 [](PhysicsWorld& w) { (void)w.AddVolume(Named(VolumeShape::MeshHull({}))); }, "no vertices"},
        BadInput{"mesh_with_nan_vertices",
                 [](PhysicsWorld& w) {
                   (void)w.AddVolume(Named(VolumeShape::MeshBounds({{0, 0, 0}, {NAN, 1, 1}, {1, 1, 1}})));
                 },
                 "not numbers"},
        BadInput{"layer_out_of_range",
                 [](PhysicsWorld& w) {
                   VolumeDesc d = Named(VolumeShape::Sphere(1));
                   d.settings.layer = 40;
                   (void)w.AddVolume(d);
                 },
                 "layer 40"},
        BadInput{"nan_volume_pose",
                 [](PhysicsWorld& w) {
                   VolumeDesc d = Named(VolumeShape::Sphere(1));
                   d.pose.position.x = NAN;
                   (void)w.AddVolume(d);
                 },
                 "pose"},
        BadInput{"zero_length_rotation",
                 [](PhysicsWorld& w) {
                   VolumeDesc d = Named(VolumeShape::Sphere(1));
                   d.pose.rotation = glm::quat(0, 0, 0, 0);
                   (void)w.AddVolume(d);
                 },
                 "rotation"},
        BadInput{"zero_mass",
                 [](PhysicsWorld& w) {
                   BodyDesc d;
                   d.name = "Barn/Gate";
                   d.settings.mass = 0;
                   (void)w.AddBody(d);
                 },
                 "mass 0"},
        BadInput{"negative_drag",
                 [](PhysicsWorld& w) {
                   BodyDesc d;
                   d.name = "Barn/Gate";
                   d.settings.drag = -3;
                   (void)w.AddBody(d);
                 },
                 "drag -3"},
        BadInput{"nan_velocity",
                 [](PhysicsWorld& w) {
                   BodyDesc d;
                   d.name = "Barn/Gate";
                   // Adding the body must stay silent. AddVelocityChange gets only the id, so the
                   // name it reports has to come from what the world kept of the BodyDesc.
                   const BodyId b = w.AddBody(d);
                   w.AddVelocityChange(b, {0, INFINITY, 0});
                 },
                 "velocity change"},
        BadInput{"nan_body_pose",
                 [](PhysicsWorld& w) {
                   BodyDesc d;
                   d.name = "Barn/Gate";
                   const BodyId b = w.AddBody(d);
                   w.SetBodyPose(b, PhysicsPose{{NAN, 0, 0}, {}});
                 },
                 "left unchanged"}),
    [](const ::testing::TestParamInfo<BadInput>& row) { return std::string(row.param.name); });

TEST_F(PhysicsInput, corrected_values_are_what_the_world_keeps) {
  // A negative value loses its sign and is not raised to some minimum: radius -2 becomes 2, and
  // the mass of -5 below becomes 5.
  const VolumeId sphere = world.AddVolume(Named(VolumeShape::Sphere(-2)));
  EXPECT_FLOAT_EQ(world.GetVolumeSettings(sphere).shape.radius, 2.0f);
  const VolumeId flat = world.AddVolume(Named(VolumeShape::Box({4, 0, 4})));
  const PhysicsBounds bounds = world.GetVolumeBounds(flat);
  EXPECT_GT(bounds.max.y - bounds.min.y, 0.0f) << "a flat box keeps some thickness";
  EXPECT_LT(bounds.max.y - bounds.min.y, 0.01f);
  BodyDesc d;
  d.settings.mass = -5;
  EXPECT_FLOAT_EQ(world.GetBodySettings(world.AddBody(d)).mass, 5.0f);
}

TEST_F(PhysicsInput, a_bad_step_length_runs_no_step) {
  // Dynamic and with gravity, so a step that did run would move it off y = 0. Two messages for
  // three calls means that one of these lengths is skipped silently.
  const BodyId body = Body({0, 0, 0}, false, true);
  (void)world.Step(NAN);
  (void)world.Step(-0.02f);
  (void)world.Step(0.0f);
  EXPECT_EQ(world.GetBodyPose(body).position.y, 0.0f);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(PhysicsInput, mesh_bounds_cover_the_vertices) {
  // The vertices span x 1 to 3, y 0 to 2 and z -1 to 1. That box is centred on (2, 1, 0), so the
  // test also shows that its offset from the volume's origin is kept.
  const VolumeId mesh = world.AddVolume(Named(VolumeShape::MeshBounds({{1, 0, 0}, {3, 2, -1}, {2, 1, 1}})));
  const PhysicsBounds bounds = world.GetVolumeBounds(mesh);
  EXPECT_NEAR(bounds.min.x, 1.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.min.z, -1.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
