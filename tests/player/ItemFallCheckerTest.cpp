/*
 * Checks that an item dropping into a trigger volume below the level is put back at a respawn
 * point, while other bodies pass through. FallScene adds the volume, its checker and the respawn
 * point to the player scene, and Falling makes the body to drop. What tells the two tests apart is
 * whether that body carries a ResourcesItem.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/ItemFallChecker.h"
#include "player/PlayerScene.h"

using engine::Vec3;
using playertest::PlayerScene;

namespace {

struct FallScene : PlayerScene {
  game::ItemFallChecker* checker = nullptr;
  engine::GameObject* respawn = nullptr;

  FallScene() {
    // Before :: the name engine means the namespace, because lookup there skips variables. In the
    // parentheses it is the inherited member.
    engine::Engine::BuildScope scope(engine);
    auto& volume = engine.CreateObject("FallVolume");
    volume.transform().SetPosition(Vec3(0.0f, -6.0f, 0.0f));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // Centred at y -6 and 2 high, the volume spans y -7 to -5.
    box.size = Vec3(40.0f, 2.0f, 40.0f);
    checker = &volume.AddComponent<game::ItemFallChecker>();
    respawn = &engine.CreateObject("Respawn");
    respawn->transform().SetPosition(Vec3(2.0f, 3.0f, 2.0f));
    checker->respawnPoint = respawn;
  }

  engine::GameObject& Falling(bool isItem) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject(isItem ? "Brick" : "Rock");
    if (isItem) o.AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Egg;
    o.transform().SetPosition(Vec3(0.0f, -2.0f, 0.0f));
    auto& body = o.AddComponent<engine::Rigidbody>();
    // Without gravity the speed stays at 20 down, so a body starting at y -2 reaches the volume in
    // about 0.14 s.
    body.useGravity = false;
    body.velocity = Vec3(1.0f, -20.0f, 0.0f);
    o.AddComponent<engine::SphereCollider>().radius = 0.2f;
    return o;
  }
};

TEST(ItemFallChecker, an_item_falling_into_the_volume_comes_back_at_the_respawn_point_still_moving) {
  FallScene s;
  engine::GameObject& brick = s.Falling(true);
  bool back = false;
  for (int i = 0; i < 30 && !back; ++i) {
    s.Run(1);
    // The body starts below zero and moves down, so a positive height can only come from the
    // respawn. Stopping at once matters, as it keeps falling from there.
    back = brick.transform().Position().y > 0.0f;
  }
  ASSERT_TRUE(back);
  // The body drifts sideways at 1 unit per second, so x gets more room than z.
  EXPECT_NEAR(brick.transform().Position().x, 2.0f, 0.5f);
  EXPECT_NEAR(brick.transform().Position().z, 2.0f, 0.01f);
  EXPECT_NEAR(brick.GetComponent<engine::Rigidbody>()->velocity.y, -20.0f, 0.5f) << "its velocity is kept";
}

TEST(ItemFallChecker, anything_that_is_not_an_item_falls_through) {
  FallScene s;
  engine::GameObject& rock = s.Falling(false);
  s.Run(30);
  // In 30 frames, or 0.6 s, it falls 12 units from -2, well past the volume.
  EXPECT_LT(rock.transform().Position().y, -6.0f);
}

}  // namespace
