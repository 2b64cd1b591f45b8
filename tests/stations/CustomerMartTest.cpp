/*
 * Plays shoppers through a small market, frame by frame, from the moment the customer control
 * brings one in until it leaves. A shopper takes jars from the honey shelf into its basket, queues
 * at the desk, and is charged once the player stands there. The tests follow it through its status
 * and its ready-to-pay flag, and compare the jars it carries with what the shelf lost and the till
 * gained. An empty shelf makes it wait, and a mart with no active shelf sends it away.
 */
#include <gtest/gtest.h>

#include "customers/MarketScene.h"
#include "stations/CustomerMart.h"
#include "stations/RegisterStationTypes.h"
#include "stations/RegisterShelfTypes.h"
#include "stations/ShelvesControl.h"

using customertest::MarketScene;
using game::CustomerMart;
using game::CustomerMartStatus;
using game::ResourcesType;

namespace {

// The market of the cashier tests with a honey shelf and shoppers instead of visitors.
struct MartScene : MarketScene {
  game::ShelvesControl* shelf = nullptr;
  engine::GameObject* shopperTemplate = nullptr;

  MartScene() {
    game::RegisterStationTypes(engine.types());
    game::RegisterShelfTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    auto& shelfObject = engine.CreateObject("HoneyShelf");
    shelfObject.transform().SetPosition(engine::Vec3(-6.0f, 0.0f, 4.0f));
    shelf = &shelfObject.AddComponent<game::ShelvesControl>();
    shelf->itemType = ResourcesType::Honey;
    shopperTemplate = &engine.CreateTemplate("Shopper");
    auto& walker = shopperTemplate->AddComponent<engine::NavMeshAgent>();
    walker.speed = 8.0f;
    walker.acceleration = 40.0f;
    walker.stoppingDistance = 0.2f;
    shopperTemplate->AddComponent<CustomerMart>();
    // The basket is a child of the shopper template. Its room for 10 is above the 4 jars a shopper
    // may take at most, so it does not limit the purchase.
    engine.CreateObject("Basket", &shopperTemplate->transform()).AddComponent<game::CollectedResources>().capacity = 10;
    auto& door = engine.CreateObject("Door");
    door.transform().SetPosition(engine::Vec3(-10.0f, 0.0f, -18.0f));
    control->DoorTransform = &door;
    // With no visitor template and a limit of one shopper, the shopper a test looks up is the only
    // customer around.
    control->customerObj = nullptr;
    control->martCustomerObj = shopperTemplate;
    control->maxNumOfMartCustomer = 1;
  }

  // Puts jars straight into the shelf's list with no delivery, so it can be called before the
  // shopper comes or while it waits.
  void Stock(int jars) {
    for (int i = 0; i < jars; ++i) shelf->ItemLists.emplace_back(&MakeItem(ResourcesType::Honey));
  }
};

TEST(CustomerMart, a_shopper_takes_from_the_shelf_queues_and_pays_the_shelf_prices_of_what_it_carries) {
  MartScene s;
  s.Stock(10);
  s.Run(1);
  s.control->StartGenCustomer();
  s.Run(1);
  auto* shopper = s.engine.FindComponent<CustomerMart>();
  ASSERT_NE(shopper, nullptr);
  EXPECT_NEAR(shopper->doorPos.z, -18.0f, 1e-4f) << "the door is set before it starts";
  // Stops on the frame the shopper becomes ready; the cap of 1500 frames ends the wait if it never
  // does.
  for (int i = 0; i < 1500 && !shopper->isReadyToPay; ++i) s.Run(1);
  ASSERT_TRUE(shopper->isReadyToPay);
  const int carried = shopper->Carried();
  ASSERT_GE(carried, 1);
  ASSERT_LE(carried, 4);
  EXPECT_EQ(static_cast<int>(s.shelf->ItemLists.size()), 10 - carried);
  s.StandAtDesk(0.1);
  EXPECT_EQ(s.till->targetAmount, s.shelf->price * carried) << "shelf prices, not the desk's";
  // If the two prices were equal, the check on the till could not tell which one was charged.
  EXPECT_NE(s.shelf->price, customertest::kVisitPrice);
  EXPECT_EQ(shopper->customerMartStatus, CustomerMartStatus::Leaving);
  EXPECT_EQ(shopper->Carried(), carried) << "it leaves with its shopping";
  EXPECT_EQ(s.desk->QueueLength(), 0);
  EXPECT_EQ(s.control->currentExistingMartCustomer, 0);
}

TEST(CustomerMart, a_shopper_waits_at_an_empty_shelf_and_buys_when_stock_comes) {
  MartScene s;
  s.Run(1);
  s.control->StartGenCustomer();
  // Long enough for the shopper to walk to the shelf and find it empty before stock arrives.
  s.RunSeconds(8.0);
  auto* shopper = s.engine.FindComponent<CustomerMart>();
  ASSERT_NE(shopper, nullptr);
  EXPECT_EQ(shopper->customerMartStatus, CustomerMartStatus::NoStock);
  s.Stock(5);
  for (int i = 0; i < 1500 && !shopper->isReadyToPay; ++i) s.Run(1);
  EXPECT_TRUE(shopper->isReadyToPay);
}

TEST(CustomerMart, a_mart_without_shelves_sends_its_shopper_home) {
  MartScene s;
  // The shelf is switched off before the first frame, so the shopper finds no shelf at all rather
  // than an empty one.
  s.shelf->gameObject().SetActive(false);
  s.Run(1);
  s.control->StartGenCustomer();
  s.RunSeconds(5.0);
  auto* shopper = s.engine.FindComponent<CustomerMart>();
  ASSERT_NE(shopper, nullptr);
  EXPECT_EQ(shopper->customerMartStatus, CustomerMartStatus::Leaving);
}

}  // namespace
