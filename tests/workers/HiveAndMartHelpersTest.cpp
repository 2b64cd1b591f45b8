// The farm's bee hand, mart helper and cashier on a yard built in code: bees go from a swarm
// to a hatcher (never the swarm's last), goods go from their output stacks to the shelf of
// their kind, and a cashier walks to its desk once and takes it over.
#include <gtest/gtest.h>

#include "animals/BeeControl.h"
#include "customers/Cashier.h"
#include "engine/physics/BoxCollider.h"
#include "stations/ShelvesControl.h"
#include "workers/WorkerScene.h"

using engine::Vec3;
using game::Helper;
using game::HelperType;
using game::ResourcesType;
using workertest::WorkerScene;

namespace {

// Plain pointers into the scene: the engine that built the field and the hatcher keeps them, so a
// Hive must not be used after its WorkerScene is gone.
struct Hive {
  game::BeeField* field = nullptr;
  game::BeeHatcher* hatcher = nullptr;
};

// A bee field of `bees` at (-6, 0, 6) flying in a 4 x 4 box, and a hatcher at (6, 0, 6).
Hive MakeHive(WorkerScene& s, int bees) {
  engine::Engine::BuildScope scope(s.engine);
  auto& beeTemplate = s.engine.CreateTemplate("Bee");
  beeTemplate.AddComponent<game::ResourcesItem>().resourcesType = ResourcesType::Bee;
  beeTemplate.AddComponent<game::BeeControl>();
  Hive hive;
  auto& fieldObject = s.engine.CreateObject("BeeField");
  fieldObject.transform().SetPosition(Vec3(-6, 0, 6));
  hive.field = &fieldObject.AddComponent<game::BeeField>();
  hive.field->StartupBee = bees;
  hive.field->BeeObj = &beeTemplate;
  // The walkable box sits on a child object that is given no position of its own, so the flying
  // area stays centred on the field.
  auto& area = s.engine.CreateObject("Area", &fieldObject.transform());
  auto& box = area.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(4, 0.1f, 4);
  hive.field->WalkableArea = &box;
  auto& hatcherObject = s.engine.CreateObject("Hatcher");
  hatcherObject.transform().SetPosition(Vec3(6, 0, 6));
  hive.hatcher = &hatcherObject.AddComponent<game::BeeHatcher>();
  hive.hatcher->hatchingTime = 1000;  // the queue only grows here
  return hive;
}

// The cast to int lets the tests compare the queue length with plain literals without a
// signed/unsigned mismatch.
int Queued(const Hive& hive) { return static_cast<int>(hive.hatcher->QueuingBees.size()); }

TEST(BeeHand, carries_bees_from_the_swarm_to_the_hatcher_and_leaves_the_last_one) {
  WorkerScene s;
  Hive hive = MakeHive(s, 3);
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0));
  hand.isBeeHelper = true;
  hand.beeFields.emplace_back(hive.field);
  hand.beeHatchers.emplace_back(hive.hatcher);
  // Three bees start in the swarm, so two in the queue means every bee that may leave has left: 3
  // - 2 = 1 stays behind.
  ASSERT_TRUE(s.RunUntil([&] { return Queued(hive) == 2; }, 40.0));
  EXPECT_EQ(hive.field->SwarmSize(), 1);
  // The wait above ends in the very frame the second bee is queued. These extra seconds give the
  // hand time for another trip, without which the checks below would hold even if it went on to
  // take the last bee.
  s.RunSeconds(8.0);
  EXPECT_EQ(Queued(hive), 2) << "a swarm of one is left alone";
  EXPECT_EQ(hive.field->SwarmSize(), 1);
}

