/*
 * Exercises a money zone from sale to payout: sales raise its value and lay down bills, and a stay
 * by the player moves the value to the money counter and sends the bills flying. The scene tests
 * create and set up a zone, run a frame, then call the zone directly instead of going through
 * physics. The value (targetAmount) and the bills (moneys) are checked apart because they diverge:
 * large piles, a passed capacity and the int limit all cut the bills but not the money owed. The
 * layout tests check where bills land, and the hook tests which bound calls a collection makes.
 */
#include <gtest/gtest.h>

#include "CustomerScene.h"

namespace customertest {
namespace {

using game::MoneyZone;

// Bills already in the zone, the sale, and the bills that sale adds.
struct BillCase {
  int lying;
  int sale;
  int added;
};

class MoneyZoneBills : public ::testing::TestWithParam<BillCase> {};

TEST_P(MoneyZoneBills, a_sale_adds_fewer_bills_the_larger_the_pile_but_always_its_whole_value) {
  const BillCase c = GetParam();
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  // A capacity far above every value in the table keeps the capacity rule out of the bill counts.
  zone.capacity = 100000;
  scene.Run(1);
  // Each sale of 1 adds one bill until ten lie there; then the divisor becomes 2 and 1 / 2 rounds
  // down to no bill. A row can therefore not set up more than ten bills this way.
  for (int i = 0; i < c.lying; ++i) zone.AddMoney(1, false);
  ASSERT_EQ(static_cast<int>(zone.moneys.size()), std::min(c.lying, 10))
      << "sales of one stop making bills once ten lie in the zone";
  const int before = static_cast<int>(zone.moneys.size());
  const int valueBefore = zone.targetAmount;
  zone.AddMoney(c.sale, false);
  EXPECT_EQ(static_cast<int>(zone.moneys.size()) - before, c.added);
  EXPECT_EQ(zone.targetAmount - valueBefore, c.sale);
  // Both counters have to move together, whatever number of bills the sale made.
  EXPECT_EQ(zone.numOfMoney, zone.targetAmount);
}

// The added bills are the sale divided by the divisor for the pile, rounded down. An empty zone
// divides by 1, so 7 gives 7; ten bills divide by 2, so 1 gives 0, 7 gives 3 and 40 gives 20.
INSTANTIATE_TEST_SUITE_P(Divisors, MoneyZoneBills,
                         ::testing::Values(BillCase{0, 7, 7}, BillCase{10, 1, 0}, BillCase{10, 7, 3},
                                           BillCase{10, 40, 20}),
                         [](const ::testing::TestParamInfo<BillCase>& row) {
                           // The test name is made from the pile and the sale only, so two rows
                           // sharing both would clash; GoogleTest needs unique names.
                           return "lying" + std::to_string(row.param.lying) + "_sale" + std::to_string(row.param.sale);
                         });

TEST(MoneyZoneBillDivisor, follows_the_pile_size_thresholds) {
  // Pairs sit on both sides of each threshold, such as 9 and 10 or 199 and 200, so a comparison
  // that is off by one fails here.
  const std::pair<int, int> table[] = {{0, 1},   {9, 1},   {10, 2},  {19, 2},   {20, 4},  {39, 4},
                                       {40, 6},  {59, 6},  {60, 8},  {99, 8},   {100, 10}, {199, 10},
                                       {200, 20}, {5000, 20}};
  for (const auto& [lying, divisor] : table) EXPECT_EQ(MoneyZone::BillDivisor(lying), divisor) << lying;
}

TEST(MoneyZone, a_sale_of_zero_adds_a_random_three_to_nine) {
  // The amount is random, so forty seeds are tried, each in a fresh scene. Only the bounds are
  // checked, not that every amount from 3 to 9 turns up.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    CustomerScene scene(seed);
    MoneyZone& zone = scene.MakeMoneyZone();
    scene.Run(1);
    zone.AddMoney(0, true);
    EXPECT_GE(zone.targetAmount, 3);
    EXPECT_LE(zone.targetAmount, 9);
  }
}

TEST(MoneyZone, collection_pays_the_whole_value_once_and_the_bills_fly_to_the_player_and_vanish) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  scene.Run(1);
  const int start = scene.money->currentMoney;
  zone.AddMoney(7, true);
  zone.AddMoney(30, true);
  ASSERT_EQ(zone.targetAmount, 37);
  // Counted before the collection, because PlayerStays empties moneys and hands the bills over to
  // FlyingMoneys.
  const std::size_t bills = zone.moneys.size();
  ASSERT_GT(bills, 0u);

  zone.PlayerStays(*scene.playerObject);
  // The money is paid at once, before any frame has moved a bill; the flight is only for show.
  EXPECT_EQ(scene.money->currentMoney, start + 37);
  EXPECT_EQ(zone.targetAmount, 0);
  EXPECT_EQ(zone.numOfMoney, 0);
  EXPECT_TRUE(zone.moneys.empty());
  EXPECT_EQ(zone.FlyingMoneys.size(), bills);
  // One haptic for the whole collection, not one per sale or per bill.
  EXPECT_EQ(scene.haptics->Played().size(), 1u);

