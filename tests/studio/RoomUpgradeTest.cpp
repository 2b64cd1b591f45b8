// Room upgrade pads and the students' errands: a pad sells the next level for its price and
// saves it, a student never takes a drink from a shelf that is not a coke shelf, and the
// coke pile fills itself again.
#include <gtest/gtest.h>

#include "stations/BulkResources.h"
#include "stations/FinishProduct.h"
#include "stations/ShelvesControl.h"
#include "studio/RoomPrice.h"
#include "studio/RoomUpgradePad.h"
#include "studio/StudioScene.h"

namespace {

using game::DanceType;
using game::StudentStatus;
using studiotest::StudioScene;

// The pad is driven by direct calls, so the player never has to walk there. The upgrade costs 80
// at a base price of 10, which leaves 20 of the 100 coins, too little for the second level.
TEST(RoomUpgradePad, SellsTheNextLevelForItsPriceAndSavesIt) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(0.0f, 0.0f, 4.0f), 2);
  game::RoomUpgradePad* pad = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    pad = &s.engine.CreateObject("Pad").AddComponent<game::RoomUpgradePad>();
    pad->room = &room;
  }
  s.Run(1);
  s.money->AddMoney(100);
  pad->PlayerEntered(*s.playerObject);
  s.RunSeconds(3.0);
  EXPECT_EQ(room.roomLevel, 0) << "the run takes its pay time";
  // This makes 3.6 s on the pad in total, so the sale has to fall between 3.0 and 3.6 s.
  s.RunSeconds(0.6);
  EXPECT_EQ(room.roomLevel, 1);
  EXPECT_EQ(s.money->currentMoney, 100 - game::RoomUpgradeCost(10, 0));
  // The default of 0 is what an unsaved level would read as, so a 1 proves that the sale was
  // written to the store.
  EXPECT_EQ(s.engine.store().GetInt(s.store->room_1, 0), 1);
  EXPECT_EQ(room.price, game::RoomPriceAt(10, 1));
  // The next level costs more than is left: nothing more is taken.
  s.RunSeconds(5.0);
  // The player never left the pad, and 5 s is longer than a whole pay run, so a second sale would
  // have happened by now if the money allowed it.
  EXPECT_EQ(room.roomLevel, 1);
  EXPECT_EQ(s.money->currentMoney, 20);
}

TEST(RoomUpgradePad, WalkingOffMidRunTakesNothing) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(0.0f, 0.0f, 4.0f), 2);
  game::RoomUpgradePad* pad = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    pad = &s.engine.CreateObject("Pad").AddComponent<game::RoomUpgradePad>();
    pad->room = &room;
  }
  s.Run(1);
  s.money->AddMoney(100);
  pad->PlayerEntered(*s.playerObject);
  s.RunSeconds(2.0);
  pad->PlayerLeft(*s.playerObject);
  // Together with the first 2 s this is well past the 3.6 s in which a sale completes, so a run
  // that kept counting after the player left would be caught.
  s.RunSeconds(4.0);
  EXPECT_EQ(room.roomLevel, 0);
  EXPECT_EQ(s.money->currentMoney, 100);
}

// What a student does after dancing depends on the random draw, so twelve seeds are tried, each in
// a fresh scene. The egg shelf has the same component type as a coke shelf, and only itemType
// tells them apart.
TEST(Student, NeverTakesADrinkWhenTheLevelHasNoCokeShelf) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    StudioScene s(4, seed);
    game::ShelvesControl* eggShelf = nullptr;
    {
      engine::Engine::BuildScope scope(s.engine);
      eggShelf = &s.engine.CreateObject("EggShelf").AddComponent<game::ShelvesControl>();
      eggShelf->itemType = game::ResourcesType::Egg;
    }
    s.Run(1);
    game::Student& student = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, -4.0f));
    student.FinishDacing(engine::Vec3(0.0f));
    // No frame runs after FinishDacing, so this reads the choice made within that call.
    EXPECT_NE(student.studentStatus, StudentStatus::DrinkCoke) << "seed " << seed;
    EXPECT_NE(student.studentStatus, StudentStatus::EatEgg) << "seed " << seed << ": there is no table either";
  }
}

// Looks for a seed whose draw sends the student for a drink, then follows that one trip to its
// end. The return after the checks ends the test as passed, and FAIL is reached only when all
// thirty seeds chose something else.
TEST(Student, BuysADrinkFromAStockedCokeShelfAndPaysIt) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    StudioScene s(4, seed);
    game::ShelvesControl* coke = nullptr;
    {
      engine::Engine::BuildScope scope(s.engine);
      auto& o = s.engine.CreateObject("CokeShelf");
      o.transform().SetPosition(engine::Vec3(5.0f, 0.0f, 5.0f));
      coke = &o.AddComponent<game::ShelvesControl>();
      coke->itemType = game::ResourcesType::Coke;
      coke->moneyZone = &s.engine.CreateObject("CokeMoney").AddComponent<game::MoneyZone>();
      s.gameManager->cokeMachines.emplace_back(coke);
    }
    s.Run(1);
    // Exactly one can is stocked, so an empty list at the end shows that the student took it.
    coke->ItemLists.emplace_back(&s.MakeItem(game::ResourcesType::Coke, &coke->transform()));
    game::Student& student = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, -4.0f));
    student.FinishDacing(engine::Vec3(0.0f));
    if (student.studentStatus != StudentStatus::DrinkCoke) continue;
    ASSERT_TRUE(s.RunUntil([&] { return student.studentStatus == StudentStatus::Leaving; }, 20.0));
    // The 8 is the CokePrice that StudioScene puts in the game data, so the two must change
    // together.
    EXPECT_EQ(coke->moneyZone->targetAmount, 8);
    EXPECT_TRUE(coke->ItemLists.empty());
    return;
  }
  FAIL() << "no seed sent a student for a drink";
}

TEST(BulkResources, FillsThePileBackUpOnItsTimer) {
  StudioScene s;
  game::FinishProduct* pile = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    auto& o = s.engine.CreateObject("CokePile");
    pile = &o.AddComponent<game::FinishProduct>();
    auto& bulk = o.AddComponent<game::BulkResources>();
    bulk.outputType = game::ResourcesType::Coke;
    bulk.finishProduct = pile;
    bulk.amount = 4;
    bulk.refillInterval = 5.0f;
    auto& can = s.engine.CreateTemplate("Coke");
    // The template's kind has to agree with outputType above, as the copies made from it are what
    // the pile holds.
    can.AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Coke;
    bulk.OutputObject = &can;
  }
  s.Run(1);
  ASSERT_EQ(pile->currentLoad, 4);
  // A call may hand over nothing, so only successful ones count, and the loop goes on until two
  // cans are gone. A frame runs between tries.
  for (int taken = 0; taken < 2;) {
    taken += pile->CheckResourcesFromHelper(*s.playerObject) ? 1 : 0;
    s.Run(1);
  }
  EXPECT_EQ(pile->currentLoad, 2);
  // Half a second more than the 5 s interval. One round of the timer must bring the pile from 2
  // back to 4.
  s.RunSeconds(5.5);
  EXPECT_EQ(pile->currentLoad, 4);
  s.RunSeconds(5.5);
  EXPECT_EQ(pile->currentLoad, 4) << "never past its amount";
}

}  // namespace