TEST(BeeHand, takes_flowers_to_an_open_flower_trough) {
  WorkerScene s;
  game::CornControl& plot = s.MakePlot(Vec3(4, 0, -4));
  // MakePlot grows the scene's corn template, so what this plot yields is still of kind Corn. That
  // is why both troughs below are made for Corn although the plot counts as a flower bed.
  plot.isFlower = true;
  game::Receiver& closed = s.MakeInput(ResourcesType::Corn, 10, Vec3(-8, 0, -4));
  closed.gameObject().SetActive(false);
  game::Receiver& trough = s.MakeInput(ResourcesType::Corn, 10, Vec3(-4, 0, -4));
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0));
  hand.isBeeHelper = true;
  hand.Flowers.emplace_back(&plot);
  // The closed trough comes first in the list, so a hand that took the first entry without
  // checking that it is active would choose it and fail the test.
  hand.FlowersReceivers = {&closed, &trough};
  ASSERT_TRUE(s.RunUntil([&] { return !trough.firstInputs.empty(); }, 30.0));
  EXPECT_TRUE(closed.firstInputs.empty());
}

TEST(MartHelper, stocks_each_shelf_from_the_output_stack_of_its_kind) {
  WorkerScene s;
  game::FinishProduct& honey = s.MakeOutput(ResourcesType::Honey, 6, Vec3(-6, 0, -6));
  game::FinishProduct& candles = s.MakeOutput(ResourcesType::Candle, 6, Vec3(-6, 0, 6));
  game::ShelvesControl* honeyShelf = nullptr;
  game::ShelvesControl* candleShelf = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    // The tuples hold the addresses of the two local pointers, so writing through `shelf` fills
    // honeyShelf and candleShelf even though each tuple is copied. Each shelf gets the z of its
    // own output stack, on the opposite side of the yard.
    for (auto [shelf, kind, z] : {std::tuple{&honeyShelf, ResourcesType::Honey, -6.0f},
                                  std::tuple{&candleShelf, ResourcesType::Candle, 6.0f}}) {
      auto& o = s.engine.CreateObject("Shelf");
      o.transform().SetPosition(Vec3(6, 0, z));
      *shelf = &o.AddComponent<game::ShelvesControl>();
      (*shelf)->itemType = kind;
    }
  }
  Helper& hand = s.MakeHelper(HelperType::Mart, Vec3(0, 0, 0));
  hand.shelves = {honeyShelf, candleShelf};
  hand.honeyOutput.emplace_back(&honey);
  hand.candleOutput = &candles;
  // Both shelves must hold something before the loop below runs, since a loop over an empty shelf
  // would check nothing and pass.
  ASSERT_TRUE(s.RunUntil([&] { return !honeyShelf->ItemLists.empty() && !candleShelf->ItemLists.empty(); }, 60.0));
  for (const auto* shelf : {honeyShelf, candleShelf})
    for (const auto& item : shelf->ItemLists)
      EXPECT_EQ(item->GetComponent<game::ResourcesItem>()->resourcesType, shelf->itemType);
}

TEST(CashierHelper, walks_to_its_desk_once_and_takes_it_over) {
  WorkerScene s;
  game::Cashier* desk = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    auto& o = s.engine.CreateObject("Desk");
    o.transform().SetPosition(Vec3(8, 0, 8));
    desk = &o.AddComponent<game::Cashier>();
    desk->Price = 5;
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // The desk's own trigger box serves as the player collider, so the test can see it switched
    // off once the helper takes over.
    desk->playerCollider = &box;
  }
  Helper& hand = s.MakeHelper(HelperType::Mart, Vec3(-8, 0, -8));
  hand.isCashier = true;
  hand.cashier = desk;
  // The hand starts in the opposite corner, about 22.6 m away (16 m along x and 16 m along z), so
  // the desk cannot become ready just because the hand was made beside it.
  ASSERT_TRUE(s.RunUntil([&] { return desk->isHelperReady; }, 30.0));
  EXPECT_FALSE(desk->playerCollider->enabled());
  // The limit is loose because an agent stops short of its target. It still proves the walk, as
  // the starting distance was more than five times as long.
  EXPECT_LT(glm::length(hand.transform().Position() - desk->transform().Position()), 4.0f);
  EXPECT_FALSE(hand.isGoingToCashier);
}

}  // namespace
