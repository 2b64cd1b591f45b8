/*
 * Casts rays into small scenes and checks which volume is hit first and where. Boxes are given by
 * their full size, so the expected distances come from a centre minus half a size. The tests cover
 * ray length, layer masks, triggers, compound bodies, disabled and removed volumes, each kind of
 * shape, and input that is not a usable number. Most scenes are static and need no step; one moves
 * bodies to show that rays see their current place.
 */
#include "engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

using PhysicsRaycast = PhysicsTestWorld;

TEST_F(PhysicsRaycast, finds_the_nearest_hit_with_its_point_normal_and_distance) {
  const VolumeId near = StaticBox({5, 0, 0}, {2, 2, 2}, false);
  StaticBox({10, 0, 0}, {2, 2, 2}, false);
  // The direction has length 2 on purpose. The near face is at x = 5 - 1 = 4 and the distance must
  // read 4, so the length of the direction does not scale the result.
  const auto hit = world.Raycast({0, 0, 0}, {2, 0, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, near);
  // A static volume rides no body, so the hit carries an invalid body id.
  EXPECT_FALSE(hit->body.IsValid());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, misses_what_lies_beyond_its_length_or_behind_it) {
  StaticBox({5, 0, 0}, {2, 2, 2}, false);
  // The box's near face is at x = 4, so 3.9 stops just short of it and 4.1 just reaches it.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 3.9f).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {-1, 0, 0}, 100.0f).has_value());
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 4.1f).has_value());
}

TEST_F(PhysicsRaycast, skips_triggers_unless_asked_and_layers_outside_the_mask) {
  const VolumeId trigger = StaticBox({2, 0, 0}, {1, 1, 1}, true);
  const VolumeId onLayer3 = StaticBox({4, 0, 0}, {1, 1, 1}, false, 3);
  const VolumeId onLayer0 = StaticBox({6, 0, 0}, {1, 1, 1}, false, 0);
  // Turns a miss into an empty VolumeId, so hits and misses can be compared in the same way below.
  auto first = [&](std::uint32_t mask, TriggerHits triggers) {
    const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, mask, triggers);
    return hit ? hit->volume : VolumeId{};
  };
  EXPECT_EQ(first(kAllLayers, TriggerHits::Ignore), onLayer3);
  EXPECT_EQ(first(kAllLayers, TriggerHits::Include), trigger);
  EXPECT_EQ(first(1u << 0, TriggerHits::Ignore), onLayer0);
  // Including triggers does not lift the layer test: the trigger is found here because it is on
  // layer 0, and mask 1 << 5 finds nothing at all.
  EXPECT_EQ(first(1u << 0, TriggerHits::Include), trigger);
  EXPECT_EQ(first(1u << 5, TriggerHits::Include), VolumeId{});
}