  // Standing on the emptied zone pays nothing more.
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, start + 37);

  scene.RunSeconds(3.0);
  EXPECT_TRUE(zone.FlyingMoneys.empty());
  // The child count also catches a bill that left FlyingMoneys but still exists under the zone.
  EXPECT_EQ(zone.gameObject().transform().ChildCount(), 0u) << "every bill is destroyed on arrival";
}

TEST(MoneyZone, past_capacity_sales_make_no_bills_but_collection_pays_everything) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  scene.Run(1);
  // 50 is within the capacity of 60, so this sale lays bills; the next one brings the value to 70
  // and adds value only.
  zone.AddMoney(50, false);
  const std::size_t bills = zone.moneys.size();
  zone.AddMoney(20, false);
  EXPECT_EQ(zone.moneys.size(), bills) << "value 70 is past capacity 60";
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, 70);
}

TEST(MoneyZone, a_value_near_the_int_limit_holds_at_the_limit_makes_no_bills_and_pays_the_limit) {
  constexpr int kMost = 2147483647;
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  scene.Run(1);
  zone.AddMoney(kMost - 5, false);
  // The plain sum would be 95 over the int limit, so the zone has to stop at the limit instead of
  // wrapping to a negative value.
  zone.AddMoney(100, false);
  EXPECT_EQ(zone.targetAmount, kMost);
  EXPECT_EQ(zone.numOfMoney, kMost);
  EXPECT_TRUE(zone.moneys.empty()) << "the value is past capacity from the first sale";
  // With 10 already on the counter, paying out the limit would overflow too, so the counter must
  // stop at the same limit.
  scene.money->currentMoney = 10;
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, kMost);
}

TEST(MoneyZone, only_the_player_collects) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  scene.Run(1);
  zone.AddMoney(10, false);
  auto& other = scene.engine.CreateObject("Worker");
  zone.PlayerStays(other);
  EXPECT_EQ(zone.targetAmount, 10);
}

TEST(MoneyZone, an_in_game_zone_and_a_show_money_pile_are_not_collected_by_walking_on) {
  CustomerScene scene;
  MoneyZone& inGame = scene.MakeMoneyZone();
  inGame.InGame = true;
  MoneyZone& pile = scene.MakeMoneyZone(engine::Vec3(10.0f, 0.0f, 0.0f));
  scene.Run(1);
  inGame.AddMoney(10, false);
  pile.ShowMoney();
  EXPECT_GE(pile.moneys.size(), 10u);
  // The size of a show pile is tested only as a range, 10 to 19 bills.
  EXPECT_LT(pile.moneys.size(), 20u);
  inGame.PlayerStays(*scene.playerObject);
  pile.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, 0);
  EXPECT_EQ(inGame.targetAmount, 10);
}

TEST(MoneyZone, a_full_zone_drops_sales_until_a_collection_clears_it) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  auto& sign = scene.engine.CreateObject("Max");
  // Hidden first, so that finding it active later proves that Full() showed it.
  sign.SetActive(false);
  zone.MaxWord = &sign;
  scene.Run(1);
  zone.AddMoney(5, false);
  zone.Full();
  EXPECT_TRUE(sign.ActiveSelf());
  zone.AddMoney(100, false);
  // The sale of 100 is dropped outright, not kept for later: the collection below pays 5, not 105.
  EXPECT_EQ(zone.targetAmount, 5);
  zone.PlayerStays(*scene.playerObject);
  EXPECT_FALSE(zone.isMax);
  EXPECT_FALSE(sign.ActiveSelf());
  EXPECT_EQ(scene.money->currentMoney, 5);
}

TEST(MoneyZone, delayed_bills_appear_one_after_another_and_undelayed_ones_at_once) {
  CustomerScene scene;
  MoneyZone& delayed = scene.MakeMoneyZone();
  MoneyZone& instant = scene.MakeMoneyZone(engine::Vec3(10.0f, 0.0f, 0.0f));
  scene.Run(1);
  delayed.AddMoney(4, true);
  instant.AddMoney(4, false);
  // Counts active bills only. Delayed bills are in moneys from the moment of the sale but stay
  // inactive until their turn, so the size of moneys would not show the delay.
  auto shown = [](const MoneyZone& z) {
    int n = 0;
    for (const auto& b : z.moneys) n += b->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(instant), 4);
  EXPECT_EQ(shown(delayed), 1) << "the first bill has no delay";
  scene.RunSeconds(0.2);
  EXPECT_EQ(shown(delayed), 4);
}

