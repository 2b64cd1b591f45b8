// A buy zone on real physics: the player's body walking into the zone's trigger volume, paying
// while it stands there and stopping when it walks off.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "progression/BuyZoneScene.h"

using namespace buyzonetest;

namespace {

void TriggerFarm(engine::Engine& en, Level& l, BuyZoneWorld& w) {
  game::BuyZone& zone = w.AddZone(en, "ZoneA", 100, false);
  auto& volume = zone.gameObject().AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2.0f, 1.0f, 2.0f};
  auto& body = l.playerObject->AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  body.isKinematic = true;
  l.playerObject->AddComponent<engine::CapsuleCollider>();
  l.playerObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  l.record->UnlockComponents = {&zone.gameObject()};
}

struct TriggerWorld : BuyZoneWorld {
  TriggerWorld()
      : BuyZoneWorld([this](engine::Engine& en, Level& l) {
          // The base constructor already builds the level, so the physics types are registered
          // inside the layout, ahead of the first collider; the body of this constructor would run
          // too late.
          engine::RegisterPhysicsTypes(en.types());
          TriggerFarm(en, l, *this);
        }) {}
  void WalkTo(engine::Vec3 at) { level.playerObject->transform().SetPosition(at); }
};

}  // namespace

TEST(BuyZoneTrigger, the_players_body_in_the_volume_pays_and_walking_off_stops_it) {
  TriggerWorld w;
  game::BuyZone& zone = w.Zone("ZoneA");
  w.SetMoney(500);
  w.RunSeconds(2.0);
  EXPECT_FALSE(zone.isInContact);
  w.WalkTo({0.0f, 0.0f, 6.0f});
  w.Run(2);
  EXPECT_TRUE(zone.isInContact);
  w.RunSeconds(1.0 + 1.0);
  EXPECT_TRUE(zone.isCollecting);
  w.WalkTo({0.0f, 0.0f, -10.0f});
  w.Run(2);
  EXPECT_FALSE(zone.isInContact);
  EXPECT_FALSE(zone.isCollecting);
  const int owed = zone.requiredNum_First;
  EXPECT_GT(owed, 0);
  EXPECT_LT(owed, 100);
  // What was paid has left the counter: with 30 still owed, 70 is gone and 500 - 70 = 400 + 30.
  EXPECT_EQ(w.Money(), 400 + owed);
  EXPECT_EQ(w.Saved("unlockremainKey0"), owed);

  // The second visit pays just the remainder, so both visits together cost exactly 100.
  w.WalkTo({0.0f, 0.0f, 6.0f});
  w.RunSeconds(1.0 + 2.5 + 0.2);
  EXPECT_TRUE(zone.isFull);
  EXPECT_EQ(w.Money(), 400);
}
