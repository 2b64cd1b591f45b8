// The waiter's choice of order and the food run, on a yard built in code with a table
// whose order the test sets.
#include <gtest/gtest.h>

#include "workers/WorkerScene.h"

using engine::Vec3;
using game::Helper;
using game::HelperType;
using game::ResourcesType;
using game::RestaurantHelperAction;
using workertest::WorkerScene;

namespace {

// An order of one or two kinds. The count is how many the table wants and the given number how
// many already lie on it, so 3 and 1 leave 2 to fetch. Leaving out the second half keeps its kind
// at None, which Place turns into a single-product order.
struct Order {
  ResourcesType first = ResourcesType::None;
  int firstCount = 0;
  int firstGiven = 0;
  ResourcesType second = ResourcesType::None;
  int secondCount = 0;
  int secondGiven = 0;
};

// Writes the order straight into the table's fields. It appends the given items without clearing
// the lists, so it expects a table with nothing on it. The tests call it after Run(1), not before.
void Place(WorkerScene& s, game::CustomerPoint& table, const Order& o) {
  table.isAvailable = true;
  table.isEating = false;
  table.firstType = o.first;
  table.firstInputCap = o.firstCount;
  table.isOnly1Product = o.second == ResourcesType::None;
  table.secondType = o.second;
  table.secondInputCap = o.secondCount;
  // Items already served are real objects under the table, because what is still missing follows
  // from the length of these lists and not from a separate counter.
  for (int i = 0; i < o.firstGiven; ++i) table.firstMats.emplace_back(&s.MakeItem(o.first, &table.transform()));
  for (int i = 0; i < o.secondGiven; ++i) table.seconMats.emplace_back(&s.MakeItem(o.second, &table.transform()));
}

// The two cooker flags decide which outputs exist in the kitchen; `required` is the wanted count
// less the given count of the chosen kind, or 0 when nothing is chosen.
struct ChoiceCase {
  const char* name;
  Order order;
  bool friedEggCooker;
  bool kfcCooker;
  ResourcesType chosen;  // None: the waiter stays idle
  int required;
};

// Empty on purpose: TEST_P needs a fixture class to carry the parameter, and every run builds its
// own scene.
class WaiterChoice : public ::testing::TestWithParam<ChoiceCase> {};

}  // namespace

TEST_P(WaiterChoice, takes_only_a_kind_still_wanted_that_the_kitchen_makes) {
  const ChoiceCase& c = GetParam();
  // Several draws: the choice between two kinds is random.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // Adds the seed to any failure message, so a failing draw can be told from the others.
    SCOPED_TRACE(seed);
    WorkerScene s;
    // Replaces the fixed seed set by the WorkerScene constructor; otherwise all six rounds would
    // make the same draw.
    s.engine.random().Seed(seed);
    game::CustomerPoint& table = s.MakeTable(Vec3(0, 0, 6));
    Helper& waiter = s.MakeHelper(HelperType::Restaurant, Vec3(0, 0, 0));
    // The outputs are made with no stock, so the choice has to rest on a cooker being there and
    // not on food being ready. Without the flag the waiter's pointer is left unset.
    if (c.friedEggCooker) waiter.FinishedFriedEgg = &s.MakeOutput(ResourcesType::FriedEgg, 0, Vec3(-6, 0, 0));
    if (c.kfcCooker) waiter.FinishedKFC = &s.MakeOutput(ResourcesType::KFC_Chicken, 0, Vec3(6, 0, 0));
    waiter.customerPoints = {&table};
    s.Run(1);
    Place(s, table, c.order);

    // Called directly, with no frame between placing the order and the checks, so they see the
    // choice itself before the waiter starts to act on it.
    waiter.FindCustomer();
    EXPECT_EQ(waiter.currentFoodType, c.chosen);
    EXPECT_EQ(waiter.foodRequiredNum, c.required);
    if (c.chosen == ResourcesType::None) {
      EXPECT_EQ(waiter.restaurantHelperAction, RestaurantHelperAction::Idle);
      EXPECT_FALSE(waiter.currentCooker) << "no stale or missing producer is kept";
    } else {
      EXPECT_EQ(waiter.restaurantHelperAction, RestaurantHelperAction::GetFood);
      EXPECT_EQ(waiter.currentCooker.Get(), waiter.CookerFor(c.chosen));
    }
  }
}