// Layouts: where the n-th bill lands relative to the zone.
TEST(MoneyZoneLayout, the_twenty_sixth_bill_of_an_accumulating_zone_starts_a_layer_above_the_first) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone(engine::Vec3(1.0f, 0.0f, 2.0f));
  zone.isAccumalate = true;
  zone.capacity = 1000;
  scene.Run(1);
  zone.AddMoney(25, false);  // into an empty zone: one bill per unit
  ASSERT_EQ(zone.moneys.size(), 25u);
  const engine::Vec3 first = zone.moneys.front()->transform().Position();
  EXPECT_NEAR(first.x, 1.0f, 1e-4f);
  EXPECT_NEAR(first.z, 2.0f, 1e-4f);
  // With 25 bills lying, place 0 of the next sale is the 26th bill: same x and z as the first, one
  // ver_margin higher.
  const engine::Vec3 next = zone.GetPosition(0);
  EXPECT_NEAR(next.x, first.x, 1e-4f);
  EXPECT_NEAR(next.z, first.z, 1e-4f);
  EXPECT_NEAR(next.y, first.y + zone.ver_margin, 1e-4f);
  const engine::Vec3 fifth = zone.moneys[4]->transform().Position();
  // A layer is a grid of 5 by 5. Bills run along -z first, so the fifth is four steps from the
  // first, and the sixth starts a new row one step along -x.
  EXPECT_NEAR(fifth.z, 2.0f - 4.0f * zone.hor_margin, 1e-4f);
  const engine::Vec3 sixth = zone.moneys[5]->transform().Position();
  EXPECT_NEAR(sixth.x, 1.0f - zone.hor_margin, 1e-4f);
}

TEST(MoneyZoneLayout, table_and_plain_zones_stack_bills_upward_by_order) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone(engine::Vec3(0.0f, 1.0f, 0.0f));
  scene.Run(1);
  EXPECT_NEAR(zone.GetPosition(4).y, 1.0f + 4 * 0.25f, 1e-5f);
  zone.isKFCTable = true;
  EXPECT_NEAR(zone.GetPosition(4).y, 1.0f + 4 * 0.08f, 1e-5f);
  // isKFCTable is still set here, so this also fixes the precedence: the step of 0.2 wins over
  // 0.08, giving 1.8 instead of 1.32.
  zone.isInCreative = true;
  EXPECT_NEAR(zone.GetPosition(4).y, 1.0f + 4 * 0.2f, 1e-5f);
}

TEST(MoneyZoneLayout, cashier_bills_of_one_sale_share_the_place_given_by_the_value) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  zone.isCashier = true;
  scene.Run(1);
  zone.AddMoney(3, false);
  ASSERT_EQ(zone.moneys.size(), 3u);
  const engine::Vec3 a = zone.moneys[0]->transform().Position();
  const engine::Vec3 c = zone.moneys[2]->transform().Position();
  EXPECT_NEAR(glm::distance(a, c), 0.0f, 1e-5f);
  // The height follows the value after the sale, not the order of the bill, which is why all three
  // bills lie at index 2.
  EXPECT_NEAR(a.y, 2 * zone.ver_margin, 1e-5f) << "value 3: height index 2";
}

TEST(MoneyZone, collected_bills_go_onto_the_back_stack_when_asked) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  zone.isAddtoBack = true;
  zone.backResources = scene.stack;
  scene.Run(1);
  zone.AddMoney(3, false);
  zone.PlayerStays(*scene.playerObject);
  scene.RunSeconds(3.0);
  EXPECT_EQ(scene.stack->Count(), 3);
}

}  // namespace
}  // namespace customertest

namespace customertest {
namespace {

TEST(MoneyZoneCollectedHook, each_collection_makes_the_bound_calls_once_and_an_empty_zone_makes_none) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  MoneyZone& other = scene.MakeMoneyZone(engine::Vec3(10.0f, 0.0f, 0.0f));
  scene.Run(1);
  // The other zone's Add1dollar puts one on the counter: a call that can be counted.
  zone.AddCollectedCall(other.gameObject(), "MoneyZone", "Add1dollar");
  // A repeated binding is ignored; if it were kept, the collection below would put 12 on the
  // counter instead of 11.
  zone.AddCollectedCall(other.gameObject(), "MoneyZone", "Add1dollar");
  ASSERT_EQ(zone.onCollected.size(), 1u) << "the same call is added once";
  zone.AddMoney(10, false);
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, 11);
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, 11) << "nothing collected, nothing told";
  zone.AddMoney(4, false);
  zone.PlayerStays(*scene.playerObject);
  // 11 from before, 4 collected and 1 from the bound call: the binding survives a collection and
  // runs again.
  EXPECT_EQ(scene.money->currentMoney, 16);
}

TEST(MoneyZoneCollectedHook, a_call_that_reaches_nothing_is_reported_and_the_money_is_still_paid) {
  CustomerScene scene;
  MoneyZone& zone = scene.MakeMoneyZone();
  engine::GameObject& gone = scene.engine.CreateObject("Gone");
  scene.Run(1);
  // Binding an unknown operation is accepted here; the failure shows up only when the collection
  // makes the call.
  zone.AddCollectedCall(gone, "", "NoSuchOperation");
  zone.AddMoney(6, false);
  zone.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.money->currentMoney, 6);
  const auto texts = scene.engine.diagnostics().Texts(engine::DiagnosticCategory::Scheduling);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("NoSuchOperation"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("MoneyZone"), std::string::npos) << texts[0];
}

}  // namespace
}  // namespace customertest
