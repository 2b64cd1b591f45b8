/*
 * Follows a truck from the moment its order is filled through the two-second wait, the drive off,
 * the gift, the replacement truck and the removal of the old one. Most tests set the drive-off
 * direction before FillTwo, because filling the order starts the countdown. FillTwo itself uses up
 * half a second after that moment, so each later wait has to be read with 0.5 s added. The checks
 * sit just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include "TruckScene.h"
#include "trucks/TruckRules.h"

namespace trucktest {
namespace {

using game::ResourcesType;
using game::TruckControl;
using game::TruckGift;

// Fills a truck ordering two eggs: stands until the last one is taken (the moment the order
// counts as filled), then lets it land.
void FillTwo(TruckScene& scene, TruckControl& truck) {
  scene.Load({ResourcesType::Egg, ResourcesType::Egg});
  // isFull is tested before every step, so the player stops standing there as soon as the order is
  // full. The limit of 200 steps, 4 s, keeps a truck that never fills from hanging the test.
  for (int i = 0; i < 200 && !truck.isFull; ++i) scene.Stand(truck, 1);
  // A fatal assertion in a helper returns from the helper alone, so a caller that depends on a
  // full truck has to check isFull again.
  ASSERT_TRUE(truck.isFull);
  scene.Run(25);  // 0.5 s
}

TEST(TruckDeparture, a_filled_order_is_forgotten_and_the_truck_drives_off_after_two_seconds) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 2);
  truck.moveOutDirection = game::MoveOutDirection::Right;
  FillTwo(scene, truck);
  ASSERT_TRUE(truck.isFull);
  EXPECT_FALSE(scene.engine.store().HasKey("truckorderEggTruck"));
  EXPECT_FALSE(truck.firstBubble->gameObject().ActiveSelf());
  EXPECT_GE(scene.haptics->Played().size(), 1u);

  // Walking away from an unfilled truck leaves its order in the store, so this call must not bring
  // back the key that filling removed.
  truck.PlayerLeft(*scene.playerObject);
  EXPECT_FALSE(scene.engine.store().HasKey("truckorderEggTruck")) << "a full truck saves no order";
  // 0.5 s in FillTwo plus 1.4 s makes 1.9 s, just short of the two-second departure.
  scene.RunSeconds(1.4);
  EXPECT_NEAR(truck.transform().Position().x, kParking.x, 0.2f) << "the engine runs for two seconds first";
  EXPECT_EQ(scene.money->currentMoney, 2 * kEggPrice) << "the last egg is paid as it lands";
  // Now 2.9 s after filling, so the truck has had about 0.9 s to cover more than one unit.
  scene.RunSeconds(1.0);
  EXPECT_GT(truck.transform().Position().x, kParking.x + 1.0f);
  // Long enough to finish the whole drive: Right ends 100 units along x, with z unchanged.
  scene.RunSeconds(25.0);
  EXPECT_NEAR(truck.transform().Position().x, kParking.x + 100.0f, 0.2f);
  EXPECT_NEAR(truck.transform().Position().z, kParking.z, 0.2f);
}

// Pairs a drive-off direction with where the gift is expected, as an offset from kParking.
struct GiftCase {
  game::MoveOutDirection direction;
  engine::Vec3 offset;
};

class TruckGiftPlacement : public ::testing::TestWithParam<GiftCase> {};

TEST_P(TruckGiftPlacement, the_gift_comes_four_seconds_after_the_order_beside_the_parking_spot) {
  const GiftCase c = GetParam();
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 2);
  truck.moveOutDirection = c.direction;
  FillTwo(scene, truck);
  // 0.5 + 3.3 = 3.8 s after filling, still too early for the gift; the next 0.3 s brings it to 4.1
  // s.
  scene.RunSeconds(3.3);
  EXPECT_TRUE(scene.Roots("TruckGift").empty());
  scene.RunSeconds(0.3);
  const auto gifts = scene.Roots("TruckGift");
  ASSERT_EQ(gifts.size(), 1u);
  // The truck has been driving for about two seconds by now, so measuring from kParking shows that
  // the gift does not follow it.
  const engine::Vec3 at = gifts[0]->transform().Position();
  EXPECT_NEAR(at.x, kParking.x + c.offset.x, 0.15f);
  EXPECT_NEAR(at.z, kParking.z + c.offset.z, 0.15f);
  EXPECT_EQ(gifts[0]->GetComponent<TruckGift>()->truckControl.Get(), &truck);
}

INSTANTIATE_TEST_SUITE_P(Directions, TruckGiftPlacement,
                         ::testing::Values(GiftCase{game::MoveOutDirection::Right, {-4.0f, 0.0f, 0.0f}},
                                           GiftCase{game::MoveOutDirection::Left, {4.0f, 0.0f, 0.0f}},
                                           GiftCase{game::MoveOutDirection::Forward, {0.0f, 0.0f, -3.0f}}),
                         [](const ::testing::TestParamInfo<GiftCase>& row) {
                           // The direction's value indexes the enum's entry table, which works
                           // only while values start at zero and follow the table's order. The
                           // name labels the test case.
                           return std::string(engine::EnumTraits<game::MoveOutDirection>::Entries()
                                                  [static_cast<std::size_t>(row.param.direction)]
                                                      .name);
                         });

TEST(TruckDeparture, collecting_the_gift_brings_a_new_truck_to_the_same_spot_and_the_old_one_goes) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 2);
  // A handle, because the truck is destroyed before the test ends; the handle then tests false,
  // where a plain pointer would dangle.
  const engine::Handle<engine::GameObject> oldTruck(&truck.gameObject());
  truck.moveOutDirection = game::MoveOutDirection::Left;
  FillTwo(scene, truck);
  scene.RunSeconds(4.5);
  const auto gifts = scene.Roots("TruckGift");
  ASSERT_EQ(gifts.size(), 1u);
  const engine::Handle<engine::GameObject> gift(gifts[0]);
  auto* zone = gift->GetComponentInChildren<game::MoneyZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->targetAmount, kBonus);
  EXPECT_TRUE(scene.Roots("EggTruck").size() == 1u) << "only the truck driving off";

  // Both eggs are already paid for, so the bonus is checked as a difference.
  const int before = scene.money->currentMoney;
  zone->PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, before + kBonus);
  EXPECT_TRUE(gift->GetComponent<TruckGift>()->isEnd) << "the zone's collected hook reached the gift";
  EXPECT_FALSE(gift->GetComponent<TruckGift>()->boxBodies[0]->ActiveSelf());

  scene.RunSeconds(2.1);
  EXPECT_FALSE(gift) << "the crate goes two seconds after its money";
  // The old truck still exists 7.2 s after the collection, so the replacement makes two roots of
  // the same name. Only the handle tells them apart.
  scene.RunSeconds(5.1);
  const auto trucks = scene.Roots("EggTruck");
  ASSERT_EQ(trucks.size(), 2u);
  const TruckControl* replacement = nullptr;
  for (engine::GameObject* t : trucks)
    if (t != oldTruck.Get()) replacement = t->GetComponent<TruckControl>();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->transform().Position(), kParking);
  EXPECT_FALSE(replacement->isFull);
  EXPECT_TRUE(replacement->firstMats.empty());
  EXPECT_GE(replacement->maxGoods, 1);
  // The gift came about 4 s after filling and the clock now stands near 37.2 s, which is past the
  // 30 s allowed.
  scene.RunSeconds(25.0);
  EXPECT_FALSE(oldTruck) << "the old truck is removed 30 s after its gift";
}

TEST(TruckDeparture, a_second_collection_of_the_same_gift_asks_for_no_second_truck) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 2);
  FillTwo(scene, truck);
  scene.RunSeconds(4.5);
  auto* zone = scene.Roots("TruckGift").at(0)->GetComponentInChildren<game::MoneyZone>();
  zone->PlayerStays(*scene.playerObject);
  // Money goes in between the two visits, so the second one is not just a stay on an emptied zone.
  zone->AddMoney(5, false);
  zone->PlayerStays(*scene.playerObject);
  // Longer than the 7.2 s after which the test above finds its replacement; a repeated request
  // would show as a third root.
  scene.RunSeconds(8.0);
  EXPECT_EQ(scene.Roots("EggTruck").size(), 2u);
}

TEST(TruckDeparture, a_truck_switched_off_while_driving_off_drives_on_when_switched_on) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 2);
  truck.moveOutDirection = game::MoveOutDirection::Right;
  FillTwo(scene, truck);
  scene.RunSeconds(3.0);
  truck.gameObject().SetActive(false);
  scene.RunSeconds(1.0);
  // Read at the end of the second spent switched off, so the last check measures only travel after
  // switching on. More than 4 units in one second leaves no room for a new two-second wait.
  const float stoppedAt = truck.transform().Position().x;
  truck.gameObject().SetActive(true);
  scene.RunSeconds(1.0);
  EXPECT_GT(truck.transform().Position().x, stoppedAt + 4.0f);
}

}  // namespace
}  // namespace trucktest
