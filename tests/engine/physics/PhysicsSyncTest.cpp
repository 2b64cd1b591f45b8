/*
 * Checks how components and the physics simulation stay in step across frames. Game code writes
 * transforms and component fields, the next frame carries them into its step, and a dynamic body's
 * result is written back to its transform and Rigidbody. Later tests follow which body a collider
 * belongs to as bodies are destroyed or objects reparented, and how scale, mesh data, layers and
 * triggers decide what a ray hits. Expected positions rest on 0.02 seconds a frame, so 10 frames
 * are 0.2 seconds.
 */
#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "engine/present/MeshRenderer.h"

namespace engine::testing {
namespace {

using PhysicsSync = PhysicsScene;

// Has no Rigidbody, so it stays static, and its top lies at -0.5 + 1/2 = 0.
GameObject& Floor(Engine& engine) {
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  return floor;
}

TEST_F(PhysicsSync, a_dynamic_body_falls_and_writes_its_pose_and_velocity_back) {
  Floor(engine);
  GameObject& crate = Object("Crate", {0, 2, 0});
  Rigidbody& rb = Body(crate, false);
  Box(crate, Vec3(1.0f), false);
  Frames(10);
  EXPECT_LT(crate.transform().Position().y, 2.0f);
  EXPECT_LT(rb.velocity.y, -1.0f);
  // Gives the crate 2 more seconds to land and settle. Its centre then rests half its height, 0.5,
  // above the floor's top.
  Frames(100);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb.velocity.y, 0.0f, 0.05f);
}

TEST_F(PhysicsSync, setting_a_dynamic_bodys_transform_teleports_it) {
  GameObject& ball = Object("Ball", {0, 0, 0});
  Rigidbody& rb = Body(ball, false, false);
  Sphere(ball, 0.5f);
  rb.velocity = {1, 0, 0};
  Frames(10);
  EXPECT_NEAR(ball.transform().Position().x, 0.2f, 1e-3f);
  // With gravity off, 0.2 seconds at speed 1 took the ball to x = 0.2. The teleport puts x back to
  // 0, so the kept velocity brings it to 0.2 again and not to 0.4.
  ball.transform().SetPosition({0, 10, 0});
  Frames(10);
  EXPECT_NEAR(ball.transform().Position().x, 0.2f, 1e-3f);
  EXPECT_NEAR(ball.transform().Position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity.x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(PhysicsSync, a_resting_body_falls_asleep_because_writing_back_is_not_taken_for_a_teleport) {
  Floor(engine);
  // Despite the variable's name, this is the crate's parent. Its offset and turn mean that the
  // body's world pose is converted to local values and back, which can round. If that small
  // difference counted as a teleport, the crate would never come to rest.
  GameObject& child = Object("Holder", {3, 0, 0});
  GameObject& crate = Object("Crate", {0, 0.6f, 0}, &child.transform());
  child.transform().localRotation = glm::angleAxis(0.3f, Vec3(0, 1, 0));
  Rigidbody& rb = Body(crate, false);
  Box(crate, Vec3(1.0f), false);
  Frames(200);
  EXPECT_TRUE(rb.IsSleeping());
}

TEST_F(PhysicsSync, velocity_changes_from_game_code_move_the_body_and_frozen_axes_hold) {
  GameObject& ball = Object("Ball", {0, 0, 0});
  Rigidbody& rb = Body(ball, false, false);
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  Sphere(ball, 0.5f);
  // Five frames are 0.1 seconds, so a speed of 2 gives x = 0.2, while the 5 along y is lost to the
  // frozen axis.
  rb.AddVelocityChange({2, 5, 0});
  Frames(5);
  EXPECT_NEAR(ball.transform().Position().x, 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(ball.transform().Position().y, 0.0f);
  EXPECT_FLOAT_EQ(rb.velocity.y, 0.0f) << "the read-back velocity shows the frozen axis";
}

TEST_F(PhysicsSync, field_changes_apply_from_the_next_step) {
  GameObject& ball = Object("Ball", {0, 0, 0});
  // Body turns gravity on by default, but a kinematic body ignores it, so the ball hangs still
  // until isKinematic is cleared.
  Rigidbody& rb = Body(ball, true);
  Sphere(ball, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(ball.transform().Position().y, 0.0f);
  rb.isKinematic = false;
  Frames(10);
  const float fallen = ball.transform().Position().y;
  EXPECT_LT(fallen, -0.1f);
  rb.useGravity = false;
  // Switching gravity off does not stop a body that is already falling, so its velocity has to be
  // zeroed too for the height to hold.
  rb.velocity = Vec3(0.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(ball.transform().Position().y, fallen);
}

TEST_F(PhysicsSync, a_kinematic_body_follows_its_transform_and_pushes_dynamic_ones) {
  GameObject& pusher = Object("Pusher", {-2, 0, 0});
  Body(pusher, true);
  Box(pusher, Vec3(1.0f), false);
  GameObject& crate = Object("Crate", {0, 0, 0});
  Body(crate, false, false);
  Box(crate, Vec3(1.0f), false);
  for (int i = 1; i <= 30; ++i) {
    // Ends at -2 + 0.05 x 30 = -0.5. Both boxes are 1 wide, so the crate's centre is driven to
    // about 0.5, and the check against 0.4 leaves room for slight overlap. One frame per small
    // move lets the pusher meet the crate instead of jumping into it.
    pusher.transform().SetPosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher.transform().Position().x, -0.5f, 1e-5f) << "game code owns a kinematic pose";
  EXPECT_GT(crate.transform().Position().x, 0.4f);
}

TEST_F(PhysicsSync, colliders_on_children_ride_the_parents_body) {
  GameObject& cart = Object("Cart", {0, 5, 0});
  Body(cart, false, true);
  GameObject& box = Object("Box", {2, 0, 0}, &cart.transform());
  Box(box, Vec3(1.0f), false);
  Frames(25);  // half a second of free fall
  const float y = cart.transform().Position().y;
  EXPECT_LT(y, 4.0f);
  // The cart has no collider of its own, so the ray at x = 2 can only meet the child's box, yet
  // the hit must name the cart's body.
  const auto hit = physics().Raycast({2, 10, 0}, {0, -1, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box.GetComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, cart.GetComponent<Rigidbody>());
  EXPECT_EQ(box.GetComponent<BoxCollider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
  // The ray sees the last step's pose, which the transform shows.
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(PhysicsSync, a_collider_reparented_under_another_body_moves_with_it) {
  GameObject& player = Player({0, 0, 0});
  GameObject& item = Object("Item", {10, 0, 0});
  Body(item, false, false);
  Sphere(item, 0.25f, true);
  Frames(1);
  // Picked up: the item's body goes, the item sits on the player's stack.
  engine.Destroy(*item.GetComponent<Rigidbody>());
  // A destroyed component goes at the end of the frame, so one frame has to pass before the item
  // is reparented without a body of its own.
  Frames(1);
  item.transform().SetParent(&player.transform(), false);
  item.transform().localPosition = {0, 2, 0};
  Frames(1);
  SphereCollider& trigger = *item.GetComponent<SphereCollider>();
  EXPECT_EQ(trigger.attachedRigidbody(), player.GetComponent<Rigidbody>());
  player.transform().SetPosition({7, 0, 0});
  Frames(1);
  const Bounds bounds = trigger.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 7.0f, 1e-4f);
  EXPECT_NEAR(bounds.center.y, 2.0f, 1e-4f);
}

TEST_F(PhysicsSync, asking_a_switched_off_collider_for_its_bounds_leaves_it_off) {
  Zone("Pen", {0, 0, 0});
  GameObject& player = Player({0, 0, 0});
  Frames(1);
  SphereCollider& ball = *player.GetComponent<SphereCollider>();
  ball.SetEnabled(false);
  // Moved while the collider is off and with no step before the query, so the bounds have to come
  // from the current transform.
  player.transform().SetPosition({0, 0, 0.25f});
  const Bounds bounds = ball.WorldBounds();
  EXPECT_NEAR(bounds.center.z, 0.25f, 1e-4f);
  Frames(2);
  EXPECT_EQ(log.Count("Pen:exit:Player"), 1);
  // The log was not cleared, so the one enter is from the first frame. A second would mean that
  // the bounds query had put the collider back.
  EXPECT_EQ(log.Count("Pen:enter:Player"), 1);
  // The pen lies across this ray as well, so finding nothing also shows that a ray skips triggers
  // by default.
  EXPECT_FALSE(physics().Raycast({0, 10, 0.25f}, {0, -1, 0}, 100.0f).has_value());
}

TEST_F(PhysicsSync, a_destroyed_rigidbody_leaves_its_colliders_static_where_they_are) {
  GameObject& crate = Object("Crate", {0, 3, 0});
  Body(crate, false, false);
  Box(crate, Vec3(1.0f), false);
  Frames(1);
  engine.Destroy(*crate.GetComponent<Rigidbody>());
  Frames(1);
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  const auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, crate.GetComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsSync, a_static_collider_moved_by_game_code_is_seen_at_its_new_place) {
  GameObject& wall = Object("Wall", {0, 0, 5});
  Box(wall, {4, 4, 1}, false);
  Frames(1);
  wall.transform().SetPosition({0, 0, 8});
  Frames(1);
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  // The wall is 1 thick, so its near face is at 8 - 0.5 = 7.5. A stale pose would give 4.5.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsSync, scale_grows_the_shapes_and_their_centres) {
  struct Case {
    const char* name;
    Vec3 scale;
    float expectedTop;
  };
  const std::vector<Case> cases = {
      {"sphere", Vec3(2.0f), 1.0f + 1.0f},                 // radius 0.5 x 2, centre 0.5 x 2
      {"box", Vec3(1.0f, 3.0f, 1.0f), 1.5f + 1.5f},        // half height 0.5 x 3, centre 0.5 x 3
      {"capsule", Vec3(1.0f, 0.5f, 1.0f), 0.25f + 0.5f},   // half height 1 x 0.5, centre 0.5 x 0.5
      {"mesh", Vec3(1.0f, 2.0f, 1.0f), 1.0f + 2.0f},       // top vertex at 1 x 2, centre 0.5 x 2
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    GameObject& o = Object(c.name, {x, 0, 0});
    o.transform().localScale = c.scale;
    Collider* collider = nullptr;
    if (std::string(c.name) == "sphere") {
      collider = &o.AddComponent<SphereCollider>();
    } else if (std::string(c.name) == "box") {
      collider = &o.AddComponent<BoxCollider>();
    } else if (std::string(c.name) == "capsule") {
      collider = &o.AddComponent<CapsuleCollider>();
    } else {
      auto& mesh = o.AddComponent<MeshCollider>();
      mesh.convex = true;
      // The top vertex lies right under the ray, so the hit measures its scaled height and not a
      // point on a slope.
      mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1, 0}};
      collider = &mesh;
    }
    collider->center = {0, 0.5f, 0};
    Frames(1);
    const auto hit = physics().Raycast({x, 20, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value()) << c.name;
    EXPECT_NEAR(hit->point.y, c.expectedTop, 0.02f) << c.name;
    // Earlier shapes stay in the scene, so each new one is set 10 further along, clear of the
    // other rays.
    x += 10.0f;
  }
}

TEST_F(PhysicsSync, a_mesh_collider_without_vertices_takes_the_renderers_bounds) {
  GameObject& rock = Object("Rock", {0, 0, 0});
  auto& renderer = rock.AddComponent<MeshRenderer>();
  renderer.shape = PrimitiveShape::Mesh;
  renderer.meshCenter = {0, 1, 0};
  renderer.meshSize = {2, 2, 2};
  // Its vertices stay empty, so the renderer's box stands in: centre 1 plus half of size 2 puts
  // the top at y = 2.
  rock.AddComponent<MeshCollider>();
  Frames(1);
  const auto hit = physics().Raycast({0, 20, 0}, {0, -1, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsSync, layer_masks_and_trigger_hits_select_what_a_ray_sees) {
  GameObject& zone = Zone("Zone", {0, 0, 3}, Vec3(1.0f));
  GameObject& glass = Object("Glass", {0, 0, 5});
  Box(glass, Vec3(1.0f), false).layer = 4;
  GameObject& wall = Object("Wall", {0, 0, 7});
  Box(wall, Vec3(1.0f), false);
  Frames(1);
  auto first = [&](std::uint32_t mask, TriggerHits triggers) -> GameObject* {
    const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask, triggers);
    return hit ? &hit->collider->gameObject() : nullptr;
  };
  EXPECT_EQ(first(kAllLayers, TriggerHits::Ignore), &glass);
  EXPECT_EQ(first(kAllLayers, TriggerHits::Include), &zone);
  // The bit number is the layer number. Clearing bit 4 hides the glass, so the ray goes on to the
  // wall.
  EXPECT_EQ(first(~(1u << 4), TriggerHits::Ignore), &wall);
}

}  // namespace
}  // namespace engine::testing