TEST_F(PhysicsRaycast, names_the_hit_solid_of_a_compound_body_and_respects_its_layer) {
  const BodyId body = Body({0, 0, 0}, true);
  const VolumeId low = Ride(body, VolumeShape::Box({1, 1, 1}), false, {0, -1, 0}, 1);
  const VolumeId high = Ride(body, VolumeShape::Box({1, 1, 1}), false, {0, 1, 0}, 2);
  const auto down = world.Raycast({0, 5, 0}, {0, -1, 0}, 100.0f);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->volume, high);
  EXPECT_EQ(down->body, body);
  EXPECT_NEAR(down->point.y, 1.5f, 1e-3f);
  // The mask works on each volume, not on the whole body. The upper box on layer 2 is skipped and
  // the ray goes on to the top of the lower one, at -1 + 0.5 = -0.5.
  const auto past = world.Raycast({0, 5, 0}, {0, -1, 0}, 100.0f, 1u << 1);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->volume, low);
  EXPECT_NEAR(past->point.y, -0.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, sees_bodies_where_they_are_now) {
  const auto [carried, ball] = KinematicBall({0, 0, 0});
  MoveTo(carried, {0, 0, 8});
  // No step runs between the move and the ray, so the query itself must see the new pose. The
  // ball's near side is at 8 - 0.5 = 7.5.
  const auto toKinematic = world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(toKinematic.has_value());
  EXPECT_EQ(toKinematic->volume, ball);
  EXPECT_NEAR(toKinematic->distance, 7.5f, 1e-3f);

  BodyDesc desc;
  desc.settings.useGravity = false;
  desc.velocity = {0, 0, -10};
  // Flies at y = 3, so the ball left at y = 0 is out of the way of the second ray.
  desc.pose.position = {0, 3, 20};
  const BodyId flying = world.AddBody(desc);
  const VolumeId flyer = Ride(flying, VolumeShape::Sphere(0.5f), false);
  Steps(10);  // two units of travel
  const auto toDynamic = world.Raycast({0, 3, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(toDynamic.has_value());
  EXPECT_EQ(toDynamic->volume, flyer);
  // Compares with the pose the world reports, not with a fixed number, so ray and pose have to
  // agree on where the moving body is.
  EXPECT_NEAR(toDynamic->distance, world.GetBodyPose(flying).position.z - 0.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, ignores_disabled_and_removed_volumes) {
  const VolumeId off = StaticBox({2, 0, 0}, {1, 1, 1}, false);
  const VolumeId gone = StaticBox({4, 0, 0}, {1, 1, 1}, false);
  const VolumeId last = StaticBox({6, 0, 0}, {1, 1, 1}, false);
  world.SetVolumeEnabled(off, false);
  world.RemoveVolume(gone);
  // The two nearer boxes would each stop the ray if they still counted, so reaching the third
  // shows that both are out.
  const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, last);
}

TEST_F(PhysicsRaycast, hits_each_kind_of_shape_on_its_surface) {
  struct Case {
    VolumeShape shape;
    float surfaceY;
  };
  // Each surfaceY is the height straight above the volume's origin. MeshBounds takes the box
  // around its points, whose top is at 2 although its middle is at 0.5, and the hull is hit at its
  // tip at 1.2.
  const std::vector<Case> cases = {
      {VolumeShape::Box({1, 3, 1}), 1.5f},
      {VolumeShape::Sphere(0.75f), 0.75f},
      {VolumeShape::Capsule(0.5f, 3.0f), 1.5f},
      {VolumeShape::Capsule(0.5f, 0.4f), 0.5f},  // shorter than its caps: a sphere
      {VolumeShape::MeshBounds({{-1, -1, -1}, {1, 2, 1}, {0, 0.5f, 0}}), 2.0f},
      {VolumeShape::MeshHull({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1.2f, 0}}), 1.2f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    VolumeDesc desc;
    desc.settings.shape = c.shape;
    desc.pose.position = {x, 0, 0};
    const VolumeId volume = world.AddVolume(desc);
    const auto hit = world.Raycast({x, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value()) << "shape " << static_cast<int>(c.shape.kind);
    EXPECT_EQ(hit->volume, volume);
    // Hulls keep a thin margin around their points.
    EXPECT_NEAR(hit->point.y, c.surfaceY, 0.015f) << "shape " << static_cast<int>(c.shape.kind);
    // Moves the next shape 10 units aside, so shapes from earlier rounds stay out of the ray's
    // path.
    x += 10.0f;
  }
}

TEST_F(PhysicsRaycast, a_zero_direction_or_a_bad_number_hits_nothing) {
  // The box's top is at y = 50 and the rays start at 60, so a usable downward ray would hit. That
  // makes the misses below depend on the bad input alone.
  StaticBox({0, 0, 0}, {100, 100, 100}, false);
  EXPECT_FALSE(world.Raycast({0, 60, 0}, {0, 0, 0}, 100.0f).has_value());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(world.Raycast({0, NAN, 0}, {0, -1, 0}, 100.0f).has_value());
  EXPECT_FALSE(world.Raycast({0, 60, 0}, {0, -1, 0}, NAN).has_value());
  // A zero direction is a quiet miss, but each of the two NaN calls logs one message. An infinite
  // length is valid and stands for a ray without end.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(world.Raycast({0, 60, 0}, {0, -1, 0}, INFINITY).has_value());
}

}  // namespace
}  // namespace engine::testing
