/*
 * Checks the truck rules as plain functions, mostly with tables of inputs and expected results:
 * order size, place on the bed, gift position and market price. No truck is parked and no frame is
 * run. Only the price test builds a scene, because it needs the game data that prices are read
 * from.
 */
#include <gtest/gtest.h>

#include "TruckScene.h"
#include "trucks/TruckRules.h"

namespace trucktest {
namespace {

using game::ResourcesType;
using game::truckrules::GiftPlace;
using game::truckrules::OrderSize;
using game::truckrules::StackingPlace;
using engine::Vec3;

// `shift` counts steps of five items, so base 20 with shift -3 gives 20 - 15 = 5.
struct OrderCase {
  int base;
  int shift;
  int size;
};

TEST(TruckOrderSize, is_the_base_plus_five_steps_but_never_below_one_item) {
  const OrderCase table[] = {
      {20, -3, 5}, {20, -2, 10}, {20, 0, 20}, {20, 2, 30},  // a base of 20 orders 5 to 30
      {15, -3, 1}, {15, -2, 5},                             // 15 - 15 would order nothing
      {10, -3, 1}, {10, -2, 1}, {3, -1, 1},                 // below zero
      {0, 0, 1},   {0, 2, 10},
  };
  for (const OrderCase& c : table) EXPECT_EQ(OrderSize(c.base, c.shift), c.size) << c.base << " " << c.shift;
}

// `n` is the item's number on the bed, starting at 1.
struct PlaceCase {
  ResourcesType kind;
  int n;
  Vec3 offset;  // from the reference point
};

// Chicken lies five to a row 0.6 apart, two rows to a layer: item 16 starts the second row of the
// second layer, and 21 returns to the first place. Honey goes three deep in steps of 0.55 with a
// new layer after 15; milk goes four deep in steps of 0.35 with a new layer after 16.
TEST(TruckStackingPlace, lays_items_in_rows_and_layers_by_kind) {
  const PlaceCase table[] = {
      {ResourcesType::Chicken, 1, {0.0f, 0.0f, 0.0f}},    {ResourcesType::Chicken, 5, {2.4f, 0.0f, 0.0f}},
      {ResourcesType::Chicken, 6, {0.0f, 0.0f, -0.6f}},   {ResourcesType::Chicken, 10, {2.4f, 0.0f, -0.6f}},
      {ResourcesType::Chicken, 11, {0.0f, 0.6f, 0.0f}},   {ResourcesType::Chicken, 16, {0.0f, 0.6f, -0.6f}},
      {ResourcesType::Chicken, 20, {2.4f, 0.6f, -0.6f}},  {ResourcesType::Chicken, 21, {0.0f, 0.0f, 0.0f}},
      {ResourcesType::Corn, 35, {0.0f, 0.0f, 0.0f}},      {ResourcesType::Honey, 1, {0.0f, 0.0f, 0.0f}},
      {ResourcesType::Honey, 3, {0.0f, 0.0f, -1.1f}},     {ResourcesType::Honey, 4, {-0.55f, 0.0f, 0.0f}},
      {ResourcesType::Honey, 16, {0.0f, 0.55f, 0.0f}},    {ResourcesType::Milk, 4, {0.0f, 0.0f, 1.05f}},
      {ResourcesType::Milk, 5, {-0.35f, 0.0f, 0.0f}},     {ResourcesType::Milk, 17, {0.0f, 0.55f, 0.0f}},
  };
  // Three different nonzero coordinates expose a result that ignores the reference point or swaps
  // axes. Subtracting it again costs some float precision, hence the tolerance below.
  const Vec3 P{1.0f, 2.0f, 3.0f};
  for (const PlaceCase& c : table) {
    const Vec3 got = StackingPlace(c.kind, c.n, P) - P;
    EXPECT_NEAR(got.x, c.offset.x, 1e-5f) << game::ResourcesTypeName(c.kind) << " " << c.n;
    EXPECT_NEAR(got.y, c.offset.y, 1e-5f) << game::ResourcesTypeName(c.kind) << " " << c.n;
    EXPECT_NEAR(got.z, c.offset.z, 1e-5f) << game::ResourcesTypeName(c.kind) << " " << c.n;
  }
}

// A truck leaving to the right gets its gift 4 units to the left, and the reverse; one leaving
// forward gets it 3 units back along z.
TEST(TruckGiftPlace, stands_beside_the_parking_spot_on_the_side_the_truck_did_not_leave_by) {
  const Vec3 spot{2.0f, 0.0f, -9.0f};
  EXPECT_EQ(GiftPlace(spot, game::MoveOutDirection::Right), spot + Vec3(-4.0f, 0.0f, 0.0f));
  EXPECT_EQ(GiftPlace(spot, game::MoveOutDirection::Left), spot + Vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(GiftPlace(spot, game::MoveOutDirection::Forward), spot + Vec3(0.0f, 0.0f, -3.0f));
}

TEST(TruckMarketPrice, reads_the_game_data_for_the_six_market_kinds_and_nothing_else) {
  TruckScene scene;
  // Every kind gets a different price, so reading the wrong field cannot pass.
  game::DataManager& data = *scene.data;
  data.EggPrice = 1;
  data.ChickenPrice = 2;
  data.MilkPrice = 3;
  data.PigPrice = 4;
  data.BeePrice = 5;
  data.HoneyPrice = 6;
  // Set so that the empty result for fried eggs comes from the kind and not from a missing price.
  data.FriedEggPrice = 99;
  const std::pair<ResourcesType, int> table[] = {{ResourcesType::Egg, 1}, {ResourcesType::Chicken, 2},
                                                 {ResourcesType::Milk, 3}, {ResourcesType::Pig, 4},
                                                 {ResourcesType::Bee, 5},  {ResourcesType::Honey, 6}};
  for (const auto& [kind, price] : table) EXPECT_EQ(game::truckrules::MarketPrice(kind, &data), price);
  EXPECT_FALSE(game::truckrules::MarketPrice(ResourcesType::FriedEgg, &data).has_value());
  // Null game data gives an empty result and is not dereferenced.
  EXPECT_FALSE(game::truckrules::MarketPrice(ResourcesType::Egg, nullptr).has_value());
}

}  // namespace
}  // namespace trucktest
