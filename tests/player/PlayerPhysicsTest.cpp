/*
 * Runs the player through real physics steps: stick input moves a body, the item trigger volumes
 * report contact, and the stack accepts or refuses what was touched. The walking test relies on
 * trigger, solid capsule and capacity together, so its distances depend on the radii set in the
 * scene. The remaining tests call the player or an item directly and check which body settings or
 * colliders change. Every test builds a fresh scene, so no collider state carries over.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/PlayerScene.h"

using engine::GameObject;
using engine::Vec3;
using playertest::PlayerScene;

namespace {

// The player with a body and a capsule on flat, gravity-free ground, walking up the z axis
// into loose items that each have a body, a solid capsule and a pick-up trigger.
struct PhysicalScene : PlayerScene {
  engine::Rigidbody* body = nullptr;

  PhysicalScene() {
    // The base constructor has already registered the player types; the physics types follow
    // before the first physics component is added.
    engine::RegisterPhysicsTypes(engine.types());
    // Added straight away: the player object already runs.
    body = &playerObject->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->drag = 5.0f;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto& capsule = playerObject->AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    // This is the volume that ChangeOutlook switches off while the car's own volume is in use.
    player->bodyCollider = &capsule;
    player->speed = 100.0f;
  }

  // The scope covers the item and its added components, so they are built together. The trigger
  // reaches 0.5 from the centre and the solid capsule 0.1, so a player of radius 0.3 meets the
  // trigger at a distance of about 0.8 and the solid at about 0.4.
  GameObject& LooseItem(bool heavy, float z) {
    engine::Engine::BuildScope scope(engine);
    GameObject& item = MakeItem(heavy, Vec3(0.0f, 0.0f, z));
    auto& rb = item.AddComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.isKinematic = true;
    item.AddComponent<engine::CapsuleCollider>().radius = 0.1f;
    auto& trigger = item.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.5f;
    return item;
  }
};

TEST(PlayerPhysics, walking_into_loose_items_picks_them_up_to_capacity_and_refuses_the_rest) {
  PhysicalScene s;
  s.stack->capacity = 2;
  GameObject& first = s.LooseItem(false, 2.0f);
  GameObject& second = s.LooseItem(false, 4.0f);
  GameObject& third = s.LooseItem(false, 6.0f);
  // The handle is taken before the pick-up so that it can later show the body being destroyed.
  engine::Handle<engine::Rigidbody> firstBody = first.GetComponent<engine::Rigidbody>();
  s.Run(1);
  s.Stick(0.0f, 1.0f);
  // The refused third item stays solid and stops the character just short of it.
  for (int i = 0; i < 300 && s.playerObject->transform().Position().z < 5.5f; ++i) s.Run(1);
  // The refused item at z 6 blocks the player near 5.6 (6 - 0.3 - 0.1), while its trigger is met
  // from about 5.2. Stopping the loop at 5.5 therefore proves contact without needing to pass the
  // solid.
  ASSERT_GT(s.playerObject->transform().Position().z, 5.5f) << "the stick moves the body";

  EXPECT_TRUE(s.ItemOf(first).isCollected);
  EXPECT_TRUE(s.ItemOf(second).isCollected);
  EXPECT_FALSE(s.ItemOf(third).isCollected);
  EXPECT_TRUE(s.stack->isFull);
  EXPECT_TRUE(s.stack->IsMaxShown);
  EXPECT_FALSE(firstBody) << "a picked item loses its body";
  EXPECT_EQ(first.GetComponent<engine::CapsuleCollider>(), nullptr);

  s.Stick(1.0f, 0.0f);
  for (int i = 0; i < 100 && s.playerObject->transform().Position().x < 2.0f; ++i) s.Run(1);
  EXPECT_FALSE(s.stack->IsMaxShown) << "walking off the refused item hides the indicator";

  s.Stick(0.0f, 0.0f);
  s.Run(2);
  // Drag alone would only fade the speed, so an exact zero shows that the velocity is cleared.
  EXPECT_EQ(s.body->velocity, Vec3(0.0f)) << "no input stops the character at once";
}

TEST(PlayerPhysics, the_walk_into_the_truck_makes_the_body_kinematic) {
  PhysicalScene s;
  s.Run(1);
  auto& a = s.engine.CreateObject("A");
  // One object serves as all three points because only the switch of the body's settings matters
  // here.
  s.player->MoveToTruckTransition(a, a, a, *s.player);  // no truck to tell
  s.Run(1);
  EXPECT_TRUE(s.body->isKinematic);
  EXPECT_EQ(s.body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
  EXPECT_EQ(s.body->sleepThreshold, 0.0f);
}

TEST(PlayerPhysics, in_the_car_the_car_volume_replaces_the_body_volume) {
  PhysicalScene s;
  auto& car = s.playerObject->AddComponent<engine::BoxCollider>();
  s.player->carCollider = &car;
  s.Run(1);
  s.player->ChangeOutlook(game::PlayerOutlook::Car);
  EXPECT_TRUE(car.enabled());
  EXPECT_FALSE(s.player->bodyCollider->enabled());
  // Going to the skateboard also restores the body volume, so the swap depends on the car and not
  // on a return to Normal.
  s.player->ChangeOutlook(game::PlayerOutlook::Skateboard);
  EXPECT_FALSE(car.enabled());
  EXPECT_TRUE(s.player->bodyCollider->enabled());
}

TEST(PlayerPhysics, solid_volumes_go_off_and_on_and_triggers_are_never_touched) {
  PhysicalScene s;
  GameObject& item = s.LooseItem(false, 3.0f);
  auto& box = item.AddComponent<engine::BoxCollider>();
  auto& child = s.engine.CreateObject("Leg", &item.transform());
  auto& childBox = child.AddComponent<engine::BoxCollider>();
  auto* trigger = item.GetComponent<engine::SphereCollider>();
  auto* capsule = item.GetComponent<engine::CapsuleCollider>();

  s.ItemOf(item).TempOffCollider();
  EXPECT_FALSE(box.enabled());
  EXPECT_TRUE(childBox.enabled()) << "children only with hasDeeperCollider";
  EXPECT_TRUE(capsule->enabled());
  s.ItemOf(item).ResumeCollider();
  EXPECT_TRUE(box.enabled());

  // Without the flag only the item's own box went off. With it, the child's box and the item's
  // capsule go off too. The colliders were resumed first, so this second pass starts with all of
  // them on.
  s.ItemOf(item).hasDeeperCollider = true;
  s.ItemOf(item).TempOffCollider();
  EXPECT_FALSE(childBox.enabled());
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(trigger->enabled());
  s.ItemOf(item).ResumeCollider();
  EXPECT_TRUE(childBox.enabled());
  EXPECT_TRUE(capsule->enabled());

  // An item whose own box is its pick-up trigger keeps it.
  GameObject& egg = s.LooseItem(false, 6.0f);
  // A box is the kind of collider that goes off even without the flag, so only isTrigger can be
  // what keeps this one on.
  auto& pickUpBox = egg.AddComponent<engine::BoxCollider>();
  pickUpBox.isTrigger = true;
  s.ItemOf(egg).TempOffCollider();
  EXPECT_TRUE(pickUpBox.enabled());
}

}  // namespace
