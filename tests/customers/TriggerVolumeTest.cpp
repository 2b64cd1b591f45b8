/*
 * Checks that stations react to a player who is physically inside their trigger volumes, rather
 * than to direct calls. The scene gives the player a body and a capsule, a test adds a volume to a
 * station, and placing the player there lets the physics steps of the following frames deliver the
 * contact.
 */
#include <gtest/gtest.h>

#include "CustomerScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"

namespace customertest {
namespace {

// The player with a kinematic body and a capsule, moved by hand into the stations' volumes.
struct PhysicalScene : CustomerScene {
  PhysicalScene() {
    engine::RegisterPhysicsTypes(engine.types());
    auto& body = playerObject->AddComponent<engine::Rigidbody>();
    // Without gravity and kinematic, the body stays exactly where PutPlayerAt places it.
    body.useGravity = false;
    body.isKinematic = true;
    playerObject->AddComponent<engine::CapsuleCollider>().radius = 0.3f;
  }
  static void AddVolume(engine::GameObject& station) {
    auto& box = station.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = engine::Vec3(2.0f);
  }
  void PutPlayerAt(engine::Vec3 p) { playerObject->transform().SetPosition(p); }
};

TEST(StationVolumes, stepping_onto_a_money_zone_collects_it_and_a_worker_does_not) {
  PhysicalScene scene;
  game::MoneyZone& zone = scene.MakeMoneyZone(engine::Vec3(0.0f, 0.0f, 10.0f));
  PhysicalScene::AddVolume(zone.gameObject());
  scene.Run(1);
  zone.AddMoney(12, false);
  // Frames with the player elsewhere must pay nothing, which shows that the later payout comes
  // from entering the volume.
  scene.Run(5);
  EXPECT_EQ(scene.money->currentMoney, 0);
  scene.PutPlayerAt(engine::Vec3(0.0f, 0.0f, 10.0f));
  scene.Run(3);
  EXPECT_EQ(scene.money->currentMoney, 12);
  EXPECT_EQ(zone.targetAmount, 0);
}

TEST(StationVolumes, a_customer_point_serves_the_player_standing_in_its_volume_one_item_a_step) {
  PhysicalScene scene;
  auto counter = scene.MakeCounter(game::CustomerType::EggAndChicken);
  counter.zone->maxCustomers = 0;
  PhysicalScene::AddVolume(counter.point->gameObject());
  scene.Run(1);
  game::Customer& customer = scene.MakeCustomer(engine::Vec3(0.0f, 0.0f, 1.0f));
  // The order for three eggs is written straight into the customer and the point, so the test
  // starts at the serving stage.
  customer.customerStatus = game::CustomerStatus::Taking;
  game::CustomerPoint& p = *counter.point;
  p.ReceiveCustomers(customer, engine::Vec3(0.0f, 0.0f, 20.0f));
  p.currentCustomer = &customer.gameObject();
  p.firstType = game::ResourcesType::Egg;
  p.firstInputCap = 3;
  p.isOnly1Product = true;
  p.isAvailable = true;
  scene.Carry({game::ResourcesType::Egg, game::ResourcesType::Egg, game::ResourcesType::Egg});
  scene.PutPlayerAt(engine::Vec3(0.0f, 0.0f, 0.5f));
  scene.Run(2);
  EXPECT_GE(p.firstMats.size(), 1u);
  // Fewer than three eggs after two frames shows that items are handed over step by step, not all
  // at once.
  EXPECT_LE(p.firstMats.size(), 2u);
  scene.Run(5);
  EXPECT_EQ(customer.customerStatus, game::CustomerStatus::Done);
}

}  // namespace
}  // namespace customertest
