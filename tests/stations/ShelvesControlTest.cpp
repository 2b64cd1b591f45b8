/*
 * Stocks a shelf from the player or a helper and lets shoppers take from it, checking counts,
 * places, bubble and pay. Contacts are direct calls, and time passes only when frames are run.
 * Taking an item closes the shelf until it has landed, and an optional pause can hold it closed
 * for longer. StockAll therefore repeats contact frame by frame, while tests of a single item step
 * to a chosen moment.
 */
#include <gtest/gtest.h>

#include "ShelfScene.h"

namespace shelftest {
namespace {

using game::ResourcesType;

// Stocks from the player until nothing more moves.
void StockAll(ShelfScene& scene, game::ShelvesControl& shelf) {
  // Eight flights of 18 steps need 144, so 400 steps fill an empty shelf with time to spare.
  // Contacts made during a flight are simply refused.
  for (int i = 0; i < 400; ++i) {
    shelf.PlayerStays(*scene.playerObject);
    scene.Run(1);
  }
}

TEST(ShelvesControl, a_full_shelf_refuses_more_until_a_shopper_takes_one) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Coke);
  scene.Run(1);
  // Two more than the shelf holds, so the player's remainder shows where stocking stopped.
  for (int i = 0; i < 10; ++i) scene.Carry({ResourcesType::Coke});
  StockAll(scene, shelf);
  EXPECT_EQ(shelf.ItemLists.size(), 8u);
  EXPECT_TRUE(shelf.isFull());
  EXPECT_EQ(scene.stack->Count(), 2);

  engine::GameObject& shopper = scene.MakeShopper();
  EXPECT_TRUE(shelf.GetByCustomer(shopper));
  EXPECT_EQ(shopper.GetComponentInChildren<game::CollectedResources>()->Count(), 1);
  EXPECT_FALSE(shelf.isFull());
  // One place is free, so one coke of the remaining two goes over and the shelf is full again.
  StockAll(scene, shelf);
  EXPECT_EQ(shelf.ItemLists.size(), 8u);
  EXPECT_EQ(scene.stack->Count(), 1);
}

TEST(ShelvesControl, stocking_takes_only_the_shelfs_kind_from_the_top_down_and_lands_on_the_slot) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Coke);
  scene.Run(1);
  scene.Carry({ResourcesType::Coke, ResourcesType::Milk});
  scene.RunSeconds(1.0);  // the pick-up flights land (and buzz) first
  scene.haptics->Clear();
  shelf.PlayerStays(*scene.playerObject);
  ASSERT_EQ(shelf.ItemLists.size(), 1u);
  // The coke came from under the milk: an item of another kind on top does not block the one
  // below.
  EXPECT_EQ(scene.TopKind(), ResourcesType::Milk);
  EXPECT_TRUE(shelf.isCollecting);
  EXPECT_FALSE(shelf.Bubble->gameObject().ActiveSelf());
  shelf.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.stack->Count(), 1) << "the milk stays with the player";
  // Two legs of 2.5 / 15 s each.
  scene.RunSeconds(0.36);
  EXPECT_FALSE(shelf.isCollecting);
  // Item and slot are both measured from the shelf, which makes their local positions comparable.
  const engine::Vec3 landed = shelf.ItemLists[0]->transform().localPosition;
  EXPECT_LT(glm::distance(landed, shelf.PositionLists[0]->transform().localPosition), 1e-4f);
  EXPECT_EQ(scene.haptics->Played().size(), 1u);
}

TEST(ShelvesControl, an_emptied_shelf_shows_its_bubble_and_refuses_shoppers) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Coke);
  scene.Run(1);
  scene.Carry({ResourcesType::Coke});
  StockAll(scene, shelf);
  engine::GameObject& shopper = scene.MakeShopper();
  EXPECT_TRUE(shelf.GetByCustomer(shopper));
  EXPECT_TRUE(shelf.Bubble->gameObject().ActiveSelf());
  // Nothing is left, so the student is told no instead of getting an item that does not exist.
  EXPECT_FALSE(shelf.GetByStudent(shopper));
}

TEST(ShelvesControl, a_helper_unloads_its_top_item_whatever_the_kind) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Coke);
  scene.Run(1);
  engine::GameObject& helper = scene.MakeShopper();
  auto* load = helper.GetComponentInChildren<game::CollectedResources>();
  // Added to the list directly, so the load has no pick-up flight of its own to wait for.
  load->collectedResources.emplace_back(&scene.MakeItem(ResourcesType::Milk));
  EXPECT_TRUE(shelf.ReceiveFromHelper(helper));
  EXPECT_EQ(shelf.ItemLists.size(), 1u);
  EXPECT_FALSE(shelf.ReceiveFromHelper(helper)) << "closed while the item flies";
  // Twenty steps, two more than the flight needs.
  scene.RunSeconds(0.4);
  // This differs from the receiver, which answers no to an empty helper.
  EXPECT_TRUE(shelf.ReceiveFromHelper(helper)) << "an empty helper is answered yes";
}

TEST(ShelvesControl, a_student_paying_adds_the_price_to_the_money_zone) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Milk);
  game::MoneyZone& zone = scene.MakeMoneyZone();
  shelf.moneyZone = &zone;
  scene.Run(1);
  shelf.AddMoney();
  EXPECT_EQ(zone.targetAmount, 10);
}

TEST(ShelvesControl, a_shelf_keeps_the_price_its_content_gives_it) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Candle);
  // Set before the first step, so that start-up has the chance to overwrite it and the test shows
  // that it does not.
  shelf.price = 14;
  game::MoneyZone& zone = scene.MakeMoneyZone();
  shelf.moneyZone = &zone;
  scene.Run(1);
  shelf.AddMoney();
  EXPECT_EQ(shelf.price, 14);
  EXPECT_EQ(zone.targetAmount, 14);
}

TEST(ShelvesControl, the_pause_after_an_item_holds_back_the_next) {
  ShelfScene scene;
  game::ShelvesControl& shelf = scene.MakeShelf(ResourcesType::Coke);
  shelf.withInterval = true;
  shelf.interval = 0.5f;
  scene.Run(1);
  scene.Carry({ResourcesType::Coke, ResourcesType::Coke});
  shelf.PlayerStays(*scene.playerObject);
  // Nineteen steps: the flight ended at 18, but the 0.5 s pause has not.
  scene.RunSeconds(0.38);  // landed, still paused
  EXPECT_FALSE(shelf.isCollecting);
  shelf.PlayerStays(*scene.playerObject);
  EXPECT_EQ(shelf.ItemLists.size(), 1u);
  // Brings the total to 0.54 s. The pause runs from the take, not from the landing, or it would
  // last until 0.86 s and the next contact would be refused.
  scene.RunSeconds(0.16);
  shelf.PlayerStays(*scene.playerObject);
  EXPECT_EQ(shelf.ItemLists.size(), 2u);
}

}  // namespace
}  // namespace shelftest
