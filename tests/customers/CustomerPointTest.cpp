/*
 * Runs a customer point through whole sales, both with a queue at a counter and with a group at a
 * table. The queue tests mostly start from a customer placed at the counter with a chosen order,
 * then hand over items one call at a time and read the bubbles, the stack and the money zone. Two
 * tests let the buyer zone fill the line and advance frames until customers have walked and been
 * served. The table tests wait for a seated group, feed it, and follow eating, payment and the
 * release of the table over time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CustomerScene.h"

namespace customertest {
namespace {

using game::CustomerPoint;
using game::CustomerStatus;
using game::CustomerType;
using game::ResourcesType;

// A queue-mode counter whose zone makes no customers, with one customer already standing at
// the counter and the given order shown.
struct ServedCounter {
  // The scene comes first because the pointers in counter and customer refer to objects that live
  // in its engine.
  CustomerScene scene;
  CustomerScene::Counter counter;
  game::Customer* customer = nullptr;

  ServedCounter(ResourcesType first, int firstCap, ResourcesType second, int secondCap) {
    counter = scene.MakeCounter(CustomerType::EggAndChicken);
    // Has to be set before the first frame, or the zone could make a customer of its own and
    // disturb the prepared line.
    counter.zone->maxCustomers = 0;
    scene.Run(1);
    customer = &scene.MakeCustomer(engine::Vec3(0.0f, 0.0f, 1.0f));
    // The walk to the counter is skipped: status, place in the line and current customer are set
    // by hand to what a served customer would have.
    customer->customerStatus = CustomerStatus::Taking;
    CustomerPoint& p = *counter.point;
    p.ReceiveCustomers(*customer, engine::Vec3(0.0f, 0.0f, 20.0f));
    p.currentCustomer = &customer->gameObject();
    p.firstType = first;
    p.firstInputCap = firstCap;
    p.secondType = second;
    p.secondInputCap = secondCap;
    // A single order is passed as None with a count of 0, so the second term of the price below
    // adds nothing. For two eggs and one chicken the price is 2 * 5 + 1 * 7 = 17.
    p.isOnly1Product = second == ResourcesType::None;
    p.totalProductPrice = firstCap * kEggPrice + secondCap * kChickenPrice;
    // Reads the order fields to choose and fill the bubble, so they must be complete before this
    // call.
    p.SetGraphic();
    p.isAvailable = true;
  }
  // Calls the point directly instead of moving the player into its trigger; one call hands over
  // one item at most.
  void HandOnce() { counter.point->PlayerStays(*scene.playerObject); }
  [[nodiscard]] bool Shown(const engine::Handle<engine::GameObject>& bubble) const { return bubble->ActiveSelf(); }
};

TEST(CustomerPointQueue, a_two_kind_order_whose_first_kind_completes_finishes_through_its_second_kind) {
  ServedCounter t(ResourcesType::Egg, 2, ResourcesType::Chicken, 1);
  CustomerPoint& p = *t.counter.point;
  // The last item listed lies on top of the stack. The eggs go first here, and the chicken stays
  // for the third call.
  t.scene.Carry({ResourcesType::Chicken, ResourcesType::Egg, ResourcesType::Egg});
  ASSERT_TRUE(t.Shown(p.DoubleProBubble));

  t.HandOnce();
  // The bubble shows what is still missing, not what was ordered: 2 - 1 = 1.
  EXPECT_EQ(p.DoubleProBubble_Text_1->text, "1");
  t.HandOnce();
  // The eggs are done: what is left becomes a single order of chickens.
  EXPECT_TRUE(p.isOnly1Product);
  // The second kind moves into the first kind's fields, so code that serves a single order needs
  // to look at those alone.
  EXPECT_EQ(p.firstType, ResourcesType::Chicken);
  EXPECT_EQ(p.firstInputCap, 1);
  EXPECT_FALSE(t.Shown(p.DoubleProBubble));
  EXPECT_TRUE(t.Shown(p.SingleProBubble));
  // The scene fills the icon list with icon1 at index 0, which makes icon4 the entry at index 3.
  EXPECT_EQ(p.SingleProBubble_firstSprite->sprite, "icon4");
  EXPECT_EQ(p.SingleProBubbleText->text, "1");
  EXPECT_EQ(t.counter.money->targetAmount, 0) << "not paid before the second kind arrives";

  t.HandOnce();
  EXPECT_EQ(t.customer->customerStatus, CustomerStatus::Done);
  EXPECT_FALSE(p.currentCustomer);
  EXPECT_TRUE(p.customerLine.empty());
  EXPECT_FALSE(p.isAvailable);
  // The full 17 is paid although the order had shrunk to one chicken by then, so the price fixed
  // at the start must survive that change.
  EXPECT_EQ(t.counter.money->targetAmount, 2 * kEggPrice + kChickenPrice);
  EXPECT_EQ(t.scene.stack->Count(), 0);
  // The customer template has no children, so these three are the two eggs and the chicken.
  EXPECT_EQ(t.customer->gameObject().transform().ChildCount(), 3u) << "the customer holds what it bought";
}

TEST(CustomerPointQueue, a_two_kind_order_whose_second_kind_completes_first_shows_the_first_kinds_missing_count) {
  ServedCounter t(ResourcesType::Egg, 3, ResourcesType::Chicken, 1);
  CustomerPoint& p = *t.counter.point;
  t.scene.Carry({ResourcesType::Egg, ResourcesType::Chicken});
  t.HandOnce();  // the chicken on top
  EXPECT_TRUE(p.isOnly1Product);
  EXPECT_EQ(p.firstType, ResourcesType::Egg);
  EXPECT_EQ(p.SingleProBubble_firstSprite->sprite, "icon2");
  // No egg has been given yet, so the count must be the first kind's own three and not be lowered
  // by the chicken's delivery.
  EXPECT_EQ(p.SingleProBubbleText->text, "3");
  t.HandOnce();
  EXPECT_EQ(p.SingleProBubbleText->text, "2");
  EXPECT_EQ(t.customer->customerStatus, CustomerStatus::Taking);
}

TEST(CustomerPointQueue, a_hand_over_takes_the_topmost_fitting_item_and_leaves_the_rest) {
  ServedCounter t(ResourcesType::Egg, 1, ResourcesType::None, 0);
  t.scene.Carry({ResourcesType::Egg, ResourcesType::Milk, ResourcesType::Egg, ResourcesType::Corn});
  t.HandOnce();
  ASSERT_EQ(t.scene.stack->Count(), 3);
  EXPECT_EQ(t.scene.Carried(ResourcesType::Egg), 1);
  // From egg, milk, egg, corn the third item is taken. The corn above it stays on top, and the
  // lower egg remains.
  EXPECT_EQ(t.scene.stack->collectedResources.back()->GetComponent<game::ResourcesItem>()->resourcesType,
            ResourcesType::Corn);
  EXPECT_EQ(t.counter.money->targetAmount, kEggPrice);
}

TEST(CustomerPointQueue, nothing_fitting_leaves_the_point_unchanged) {
  ServedCounter t(ResourcesType::Egg, 2, ResourcesType::None, 0);
  t.scene.Carry({ResourcesType::Milk, ResourcesType::Corn});
  t.HandOnce();
  EXPECT_EQ(t.scene.stack->Count(), 2);
  EXPECT_TRUE(t.counter.point->firstMats.empty());
}

TEST(CustomerPointQueue, the_pause_after_a_hand_over_holds_the_next_one_back) {
  ServedCounter t(ResourcesType::Egg, 3, ResourcesType::None, 0);
  CustomerPoint& p = *t.counter.point;
  p.withInterval = true;
  // The second call follows with no frame in between and is ignored. After 0.14 s, which is seven
  // frames, the pause of 0.1 s is over and a call counts again.
  p.interval = 0.1f;
  t.scene.Carry({ResourcesType::Egg, ResourcesType::Egg});
  t.HandOnce();
  t.HandOnce();
  EXPECT_EQ(p.firstMats.size(), 1u);
  t.scene.RunSeconds(0.14);
  t.HandOnce();
  EXPECT_EQ(p.firstMats.size(), 2u);
}

TEST(CustomerPointQueue, a_worker_is_served_without_the_players_trigger) {
  ServedCounter t(ResourcesType::Egg, 2, ResourcesType::None, 0);
  auto& worker = t.scene.engine.CreateObject("Worker");
  auto& load = worker.AddComponent<game::CollectedResources>();
  // The worker's load is filled directly, so the player's stack plays no part in this delivery.
  load.collectedResources.emplace_back(&t.scene.MakeItem(ResourcesType::Egg));
  EXPECT_TRUE(t.counter.point->CheckIfOrderStillValid(ResourcesType::Egg));
  EXPECT_FALSE(t.counter.point->CheckIfOrderStillValid(ResourcesType::Chicken));
  t.counter.point->CheckResourcesFromWorker(worker);
  EXPECT_EQ(t.counter.point->firstMats.size(), 1u);
  EXPECT_TRUE(load.collectedResources.empty());
}

// Whole queue: customers come from the buyer zone, are called in the order they joined the
// line, and each sale pays its price.
TEST(CustomerPointQueue, customers_are_served_in_the_order_they_joined_the_line) {
  CustomerScene scene(21);
  auto counter = scene.MakeCounter(CustomerType::EggAndChicken);
  // Set before the first frame, so that no customer made by the timer joins the three counted
  // below.
  counter.zone->genInterval = 1000.0f;  // only the customer made when the scene starts
  scene.Run(1);
  counter.zone->SetCustomer();
  counter.zone->SetCustomer();
  ASSERT_EQ(counter.point->customerLine.size(), 3u);
  // A copy is needed because customers leave the point's own line as they are served.
  std::vector<engine::Handle<game::Customer>> joined = counter.point->customerLine;

  std::vector<game::Customer*> served;
  int paid = 0;
  // At 50 frames a second this allows 120 s, so a queue that gets stuck ends in a failed count
  // instead of an endless loop.
  for (int frame = 0; frame < 120 * 50 && served.size() < 3; ++frame) {
    CustomerPoint& p = *counter.point;
    // The stack is empty only before an order's first item, so each price is added to paid once.
    // Five eggs cover the largest order, and without a chicken field nothing but eggs is asked
    // for.
    if (p.isAvailable && scene.stack->Count() == 0) {
      scene.Carry({ResourcesType::Egg, ResourcesType::Egg, ResourcesType::Egg, ResourcesType::Egg,
                   ResourcesType::Egg});
      paid += p.totalProductPrice;
      EXPECT_EQ(p.totalProductPrice, p.firstInputCap * kEggPrice);
    }
    // The point clears its current customer when a sale completes, so the customer must be
    // remembered before the call to know who was served.
    engine::GameObject* before = p.currentCustomer.Get();
    if (p.isAvailable) p.PlayerStays(*scene.playerObject);
    if (before != nullptr && !p.currentCustomer) {
      served.push_back(before->GetComponent<game::Customer>());
      // Give back what was not sold, so each customer starts from a fresh stack.
      scene.stack->collectedResources.clear();
    }
    scene.Run(1);
  }
  ASSERT_EQ(served.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(served[i], joined[i].Get()) << i;
  EXPECT_EQ(counter.money->targetAmount, paid);
}

TEST(CustomerPointQueue, customers_past_the_fifth_place_wait_where_they_entered) {
  CustomerScene scene(4);
  auto counter = scene.MakeCounter(CustomerType::EggAndChicken);
  counter.zone->genInterval = 1000.0f;
  scene.Run(1);
  // With the customer made at the start this gives seven: five places in the line and two
  // customers left over.
  for (int i = 0; i < 6; ++i) counter.zone->SetCustomer();
  // 3 s walking in, up to 1 s until the line control looks, 2.5 s to the place.
  scene.RunSeconds(7.0);
  const auto& line = counter.point->customerLine;
  ASSERT_EQ(line.size(), 7u);
  const engine::Vec3 spot = counter.point->firstQPoint->transform().Position();
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(line[i]->customerStatus, CustomerStatus::LinningUp) << i;
    // Places lie 1.25 apart behind the serving spot. That spot is at z = 1, so the customer with
    // index 4 stands at z = 6.
    const engine::Vec3 place = spot + engine::Vec3(0.0f, 0.0f, 1.25f * static_cast<float>(i));
    EXPECT_LT(glm::distance(line[i]->transform().Position(), place), 1e-3f) << i;
  }
  EXPECT_EQ(line[5]->customerStatus, CustomerStatus::Ready);
  EXPECT_EQ(line[6]->customerStatus, CustomerStatus::Ready);
}

// Table mode: a group of the buyer zone sits down, orders, eats and pays.
struct Table {
  CustomerScene scene{9};
  CustomerScene::Counter counter;
  Table() {
    counter = scene.MakeCounter(CustomerType::KFC);
    scene.Run(1);
  }
  // Until the whole group has sat down and the order is shown.
  void WaitForOrder() {
    // Waits 40 s at most, which is 2000 frames of 0.02 s.
    for (int i = 0; i < 40 * 50 && !counter.point->isAvailable; ++i) scene.Run(1);
    ASSERT_TRUE(counter.point->isAvailable);
  }
};

TEST(CustomerPointTable, a_group_of_one_to_four_sits_down_and_orders_when_the_last_arrives) {
  Table t;
  const std::size_t group = t.counter.zone->customers.size();
  EXPECT_GE(group, 1u);
  EXPECT_LE(group, 4u);
  EXPECT_TRUE(t.counter.point->isTableAssigned);
  // Counts the group members still on their way: it starts at the group's size and must be 0 when
  // the order appears.
  EXPECT_EQ(t.counter.point->numOfCustomers, static_cast<int>(group));
  t.WaitForOrder();
  EXPECT_EQ(t.counter.point->numOfCustomers, 0);
  EXPECT_EQ(t.counter.point->firstType, ResourcesType::KFC_Chicken) << "no cookers: chicken only";
  for (const auto& c : t.counter.zone->customers) EXPECT_EQ(c->customerStatus, CustomerStatus::Taking);
}

TEST(CustomerPointTable, the_table_refuses_the_player_while_the_group_eats) {
  Table t;
  t.WaitForOrder();
  CustomerPoint& p = *t.counter.point;
  // Set by hand so that the refusal is tested alone, without serving a full order first.
  p.isEating = true;
  t.scene.Carry({ResourcesType::KFC_Chicken});
  p.PlayerStays(*t.scene.playerObject);
  EXPECT_EQ(t.scene.stack->Count(), 1);
  EXPECT_TRUE(p.firstMats.empty());
}

TEST(CustomerPointTable, food_is_eaten_newest_first_one_a_second_and_paid_one_interval_after_the_last) {
  Table t;
  t.WaitForOrder();
  CustomerPoint& p = *t.counter.point;
  // Replaces the drawn order with a known one, so that the number of meals and the payment do not
  // depend on the seed.
  p.firstInputCap = 3;
  p.totalProductPrice = 30;
  // One piece more than ordered, to show that the fourth is refused once eating has begun.
  t.scene.Carry({ResourcesType::KFC_Chicken, ResourcesType::KFC_Chicken, ResourcesType::KFC_Chicken,
                 ResourcesType::KFC_Chicken});
  for (int i = 0; i < 3; ++i) p.PlayerStays(*t.scene.playerObject);
  ASSERT_TRUE(p.isEating);
  EXPECT_EQ(t.scene.stack->Count(), 1);
  p.PlayerStays(*t.scene.playerObject);
  EXPECT_EQ(t.scene.stack->Count(), 1) << "nothing more while eating";

  // The copied handles turn empty when their objects are destroyed, which shows the order of
  // eating even though the point changes its own list.
  std::vector<engine::Handle<engine::GameObject>> food = p.PendingToEatFood;
  ASSERT_EQ(food.size(), 3u);
  // The short extra time puts each check just past a full second: the newest piece is gone at 1.02
  // s, the last at 3.02 s, and the money arrives by 4.02 s.
  t.scene.RunSeconds(1.02);
  EXPECT_FALSE(food[2]) << "the newest goes first";
  EXPECT_TRUE(food[1]);
  t.scene.RunSeconds(2.0);
  EXPECT_FALSE(food[0]);
  EXPECT_EQ(t.counter.money->targetAmount, 0);
  t.scene.RunSeconds(1.0);
  EXPECT_EQ(t.counter.money->targetAmount, 30);
  for (const auto& c : t.counter.zone->customers) EXPECT_EQ(c->customerStatus, CustomerStatus::Done);
  t.scene.RunSeconds(2.0);
  EXPECT_TRUE(p.isTableAssigned) << "the table stays taken until its money is collected";
  // Collecting the money starts the release of the table; after another 1.1 s the table is free
  // and the zone has forgotten the group.
  t.counter.money->PlayerStays(*t.scene.playerObject);
  t.scene.RunSeconds(1.1);
  EXPECT_FALSE(p.isTableAssigned);
  EXPECT_TRUE(t.counter.zone->customers.empty());
}

}  // namespace
}  // namespace customertest
