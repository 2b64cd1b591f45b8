// Every purchase reaches the save file in the same flush as its payment: after each frame
// nothing is left pending, and the file holds the money and what it bought, never one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/TempFolder.h"
#include "progression/BuyZoneScene.h"
#include "progression/UpgradeScene.h"

namespace {

// The values of some keys as the file holds them, read through a second connection.
std::vector<int> OnDisk(const std::filesystem::path& path, const std::vector<std::string>& keys) {
  // Opening the path anew bypasses the values the running game holds in memory. The default of -1
  // sets a key that was never written apart from a saved 0.
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(path);
  std::vector<int> values;
  for (const std::string& key : keys) values.push_back(opened.store.GetInt(key, -1));
  return values;
}

// Uses the same default as OnDisk, so a key missing on both sides compares as equal.
std::vector<int> InMemory(const engine::SaveStore& store, const std::vector<std::string>& keys) {
  std::vector<int> values;
  for (const std::string& key : keys) values.push_back(store.GetInt(key, -1));
  return values;
}

// Swaps the store for one backed by the file. The money has to be read first, since the assignment
// replaces everything the old store held.
void UseFile(engine::SaveStore& store, const std::filesystem::path& path) {
  const int money = store.GetInt("currentMoney", 0);
  store = engine::SaveStore::Open(path).store;
  store.SetInt("currentMoney", money);
}

// A zone for 100 that opens a pen. Their places in UnlockComponents give the zone key 0 and the
// pen key 1.
struct ZoneFarm : buyzonetest::BuyZoneWorld {
  ZoneFarm()
      : BuyZoneWorld([this](engine::Engine& en, buyzonetest::Level& l) {
          game::BuyZone& zone = AddZone(en, "Zone", 100, false);
          engine::GameObject& pen = AddObject(en, "Pen", false);
          zone.UnlockObjs = {&pen};
          l.record->UnlockComponents = {&zone.gameObject(), &pen};
        }) {}
};

TEST(PurchaseDurability, a_buy_zone_payment_and_its_unlock_reach_the_file_in_the_same_flush_every_frame) {
  const engine::test::TempFolder folder;
  const auto path = folder / "save.db";
  ZoneFarm w;
  w.Load([&](engine::SaveStore& store) { UseFile(store, path); });
  w.SetMoney(500);
  // The balance is put into the store too, so the file already agrees with the 500 in hand during
  // frames before the first payment.
  w.e.store().SetInt("currentMoney", 500);
  w.StandOn(w.Zone("Zone"));
  const std::vector<std::string> keys{"currentMoney", "FarmunlockremainKey0", "Farmunlockindex0",
                                      "Farmunlockindex1"};
  int frames = 0;
  // The limit ends the loop if the zone never fills. The check after it then reports the failure
  // instead of the test hanging.
  while (!w.Zone("Zone").isFull && frames < 500) {
    w.Run(1);
    ++frames;
    ASSERT_FALSE(w.e.store().HasPendingChanges()) << "frame " << frames;
    // Nothing pending means the changes were handed over, not yet that they are on disk. Reading
    // the file without this wait could return older values.
    w.e.store().WaitForWrites();
    const std::vector<int> saved = OnDisk(path, keys);
    ASSERT_EQ(saved, InMemory(w.e.store(), keys)) << "frame " << frames;
    // What a restart would make of it: nothing owed and not completed means the full price.
    const int zoneHolds = saved[2] == game::LevelManger::kCompleted ? 100 : (saved[1] > 0 ? 100 - saved[1] : 0);
    // Halfway through, 460 coins and 60 still owed mean the zone holds 100 - 60 = 40, which is
    // also what the player lost. At the end nothing is owed, and only the completed state tells a
    // paid zone from an untouched one.
    ASSERT_EQ(500 - saved[0], zoneHolds) << "frame " << frames;
  }
  ASSERT_TRUE(w.Zone("Zone").isFull);
  EXPECT_EQ(OnDisk(path, keys), (std::vector<int>{400, 0, game::LevelManger::kCompleted,
                                                  game::LevelManger::kUnlocked}));
}

TEST(PurchaseDurability, a_partly_paid_zone_keeps_the_price_left_in_step_with_the_money) {
  const engine::test::TempFolder folder;
  const auto path = folder / "save.db";
  ZoneFarm w;
  w.Load([&](engine::SaveStore& store) { UseFile(store, path); });
  w.SetMoney(500);
  w.StandOn(w.Zone("Zone"));
  w.RunSeconds(2.0);  // contact time passed, the run is half way
  ASSERT_TRUE(w.Zone("Zone").isCollecting);
  ASSERT_FALSE(w.e.store().HasPendingChanges());
  w.e.store().WaitForWrites();
  const std::vector<int> saved = OnDisk(path, {"currentMoney", "FarmunlockremainKey0"});
  // Strictly between 400 and 500, so the payment has begun and not finished. The comparison after
  // it would also hold if nothing had been paid.
  EXPECT_GT(saved[0], 400);
  EXPECT_LT(saved[0], 500);
  EXPECT_EQ(500 - saved[0], 100 - saved[1]) << "what left the counter is what the zone got";
}

TEST(PurchaseDurability, every_upgrade_purchase_reaches_the_file_with_its_payment) {
  struct Case {
    int button;
    const char* key;
  };
  for (const Case c : {Case{0, "speedKey"}, Case{1, "heavycapactiykey"}, Case{2, "lightcapacitykey"},
                       Case{3, "skateboardKey"}}) {
    SCOPED_TRACE(c.key);
    const engine::test::TempFolder folder;
    const auto path = folder / "save.db";
    // The file takes the store's place through the scene's setup callback, and UseFile carries the
    // 100'000 across.
    progressiontest::UpgradeScene s(100'000, [&](engine::SaveStore& store) { UseFile(store, path); });
    s.Run(1);
    s.gm->ShowUpgradeMenu();
    s.menu->UpgradeButtonPressed(c.button);
    s.Run(1);
    ASSERT_FALSE(s.e.store().HasPendingChanges());
    s.e.store().WaitForWrites();
    const std::vector<std::string> keys{"currentMoney", c.key};
    const std::vector<int> saved = OnDisk(path, keys);
    // Equal values alone could mean that nothing was bought, so the two checks that follow ask for
    // less money and a first level.
    EXPECT_EQ(saved, InMemory(s.e.store(), keys));
    EXPECT_LT(saved[0], 100'000);
    EXPECT_EQ(saved[1], 1);
  }
}

}  // namespace
