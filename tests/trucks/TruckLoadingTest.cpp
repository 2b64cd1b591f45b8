/*
 * Checks how a parked truck sizes, saves and restores its order, and how it takes items from the
 * player's stack, lays them on the bed and pays for them. Load puts items on the stack, and calls
 * to PlayerStays let the truck take them, either directly or through Stand, which also runs a
 * frame after each call. Calling PlayerStays without a frame exposes the state while an item is
 * still in the air. The order lives in the engine's store under the truck's name, which links one
 * scene to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "TruckScene.h"
#include "trucks/TruckRules.h"

namespace trucktest {
namespace {

using game::ResourcesType;
using game::TruckControl;

// Frames enough for any item's flight onto the bed to end.
constexpr int kFlightFrames = 40;

TEST(TruckOrder, a_new_order_of_20_is_5_to_30_and_a_base_of_15_or_less_still_orders_something) {
  // Collects the sizes seen for base 20; comparing the whole set at the end proves both that each
  // of the six occurs and that no other does.
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (const int base : {20, 15, 10, 0}) {
      // A new scene for each pair keeps a saved order or used-up random numbers from reaching the
      // next case.
      TruckScene scene(seed);
      TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, base, false);
      EXPECT_GE(truck.maxGoods, 1) << "base " << base << " seed " << seed;
      EXPECT_EQ(truck.RequireNumText->text, std::to_string(truck.maxGoods));
      if (base == 20) seen.insert(truck.maxGoods);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{5, 10, 15, 20, 25, 30}));
}

TEST(TruckOrder, loading_7_of_20_and_walking_away_leaves_13_which_a_restarted_truck_orders_empty) {
  int saved = 0;
  {
    // The inner block ends this scene before the second starts, so only the saved number passes
    // between them, as in a restart.
    TruckScene scene;
    TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 20);
    for (int i = 0; i < 7; ++i) scene.Load({ResourcesType::Egg});
    scene.Stand(truck, 7 * kFlightFrames);
    ASSERT_EQ(truck.firstMats.size(), 7u);
    EXPECT_EQ(truck.RequireNumText->text, "13");
    truck.PlayerLeft(*scene.playerObject);
    ASSERT_TRUE(scene.engine.store().HasKey("truckorderEggTruck"));
    saved = scene.engine.store().GetInt("truckorderEggTruck");
  }
  EXPECT_EQ(saved, 13);

  TruckScene restarted(99);
  // Must be stored before the truck is parked, since the order is read as it starts. ParkTruck
  // gets false for `exact`, or it would overwrite the 13 with 20.
  restarted.engine.store().SetInt("truckorderEggTruck", saved);
  TruckControl& again = restarted.ParkTruck(ResourcesType::Egg, 20, false);
  EXPECT_EQ(again.maxGoods, 13);
  EXPECT_TRUE(again.firstMats.empty());
  EXPECT_EQ(again.RequireNumText->text, "13");
}

TEST(TruckOrder, is_saved_as_it_changes_so_quitting_in_the_loading_area_keeps_it) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 10);
  scene.Load({ResourcesType::Egg, ResourcesType::Egg});
  scene.Stand(truck, 2 * kFlightFrames);
  // PlayerLeft is never called here, so 10 - 2 = 8 can only have been saved during loading.
  EXPECT_EQ(scene.engine.store().GetInt("truckorderEggTruck"), 8);
}

TEST(TruckLoading, takes_the_topmost_egg_from_under_milk_and_leaves_the_milk_in_place) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 5);
  scene.Load({ResourcesType::Egg, ResourcesType::Milk, ResourcesType::Egg, ResourcesType::Milk});
  // The stack is listed bottom first, so index 2 is the upper egg and index 3 the milk above it.
  // Both handles are taken now because removing an egg shifts the positions.
  const engine::Handle<engine::GameObject> upperEgg = scene.stack->collectedResources[2];
  const engine::Handle<engine::GameObject> topMilk = scene.stack->collectedResources[3];

  // One call and no frame: the egg belongs to the truck, as list entry and as child, before its
  // flight has begun.
  truck.PlayerStays(*scene.playerObject);
  ASSERT_EQ(truck.firstMats.size(), 1u);
  EXPECT_EQ(truck.firstMats[0], upperEgg);
  EXPECT_EQ(upperEgg->transform().Parent(), &truck.transform());
  EXPECT_EQ(scene.Carried(ResourcesType::Milk), 2);
  EXPECT_EQ(scene.stack->collectedResources.back(), topMilk);

  scene.Stand(truck, 3 * kFlightFrames);
  EXPECT_EQ(truck.firstMats.size(), 2u) << "the lower egg follows";
  EXPECT_EQ(scene.Carried(ResourcesType::Egg), 0);
  EXPECT_EQ(scene.Carried(ResourcesType::Milk), 2) << "milk is never taken by an egg truck";
}

TEST(TruckLoading, pays_each_egg_its_current_price_as_it_lands_not_before) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 5);
  scene.Load({ResourcesType::Egg, ResourcesType::Egg});
  truck.PlayerStays(*scene.playerObject);
  EXPECT_TRUE(truck.isCollecting);
  EXPECT_EQ(scene.money->currentMoney, 0) << "paid on arrival";
  // With isCollecting set, a second call takes nothing, so the load stays at one egg.
  truck.PlayerStays(*scene.playerObject);
  EXPECT_EQ(truck.firstMats.size(), 1u) << "one item in the air at a time";
  // Frames run without PlayerStays, so the first egg lands and no second one is taken.
  scene.Run(kFlightFrames);
  EXPECT_FALSE(truck.isCollecting);
  EXPECT_EQ(scene.money->currentMoney, kEggPrice);
  // The price changes between two eggs; the second pays 8 while the first keeps what it earned, so
  // the price cannot be fixed when the truck starts.
  scene.data->EggPrice = 8;
  scene.Stand(truck, kFlightFrames);
  EXPECT_EQ(scene.money->currentMoney, kEggPrice + 8);
  EXPECT_EQ(truck.price, 8);
}

// Sets the stacking mode against the money expected for each item.
struct MilkCase {
  bool fastStacking;
  int paidPerItem;
};

class TruckMilkPayment : public ::testing::TestWithParam<MilkCase> {};

TEST_P(TruckMilkPayment, a_fast_stacking_truck_pays_nothing_and_a_flying_one_the_milk_price) {
  const MilkCase c = GetParam();
  TruckScene scene;
  // Made before parking so the flag can be set on the template; ParkTruck finds the same template
  // by name and copies it, flag included.
  engine::GameObject& t = scene.TruckTemplate(ResourcesType::Milk, 5, "MilkTruck");
  t.GetComponent<TruckControl>()->isFastStacking = c.fastStacking;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Milk, 5, true, "MilkTruck");
  scene.Load({ResourcesType::Milk, ResourcesType::Milk, ResourcesType::Milk});
  scene.Stand(truck, 3 * kFlightFrames);
  ASSERT_EQ(truck.firstMats.size(), 3u);
  EXPECT_EQ(scene.money->currentMoney, 3 * c.paidPerItem);
  for (int n = 1; n <= 3; ++n) {
    // Places count from 1 while the list counts from 0. Both stacking modes must end at exactly
    // the same places.
    const engine::Vec3 place = game::truckrules::StackingPlace(ResourcesType::Milk, n, truck.firstPos->transform().localPosition);
    EXPECT_EQ(truck.firstMats[static_cast<std::size_t>(n - 1)]->transform().localPosition, place) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Stacking, TruckMilkPayment, ::testing::Values(MilkCase{true, 0}, MilkCase{false, kMilkPrice}),
                         [](const ::testing::TestParamInfo<MilkCase>& row) {
                           return row.param.fastStacking ? std::string("fast") : std::string("flying");
                         });

TEST(TruckLoading, takes_nothing_from_a_player_carrying_none_of_its_kind) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 5);
  scene.Load({ResourcesType::Milk, ResourcesType::Corn});
  scene.Stand(truck, 20);
  EXPECT_TRUE(truck.firstMats.empty());
  EXPECT_EQ(scene.stack->Count(), 2);
}

TEST(TruckLoading, with_an_interval_waits_between_items) {
  TruckScene scene;
  engine::GameObject& t = scene.TruckTemplate(ResourcesType::Milk, 5, "MilkTruck");
  t.GetComponent<TruckControl>()->isFastStacking = true;
  t.GetComponent<TruckControl>()->withInterval = true;
  // At 0.02 s a frame the interval lasts 10 frames: 5 steps (0.1 s) fall inside it, and 15 in
  // total (0.3 s) reach past it.
  t.GetComponent<TruckControl>()->interval = 0.2f;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Milk, 5, true, "MilkTruck");
  scene.Load({ResourcesType::Milk, ResourcesType::Milk});
  scene.Stand(truck, 5);
  EXPECT_EQ(truck.firstMats.size(), 1u);
  EXPECT_TRUE(truck.blocking);
  scene.Stand(truck, 10);
  EXPECT_EQ(truck.firstMats.size(), 2u);
}

TEST(TruckLoading, a_truck_switched_off_mid_flight_lands_and_pays_that_item_and_takes_the_next) {
  TruckScene scene;
  TruckControl& truck = scene.ParkTruck(ResourcesType::Egg, 5);
  scene.Load({ResourcesType::Egg, ResourcesType::Egg});
  truck.PlayerStays(*scene.playerObject);
  // Two frames, 0.04 s, leave the egg well short of landing.
  scene.Run(2);
  ASSERT_TRUE(truck.isCollecting);
  truck.gameObject().SetActive(false);
  scene.Run(3);
  truck.gameObject().SetActive(true);
  // No frame has run since switching on, so the landing and payment must already be settled. A
  // flag left set would block all further loading.
  EXPECT_FALSE(truck.isCollecting);
  EXPECT_EQ(scene.money->currentMoney, kEggPrice);
  EXPECT_NEAR(truck.firstMats[0]->transform().localPosition.y, truck.firstPos->transform().localPosition.y, 1e-5f);
  scene.Stand(truck, kFlightFrames);
  EXPECT_EQ(truck.firstMats.size(), 2u);
  EXPECT_EQ(scene.money->currentMoney, 2 * kEggPrice);
}

}  // namespace
}  // namespace trucktest
