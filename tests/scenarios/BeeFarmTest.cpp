// The bee farm, scene 3: a player who has passed the first two farms arrives, plays the farm
// steadily from a fresh arrival to its last zone (the road to the dance studio), finds
// everything still bought on the next visit, and rides back to farm 2. What the steady player
// buys when is the README's bee-farm economy table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "engine/store/SaveStore.h"

namespace fs = std::filesystem;

namespace {

// A save in which farms 1 and 2 are passed and the bee farm is the level to open.
void WriteArrivalSave(const fs::path& save) {
  auto opened = engine::SaveStore::Open(save);
  engine::SaveStore store = std::move(opened.store);
  for (const char* key : {"passed1", "passed2", "levelunlock2", "levelunlock3", "unlock_2", "unlock_3"}) store.SetInt(key, 1);
  store.SetInt("unlock_2", 0);
  store.SetInt("lastbuildindex", 3);
  store.SetInt("currentMoney", 0);
  store.Flush();
}

TEST(BeeFarm, a_player_from_farm_2_plays_the_bee_farm_to_its_end_and_opens_the_dance_studio) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  WriteArrivalSave(save);

  const auto farm = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "BeeFarm.jsonl", 1700);
  ASSERT_EQ(farm.exitCode, 0) << farm.err << farm.out;
  EXPECT_EQ(farm.err.find("did not"), std::string::npos) << farm.err;

  // In the order the farm offers them, the hires between the first zones and the last one,
  // each within about three minutes of the one before (the steady player pays at the end of
  // each round, and the later rounds take about a minute and a half).
  const std::vector<std::string> purchases{"mart",      "hatchery",        "bee truck bay", "candle boiler",
                                           "bee hand",  "honey-cake oven", "mart helper",   "cashier",
                                           "road to the dance studio"};
  const double last = scenario::ExpectBoughtInOrder(farm.out, purchases, 200.0);
  ASSERT_GT(last, 0.0);
  EXPECT_GT(last, 21 * 60.0) << "the farm's last zone is not bought in a rush";
  EXPECT_LT(last, 27 * 60.0) << "and comes at about twenty-five minutes";
  for (const char* step : {"the road to the dance studio is open", "the cashier takes the bills", "the bee hand carries",
                           "the mart helper carries"}) {
    EXPECT_GE(scenario::LoggedAt(farm.out, step), last) << step << "\n" << farm.out;
  }
  EXPECT_EQ(scenario::SavedInt(farm.dump, "levelunlock4"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "unlock_4"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "passed3"), 1);
  EXPECT_GE(scenario::SavedInt(farm.dump, "Beenum0"), 2) << "the swarm lives on through the hatcher and the bee hand";
  EXPECT_GE(scenario::SavedInt(farm.dump, "beehatcherqueue0"), 0);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "lastbuildindex"), 3);

  // The next visit: what was bought is there, the market fills again, and the vehicle
  // takes the player back to farm 2.
  const auto again = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "BeeFarmAgain.jsonl", 120);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_GE(scenario::LoggedAt(again.out, "on farm 2"), scenario::LoggedAt(again.out, "aboard for farm 2")) << again.out;
  const std::string swarm = "back on the bee farm (#beeField:BeeField.Bees.count = " +
                            std::to_string(scenario::SavedInt(farm.dump, "Beenum0")) + ")";
  EXPECT_NE(again.out.find(swarm), std::string::npos) << "the swarm comes back as it was saved\n" << again.out;
  EXPECT_EQ(scenario::SavedInt(again.dump, "lastbuildindex"), 2);
}

}  // namespace
