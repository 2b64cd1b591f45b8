/*
 * Serves a line of customers at a selling point and checks goods, orders and payment. Counter
 * builds the point, its money zone and the first order of three chickens, and a test then carries
 * chickens and hands them over one contact at a time. When the order is filled the customer pays
 * and, if money is stacked, the next one steps up, with an order that follows half a second later.
 * That gap matters to the tests, because contacts made during it take nothing.
 */
#include <gtest/gtest.h>

#include "ShelfScene.h"

namespace shelftest {
namespace {

using game::ResourcesType;
using game::SellingPoint;

// Owns the scene and keeps plain pointers to the point and the zone, which live in the scene's
// engine and so last as long as the Counter does.
struct Counter {
  ShelfScene scene;
  SellingPoint* point = nullptr;
  game::MoneyZone* zone = nullptr;

  Counter(bool stackingMoney, int customers) {
    zone = &scene.MakeMoneyZone();
    engine::Engine::BuildScope scope(scene.engine);
    auto& figure = scene.engine.CreateTemplate("Figure");
    // The template has no children, so children found on a customer later are goods handed to it.
    figure.AddComponent<game::Customer>();
    auto& o = scene.engine.CreateObject("SellingPoint");
    point = &o.AddComponent<SellingPoint>();
    point->customer = &figure;
    // Must be set before the first step, when the line of customers is created.
    point->numOfCustomer = customers;
    auto& spot = scene.engine.CreateObject("Front", &o.transform());
    spot.transform().localPosition = engine::Vec3(0.0f, 0.0f, 2.0f);
    point->firstQPoint = &spot;
    point->goodsType = ResourcesType::Chicken;
    point->maxGoods = 3;
    point->isStackingMoney = stackingMoney;
    point->MoneyZone = &zone->gameObject();
    point->firstBubble = &scene.engine.CreateObject("Bubble", &o.transform()).AddComponent<engine::Image>();
    point->productImage = &scene.engine.CreateObject("Picture", &o.transform()).AddComponent<engine::Image>();
    point->RequireNumText = &scene.engine.CreateObject("Count", &o.transform()).AddComponent<engine::WorldText>();
  }
  void Hand(int times) {
    // Time stands still between the contacts. Goods are therefore counted when they are taken,
    // without waiting for a flight.
    for (int i = 0; i < times; ++i) point->PlayerStays(*scene.playerObject);
  }
};

TEST(SellingPoint, a_customer_wanting_three_chickens_takes_three_of_five_and_the_player_keeps_two) {
  Counter t(true, 3);
  t.scene.Run(1);
  ASSERT_EQ(t.point->customers.size(), 3u);
  EXPECT_EQ(t.point->productImage->sprite, "icon4");
  EXPECT_EQ(t.point->RequireNumText->text, "3");
  for (int i = 0; i < 5; ++i) t.scene.Carry({ResourcesType::Chicken});
  // Kept now, because currentCustomer moves to the next in line once this order is filled.
  engine::GameObject* first = t.point->currentCustomer.Get();
  t.Hand(1);
  EXPECT_EQ(t.point->RequireNumText->text, "2");
  // Two of these five contacts finish the order. The other three fall before the next order has
  // come and leave two chickens with the player.
  t.Hand(5);
  EXPECT_EQ(t.scene.stack->Count(), 2);
  EXPECT_EQ(first->transform().ChildCount(), 3u);
  EXPECT_EQ(first->GetComponent<game::Customer>()->customerStatus, game::CustomerStatus::Done);
  EXPECT_EQ(t.point->customerIndex, 1);
  EXPECT_EQ(t.point->currentCustomer.Get(), t.point->customers[1].Get());
  EXPECT_GE(t.zone->targetAmount, 3) << "each served customer pays a random 3 to 9";
  EXPECT_LE(t.zone->targetAmount, 9);

  // The next order comes half a second later from the fixed table.
  t.scene.RunSeconds(0.52);
  EXPECT_EQ(t.point->goodsType, ResourcesType::Chicken);
  EXPECT_EQ(t.point->maxGoods, 10);
  EXPECT_TRUE(t.point->firstMats.empty());
  EXPECT_TRUE(t.point->firstBubble->gameObject().ActiveSelf());
}

TEST(SellingPoint, a_line_stands_behind_the_front_spot_at_the_stand_margin) {
  Counter t(true, 3);
  t.scene.Run(1);
  const engine::Vec3 front = t.point->firstQPoint->transform().Position();
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Vec3 at = t.point->customers[i]->transform().Position();
    // The third customer, for example, stands 2 * 0.75 = 1.5 behind the front spot. One step has
    // run, so they are placed there rather than walking up.
    EXPECT_LT(glm::distance(at, front + engine::Vec3(0.0f, 0.0f, 0.75f * static_cast<float>(i))), 1e-4f) << i;
  }
}

TEST(SellingPoint, without_stacking_money_a_served_customer_throws_a_loose_pile) {
  Counter t(false, 2);
  t.scene.Run(1);
  for (int i = 0; i < 3; ++i) t.scene.Carry({ResourcesType::Chicken});
  t.Hand(3);
  // Loose bills go into the zone's list and leave targetAmount at zero, so the two ways of paying
  // do not add up.
  EXPECT_GE(t.zone->moneys.size(), 10u);
  EXPECT_EQ(t.zone->targetAmount, 0);
  EXPECT_EQ(t.point->customerIndex, 0) << "the next customer is not brought";
}

TEST(SellingPoint, after_its_last_customer_the_point_takes_nothing_more) {
  Counter t(true, 1);
  t.scene.Run(1);
  for (int i = 0; i < 5; ++i) t.scene.Carry({ResourcesType::Chicken});
  t.Hand(3);
  EXPECT_FALSE(t.point->currentCustomer);
  // Longer than the half second before a next order, so an order that wrongly followed the last
  // customer would show when goods are offered again.
  t.scene.RunSeconds(1.0);
  t.Hand(3);
  EXPECT_EQ(t.scene.stack->Count(), 2);
}

TEST(SellingPoint, the_order_table_by_customer_index) {
  // The table starts at index 1, since the first customer's order comes from the point's own
  // fields.
  const std::pair<int, SellingPoint::Order> table[] = {{1, {ResourcesType::Chicken, 10}},
                                                        {2, {ResourcesType::Piggy, 5}},
                                                        {3, {ResourcesType::Piggy, 12}},
                                                        {4, {ResourcesType::Chicken, 20}},
                                                        {5, {ResourcesType::Piggy, 5}}};
  for (const auto& [index, order] : table) {
    EXPECT_EQ(SellingPoint::OrderFor(index).kind, order.kind) << index;
    EXPECT_EQ(SellingPoint::OrderFor(index).count, order.count) << index;
  }
}

}  // namespace
}  // namespace shelftest
