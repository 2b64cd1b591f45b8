// The pig and dairy farm's economy as a steady player meets it: from a fresh arrival (nothing
// saved on this farm, no money), the shipped steady script plays every open station each round
// and buys the next thing on its list once the money covers all of it, one a round, up to the
// dairy, which opens farm 3. What it buys when is the README's economy table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

fs::path SecondFarmSteadyScript() { return scenario::ShippedContent() / "scripts" / "SecondFarmSteady.jsonl"; }

int HerdOf(const Json& dump, const std::string& field, const std::string& component) {
  const Json animals = scenario::Field(dump, field, component, "Animals");
  return animals.is_array() ? static_cast<int>(animals.size()) : -1;
}

TEST(SecondFarmSteady, a_steady_player_buys_each_station_in_turn_within_about_three_minutes_and_the_dairy_opens_farm_3) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  const auto arrival = scenario::ArriveOnFarm(files, save, "2");
  ASSERT_EQ(arrival.exitCode, 0) << arrival.err;
  // The script stops once the dairy is bought, so the run ends there.
  files.Write("steady.jsonl", scenario::ReadText(SecondFarmSteadyScript()) + "{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(save, files.Path("steady.jsonl"), 1800);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_EQ(result.err.find("did not"), std::string::npos) << "no step of a round got stuck\n" << result.err;

  // In the order the farm offers them and the tutorial's arrow leads to them.
  const std::vector<std::string> purchases{"cow field",    "milk truck",   "worker",         "hen pen",
                                           "hen truck",    "kitchen",      "steak cooker",   "birth places",
                                           "cheese machine", "cow hand",   "dairy: farm 3 opens"};
  const double last = scenario::ExpectBoughtInOrder(result.out, purchases, 190.0);
  ASSERT_GT(last, 0.0);
  EXPECT_GT(last, 19 * 60.0) << "the dairy is not bought in a rush";
  EXPECT_LT(last, 26 * 60.0) << "and comes after a little more than twenty minutes";

  EXPECT_EQ(scenario::SavedInt(result.dump, "passed2"), 1);
  EXPECT_EQ(scenario::SavedInt(result.dump, "levelunlock3"), 1);
  EXPECT_EQ(scenario::SavedInt(result.dump, "unlock_3"), 1);
  // (The trucks first placed have driven off full by now; new ones stand in their bays.)
  for (const char* station : {"#dairy", "#worker", "#henPen", "#secondKitchen", "#steaker", "#cheeser", "#birthPlaces",
                              "#cowHand"}) {
    EXPECT_TRUE(scenario::IsActive(result.dump, station)) << station;
  }
  // The herds breed on and are saved under this farm's own keys.
  EXPECT_GE(HerdOf(result.dump, "#pigPen", "PigField"), 2);
  EXPECT_GE(HerdOf(result.dump, "#cowPen", "CowField"), 2);
  EXPECT_GE(scenario::SavedInt(result.dump, "Level2/PigPen/pignum"), 2);
  EXPECT_EQ(scenario::SavedInt(result.dump, "pignum"), -1) << "no key shared by every field";
  EXPECT_EQ(scenario::SavedInt(result.dump, "cownum"), -1);
}

}  // namespace
