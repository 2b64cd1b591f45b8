/*
 * Draws customer orders from seeded random numbers and checks their kinds, counts and prices. The
 * drawing tests repeat CustomerOrder::Draw many times and test limits that each result must
 * respect, while the parameterised suite runs the same loop over a table of customer types and
 * active producers. The pricing tests call Price on an order that is either drawn or filled by
 * hand, and read the total it stores in the order. With fixed seeds, a run repeats the same draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "customers/CustomerOrder.h"
#include "engine/system/Random.h"
#include "frame/DataManager.h"

namespace customertest {
namespace {

using game::CustomerOrder;
using game::CustomerType;
using game::ResourcesType;

// Enough draws for the shares of single and two-kind orders to be compared with wide margins.
constexpr int kDraws = 400;

TEST(CustomerOrder, two_kind_orders_ask_two_to_five_items_with_one_of_each_and_single_orders_one_to_five) {
  engine::Random random{11};
  CustomerOrder::Producers producers;
  producers.chickenField = true;
  int pairs = 0;
  int singles = 0;
  for (int i = 0; i < kDraws; ++i) {
    const CustomerOrder o = CustomerOrder::Draw(CustomerType::EggAndChicken, producers, 5, false, random);
    // This flag decides which fields count: a single order is described by its first kind alone,
    // so the second kind is not examined in that branch.
    if (o.isOnly1Product) {
      ++singles;
      EXPECT_TRUE(o.firstType == ResourcesType::Egg || o.firstType == ResourcesType::Chicken);
      EXPECT_GE(o.firstInputCap, 1);
      EXPECT_LE(o.firstInputCap, 5);
    } else {
      ++pairs;
      EXPECT_EQ(o.firstType, ResourcesType::Egg);
      EXPECT_EQ(o.secondType, ResourcesType::Chicken);
      EXPECT_GE(o.firstInputCap, 1);
      EXPECT_GE(o.secondInputCap, 1);
      // Each cap is at least one, so a pair asks two items or more; the upper limit of five holds
      // for the sum, so 4 + 1 is allowed and 4 + 2 is not.
      EXPECT_GE(o.firstInputCap + o.secondInputCap, 2);
      EXPECT_LE(o.firstInputCap + o.secondInputCap, 5);
    }
  }
  // About four in five orders have two kinds.
  EXPECT_GT(pairs, kDraws * 7 / 10);
  // With 400 draws the limits are more than 280 pairs and more than 40 singles, against roughly
  // 320 and 80 expected.
  EXPECT_GT(singles, kDraws / 10);
}

// The row of the order table a mode and its active producers lead to, and the kinds it may ask.
struct RowCase {
  // Used as the suffix of the generated test name, so it must be unique within the table and hold
  // just letters, digits and underscores.
  const char* name;
  CustomerType type;
  CustomerOrder::Producers producers;
  // The kinds that are allowed, not required: a row also passes when one of them is never drawn.
  std::set<ResourcesType> kinds;
  // When false, single orders are still accepted; when true, a two-kind order fails the row.
  bool alwaysSingle;
};

class CustomerOrderRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(CustomerOrderRows, draw_only_the_kinds_of_their_row) {
  const RowCase& c = GetParam();
  engine::Random random{5};
  for (int i = 0; i < kDraws; ++i) {
    const CustomerOrder o = CustomerOrder::Draw(c.type, c.producers, 5, false, random);
    // The number is printed on failure because the enum has no text form here.
    EXPECT_TRUE(c.kinds.contains(o.firstType)) << static_cast<int>(o.firstType);
    if (c.alwaysSingle) {
      EXPECT_TRUE(o.isOnly1Product);
    }
    if (!o.isOnly1Product) {
      EXPECT_TRUE(c.kinds.contains(o.secondType));
      // A pair of the same kind would really be a single order, so the two kinds must differ.
      EXPECT_NE(o.firstType, o.secondType);
    }
  }
}

// Builds producers with one flag switched on through a pointer to member, so that a row of the
// table can name the flag inside its initialiser. The other flags keep their defaults.
CustomerOrder::Producers With(bool CustomerOrder::Producers::*flag) {
  CustomerOrder::Producers p;
  p.*flag = true;
  return p;
}

// A later producer can allow more than its own kind: with just the nuggets machine active, fried
// eggs are accepted too, and with just the cheese machine, steaks are accepted beside sausages and
// cheese.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomerOrderRows,
    ::testing::Values(
        RowCase{"eggs_without_a_chicken_field", CustomerType::EggAndChicken, {}, {ResourcesType::Egg}, true},
        RowCase{"pigs_without_a_cow_field", CustomerType::PigAndMilk, {}, {ResourcesType::Pig}, true},
        RowCase{"pigs_and_milk", CustomerType::PigAndMilk, With(&CustomerOrder::Producers::cowField),
                {ResourcesType::Pig, ResourcesType::Milk}, false},
        RowCase{"kfc_without_cookers", CustomerType::KFC, {}, {ResourcesType::KFC_Chicken}, true},
        RowCase{"kfc_with_fried_eggs", CustomerType::KFC, With(&CustomerOrder::Producers::friedEggCooker),
                {ResourcesType::KFC_Chicken, ResourcesType::FriedEgg}, false},
        RowCase{"kfc_with_nuggets", CustomerType::KFC, With(&CustomerOrder::Producers::nuggetsMachine),
                {ResourcesType::KFC_Chicken, ResourcesType::FriedEgg, ResourcesType::Nugget}, false},
        RowCase{"second_farm_without_cookers", CustomerType::secondFarm, {}, {ResourcesType::Sausage}, true},
        RowCase{"second_farm_with_steaks", CustomerType::secondFarm, With(&CustomerOrder::Producers::steakCooker),
                {ResourcesType::Sausage, ResourcesType::Steak}, false},
        RowCase{"second_farm_with_cheese", CustomerType::secondFarm, With(&CustomerOrder::Producers::cheeseMachine),
                {ResourcesType::Sausage, ResourcesType::Cheese, ResourcesType::Steak}, false}),
    [](const ::testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

TEST(CustomerOrder, creative_single_orders_ask_four_to_six_and_pay_four_times) {
  engine::Random random{3};
  game::DataManager data;
  // Without active producers a KFC order asks for chicken alone, so this is the one price the test
  // needs.
  data.KFCPrice = 10;
  for (int i = 0; i < 50; ++i) {
    CustomerOrder o = CustomerOrder::Draw(CustomerType::KFC, {}, 5, true, random);
    EXPECT_GE(o.firstInputCap, 4);
    EXPECT_LE(o.firstInputCap, 6);
    o.Price(&data);
    // An order of five pays 5 * 10 * 4 = 200.
    EXPECT_EQ(o.totalProductPrice, o.firstInputCap * 10 * 4);
  }
}

TEST(CustomerOrder, the_price_sums_count_times_current_price_over_both_kinds) {
  game::DataManager data;
  data.EggPrice = 5;
  data.ChickenPrice = 7;
  CustomerOrder o;
  o.firstType = ResourcesType::Egg;
  o.secondType = ResourcesType::Chicken;
  o.firstInputCap = 2;
  o.secondInputCap = 3;
  o.isOnly1Product = false;
  o.Price(&data);
  // Two eggs at 5 and three chickens at 7 give 10 + 21 = 31.
  EXPECT_EQ(o.totalProductPrice, 2 * 5 + 3 * 7);
  // The second kind and its count of three stay filled in, yet the flag alone takes them out of
  // the sum, leaving 2 * 5 = 10.
  o.isOnly1Product = true;
  o.Price(&data);
  EXPECT_EQ(o.totalProductPrice, 10);
  // The total from the call before is 10, so this also shows that Price overwrites the old value
  // instead of keeping it.
  o.Price(nullptr);
  EXPECT_EQ(o.totalProductPrice, 0) << "without game data nothing is charged";
}

}  // namespace
}  // namespace customertest
