// The road onward: after the shipped scripted player has bought the first farm's factory (its
// last item), the vehicle to farm 2 stands ready; the player boards it, arrives on farm 2 and
// rides back. A fresh save shows neither the vehicle nor the map button.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

namespace fs = std::filesystem;

TEST(FirstFarmTravel, the_factory_opens_farm_2_whose_vehicle_takes_the_player_there_and_back) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  files.Write("fresh.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"expect\": \"#vehicle:active == false && #mapButton:active == false\"}\n"
              "{\"end\": true}\n");
  const auto fresh = scenario::PlayShippedGame(save, files.Path("fresh.jsonl"), 20);
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err << fresh.out;

  const auto farm = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "FirstFarm.jsonl", 900);
  ASSERT_EQ(farm.exitCode, 0) << farm.err;
  EXPECT_EQ(scenario::SavedInt(farm.dump, "levelunlock2"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "unlock_2"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "passed1"), 1);

  const auto road = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "FirstFarmTravel.jsonl", 120);
  ASSERT_EQ(road.exitCode, 0) << road.err << road.out;
  const double aboard = scenario::LoggedAt(road.out, "aboard for farm 2");
  const double arrived = scenario::LoggedAt(road.out, "arrived on farm 2");
  EXPECT_GE(arrived - aboard, 3.0) << road.out;
  EXPECT_GE(scenario::LoggedAt(road.out, "back on farm 1"), arrived) << road.out;
  EXPECT_EQ(scenario::SavedInt(road.dump, "lastbuildindex"), 1);
}