// In the two-kind rows only one kind is valid, so the expected result is the same for every seed.
// In the third row the eggs are complete (2 - 2 = 0) and the chicken lacks 2. In the fourth,
// chicken lacks 3 but has no cooker, so the 2 eggs win. The row names become test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, WaiterChoice,
    ::testing::Values(
        ChoiceCase{"the_missing_part_of_a_single_order", {ResourcesType::FriedEgg, 3, 1}, true, true, ResourcesType::FriedEgg, 2},
        ChoiceCase{"nothing_for_a_complete_order", {ResourcesType::FriedEgg, 3, 3}, true, true, ResourcesType::None, 0},
        ChoiceCase{"the_open_kind_when_the_other_is_complete",
                   {ResourcesType::FriedEgg, 2, 2, ResourcesType::KFC_Chicken, 2, 0}, true, true, ResourcesType::KFC_Chicken, 2},
        ChoiceCase{"the_kind_the_kitchen_makes",
                   {ResourcesType::FriedEgg, 2, 0, ResourcesType::KFC_Chicken, 3, 0}, true, false, ResourcesType::FriedEgg, 2},
        ChoiceCase{"nothing_when_no_cooker_makes_it", {ResourcesType::KFC_Chicken, 3, 0}, true, false, ResourcesType::None, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Waiter, fetches_the_missing_count_and_serves_it_to_the_table) {
  WorkerScene s;
  game::CustomerPoint& table = s.MakeTable(Vec3(0, 0, 8));
  game::FinishProduct& kitchen = s.MakeOutput(ResourcesType::FriedEgg, 6, Vec3(-6, 0, 0));
  Helper& waiter = s.MakeHelper(HelperType::Restaurant, Vec3(0, 0, 0));
  waiter.FinishedFriedEgg = &kitchen;
  waiter.customerPoints = {&table};
  s.Run(1);
  Place(s, table, {ResourcesType::FriedEgg, 2, 0});

  ASSERT_TRUE(s.RunUntil([&] { return table.firstMats.size() == 2; }, 20.0));
  // The waiter has room for 3 but the order lacks 2, so 6 - 2 = 4 must remain; a full load would
  // leave 3.
  EXPECT_EQ(kitchen.currentLoad, 4) << "it fetched no more than the order lacked";
  EXPECT_EQ(waiter.Carried(), 0);
  EXPECT_EQ(waiter.foodRequiredNum, 0) << "the order was fetched in full";
}

TEST(Waiter, gives_up_an_order_served_meanwhile_and_trashes_what_it_carries) {
  WorkerScene s;
  // The table is far from the kitchen while the waiter starts next to it, which leaves a long walk
  // in which the order can be filled by someone else.
  game::CustomerPoint& table = s.MakeTable(Vec3(0, 0, 12));
  game::FinishProduct& kitchen = s.MakeOutput(ResourcesType::FriedEgg, 6, Vec3(-6, 0, 0));
  game::Trash& can = s.MakeTrash(Vec3(6, 0, 0));
  Helper& waiter = s.MakeHelper(HelperType::Restaurant, Vec3(-5, 0, 0));
  waiter.FinishedFriedEgg = &kitchen;
  waiter.customerPoints = {&table};
  waiter.trashes = {&can};
  s.Run(1);
  Place(s, table, {ResourcesType::FriedEgg, 3, 0});

  ASSERT_TRUE(s.RunUntil([&] { return waiter.restaurantHelperAction == RestaurantHelperAction::DropFood; }, 20.0));
  // Completes the order behind the waiter's back, 3 of 3, while it is already carrying food to the
  // table.
  for (int i = 0; i < 3; ++i) table.firstMats.emplace_back(&s.MakeItem(ResourcesType::FriedEgg, &table.transform()));
  ASSERT_TRUE(s.RunUntil([&] { return waiter.restaurantHelperAction == RestaurantHelperAction::Trashing; }, 20.0));
  EXPECT_TRUE(s.RunUntil([&] { return waiter.Carried() == 0; }, 20.0));
  // Still exactly the three items placed by the test: nothing the waiter carried was added on top.
  EXPECT_EQ(table.firstMats.size(), 3u);
}

TEST(Waiter, gives_up_a_walk_that_never_arrives) {
  WorkerScene s;
  // A table far off the mesh: the walk reads as never arriving.
  game::CustomerPoint& table = s.MakeTable(Vec3(0, 0, 200));
  game::FinishProduct& kitchen = s.MakeOutput(ResourcesType::FriedEgg, 6, Vec3(-3, 0, 0));
  game::Trash& can = s.MakeTrash(Vec3(3, 0, 0));
  // Starts about a metre from the kitchen, so fetching is quick and the long wait falls on the
  // walk to the table.
  Helper& waiter = s.MakeHelper(HelperType::Restaurant, Vec3(-3, 0, 1));
  waiter.FinishedFriedEgg = &kitchen;
  waiter.customerPoints = {&table};
  waiter.trashes = {&can};
  s.Run(1);
  Place(s, table, {ResourcesType::FriedEgg, 2, 0});

  ASSERT_TRUE(s.RunUntil([&] { return waiter.restaurantHelperAction == RestaurantHelperAction::DropFood; }, 20.0));
  // Checks only that the waiter leaves DropFood, with two seconds of slack beyond the timeout. An
  // ASSERT above guards the state, since this wait would succeed at once if the waiter had never
  // entered it.
  EXPECT_TRUE(s.RunUntil([&] { return waiter.restaurantHelperAction != RestaurantHelperAction::DropFood; },
                         Helper::kWalkTimeout + 2.0))
      << "the walk ends after its timeout";
  EXPECT_TRUE(s.RunUntil([&] { return waiter.Carried() == 0; }, 20.0)) << "and the food goes to the trash";
}
