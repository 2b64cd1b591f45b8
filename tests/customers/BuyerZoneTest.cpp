/*
 * Checks how a buyer zone creates customers and sends them on, with the zone's interval, maximum
 * and points set so that one rule shows at a time. Queue zones add customers to the shorter of
 * their lines, up to a maximum; table zones seat one group and hold back others while the table is
 * assigned. The last tests follow a single customer from walking in to being ready, and from
 * leaving to removal.
 */
#include <gtest/gtest.h>

#include "CustomerScene.h"
#include "presentation/AppearScript.h"

namespace customertest {
namespace {

using game::CustomerType;

TEST(BuyerZone, a_queue_zone_keeps_at_most_its_maximum_of_uncalled_customers) {
  CustomerScene scene;
  auto counter = scene.MakeCounter(CustomerType::EggAndChicken);
  counter.zone->customerPoints_A = nullptr;  // no point ever calls anyone
  // At one customer each 0.2 s, 10 s would allow about 50, so the count of 10 comes from the
  // maximum.
  counter.zone->genInterval = 0.2f;
  scene.RunSeconds(10.0);
  EXPECT_EQ(counter.zone->customers.size(), 10u);
}

TEST(BuyerZone, a_new_customer_joins_the_shorter_line_and_ties_are_shared_at_random) {
  CustomerScene scene;
  auto counter = scene.MakeCounter(CustomerType::EggAndChicken, true);
  // So long an interval leaves only the customer of the first frame; after that the lines change
  // just by what the test does.
  counter.zone->genInterval = 1000.0f;
  scene.Run(1);  // the first customer
  game::CustomerPoint& a = *counter.point;
  game::CustomerPoint& b = *counter.second;
  ASSERT_EQ(a.customerLine.size() + b.customerLine.size(), 1u);
  // Fill the lines unevenly: the shorter one always gets the next.
  for (int i = 0; i < 3; ++i) a.customerLine.emplace_back(&scene.MakeCustomer(engine::Vec3(0.0f)));
  // Line a now holds 3 or 4 customers and line b 0 or 1, depending on where the first one went, so
  // b is the shorter in either case.
  const std::size_t bBefore = b.customerLine.size();
  counter.zone->SetCustomer();
  EXPECT_EQ(b.customerLine.size(), bBefore + 1);

  int toA = 0;
  int toB = 0;
  for (int i = 0; i < 40; ++i) {
    a.customerLine.resize(2);
    b.customerLine.resize(2);
    game::CustomerPoint* chosen = counter.zone->GetCustomerPoint();
    (chosen == &a ? toA : toB) += 1;
  }
  // A loose bound on 40 fair draws: 20 are expected for a line, and 5 or fewer come up less than
  // once in a million.
  EXPECT_GT(toA, 5);
  EXPECT_GT(toB, 5);
}

TEST(BuyerZone, a_table_zone_sends_one_group_and_no_other_while_the_table_is_assigned) {
  // The group size varies from 1 to 4, so several seeds are tried. At an interval of 0.5 s, the 10
  // s give about 20 chances for a wrong second group.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    CustomerScene scene(seed);
    auto counter = scene.MakeCounter(CustomerType::KFC);
    counter.zone->genInterval = 0.5f;
    scene.Run(1);
    const std::size_t group = counter.zone->customers.size();
    EXPECT_GE(group, 1u);
    EXPECT_LE(group, 4u);
    scene.RunSeconds(10.0);
    EXPECT_EQ(counter.zone->customers.size(), group) << seed;
  }
}

// A kitchen bought from a buy zone pops in; its diners' table zone comes on with it.
TEST(BuyerZone, a_table_zone_in_an_area_that_pops_in_seats_its_first_group_round_the_table_at_full_size) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    CustomerScene scene(seed);
    CustomerScene::Counter counter;
    engine::GameObject* area = nullptr;
    {
      // One build: the zone starts in its place under the area, as the level loads it.
      engine::Engine::BuildScope scope(scene.engine);
      counter = scene.MakeCounter(CustomerType::KFC);
      area = &scene.engine.CreateObject("Kitchen");
      area->transform().SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
      area->AddComponent<game::AppearScript>();
      area->SetActive(false);
      counter.zone->transform().SetParent(&area->transform(), false);
      counter.zone->transform().localPosition = engine::Vec3(0.0f, 0.0f, 6.0f);
    }
    scene.Run(1);
    area->SetActive(true);
    scene.Run(1);
    EXPECT_TRUE(counter.zone->customers.empty()) << "nobody comes while the kitchen is still growing";
    scene.RunSeconds(0.6);
    ASSERT_FALSE(area->GetComponent<game::AppearScript>()->IsAppearing());
    ASSERT_FALSE(counter.zone->customers.empty()) << "the first group comes once it stands";
    scene.RunSeconds(20.0);
    const engine::Vec3 seat = counter.point->firstQPoint->transform().Position();
    // The zone stands at z = 6 in the area and the table's point one further, at 7. A point still
    // scaled down by the growing area would fall short of that, and the distances measured below
    // would mean nothing.
    ASSERT_NEAR(seat.z, 7.0f, 1e-4f);
    for (const auto& c : counter.zone->customers) {
      const engine::Vec3 at = c->transform().Position();
      EXPECT_LT(glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(seat.x, seat.z)), 1.5f)
          << "seed " << seed << ": a diner sits at " << at.x << ", " << at.z;
    }
  }
}

TEST(BuyerZone, new_customers_walk_in_and_become_ready_after_three_seconds) {
  CustomerScene scene;
  auto counter = scene.MakeCounter(CustomerType::PigAndMilk);
  counter.zone->customerPoints_A = nullptr;
  counter.zone->genInterval = 1000.0f;
  scene.Run(1);
  ASSERT_EQ(counter.zone->customers.size(), 1u);
  game::Customer& c = *counter.zone->customers.front();
  EXPECT_EQ(c.customerType, CustomerType::PigAndMilk);
  EXPECT_EQ(c.customerStatus, game::CustomerStatus::Entering);
  scene.RunSeconds(2.9);
  EXPECT_EQ(c.customerStatus, game::CustomerStatus::Entering);
  scene.RunSeconds(0.2);
  EXPECT_EQ(c.customerStatus, game::CustomerStatus::Ready);
}

TEST(BuyerZone, a_leaving_queue_customer_walks_back_to_its_door_and_is_removed) {
  CustomerScene scene;
  auto counter = scene.MakeCounter(CustomerType::EggAndChicken);
  counter.zone->maxCustomers = 0;
  scene.Run(1);
  game::Customer& c = scene.MakeCustomer(engine::Vec3(0.0f));
  c.customerType = CustomerType::EggAndChicken;
  c.doorPos = engine::Vec3(0.0f, 0.0f, 4.0f);
  // c refers to a component that goes with its object, so after the long run only the handle may
  // be asked whether the customer still exists.
  engine::Handle<engine::GameObject> object(&c.gameObject());
  c.Leave();
  scene.RunSeconds(2.1);
  EXPECT_GT(object->transform().Position().z, 4.0f) << "past the door, walking away";
  scene.RunSeconds(60.0);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace customertest
