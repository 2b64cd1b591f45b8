// The pig and dairy farm played by its shipped steady player from a fresh arrival (nothing
// saved on this farm) and stopped half way, before the kitchen: started again, it comes back
// as it was left. (SecondFarmSteady plays the same player to the dairy.)
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

fs::path SecondFarmScript() { return scenario::ShippedContent() / "scripts" / "SecondFarmSteady.jsonl"; }

// The steady player's rounds played only while `condition` holds (instead of until the dairy
// is bought), and `after` once they end.
std::string SteadyRoundsWhile(const std::string& condition, const std::string& after) {
  std::string text = scenario::ReadText(SecondFarmScript());
  const std::string rounds = "\"while\": \"#dairy:active == false\"";
  const std::size_t at = text.find(rounds);
  if (at == std::string::npos) {
    ADD_FAILURE() << "the steady player's rounds do not run while the dairy is unbought";
    return text;
  }
  text.replace(at, rounds.size(), "\"while\": \"" + condition + "\"");
  const std::size_t end = text.find("{\"endRepeat\": true}\n");
  return text.substr(0, end) + "{\"endRepeat\": true}\n" + after;
}

// A save that has just arrived on the second farm: its scene opened once, nothing done.
void ArriveOnTheSecondFarm(scenario::Files& files, const fs::path& save) {
  const auto arrival = scenario::ArriveOnFarm(files, save, "2");
  ASSERT_EQ(arrival.exitCode, 0) << arrival.err;
  ASSERT_EQ(scenario::SavedInt(arrival.dump, "lastbuildindex"), 2);
}

int Herd(const Json& dump, const std::string& field, const std::string& component) {
  const Json animals = scenario::Field(dump, field, component, "Animals");
  return animals.is_array() ? static_cast<int>(animals.size()) : -1;
}

int Young(const Json& dump, const std::string& field) {
  const Json young = scenario::Field(dump, field, "YoungField", "Youngs");
  return young.is_array() ? static_cast<int>(young.size()) : -1;
}

TEST(SecondFarm, stopping_half_way_and_starting_again_brings_back_herds_young_truck_orders_and_paid_zones) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  ArriveOnTheSecondFarm(files, save);
  // Rounds up to the kitchen's purchase (the cow field, the worker and the hens bought), then
  // off to the potatoes and quit.
  files.Write("half.jsonl", SteadyRoundsWhile("#secondKitchen:active == false",
                                              "{\"wait\": 3.0}\n{\"walkTo\": \"#potato4\", \"within\": 0.5, "
                                              "\"timeout\": 20}\n{\"end\": true}\n"));
  const auto half = scenario::PlayShippedGame(save, files.Path("half.jsonl"), 1200);
  ASSERT_EQ(half.exitCode, 0) << half.err << half.out;
  ASSERT_TRUE(scenario::IsActive(half.dump, "#cowPen"));
  ASSERT_TRUE(scenario::IsActive(half.dump, "#secondKitchen"));
  const int pigs = Herd(half.dump, "#pigPen", "PigField");
  const int cows = Herd(half.dump, "#cowPen", "CowField");
  const int piglets = Young(half.dump, "#pigPen");
  const int owed = scenario::IntOf(half.dump, "#zoneMilkTruck", "BuyZone", "requiredNum_First");
  const int pigOrder = scenario::SavedInt(half.dump, "truckorderTruckPig");
  ASSERT_GT(pigs, 0);
  ASSERT_GT(cows, 0);

  files.Write("again.jsonl",
              "{\"waitUntil\": \"scene == Level2\", \"timeout\": 5}\n{\"wait\": 0.5}\n{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 10);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  const Json& dump = again.dump;
  EXPECT_FALSE(scenario::IsActive(dump, "#zoneCowPen")) << "the paid zone stays gone";
  EXPECT_TRUE(scenario::IsActive(dump, "#cowPen")) << "the field it bought is back";
  for (const char* station : {"#worker", "#henPen", "#henTruck", "#milkTruck", "#secondKitchen"}) {
    EXPECT_TRUE(scenario::IsActive(dump, station)) << station << " bought before the stop is back";
  }
  EXPECT_TRUE(scenario::IsActive(dump, "#zoneSteaker")) << "the kitchen's next zone waits";
  EXPECT_FALSE(scenario::IsActive(dump, "#steaker"));
  EXPECT_EQ(Herd(dump, "#pigPen", "PigField"), pigs);
  EXPECT_EQ(Herd(dump, "#cowPen", "CowField"), cows);
  EXPECT_EQ(Young(dump, "#pigPen"), piglets);
  if (owed > 0) {
    EXPECT_TRUE(scenario::IsActive(dump, "#zoneMilkTruck"));
    EXPECT_EQ(scenario::IntOf(dump, "#zoneMilkTruck", "BuyZone", "requiredNum_First"), owed);
  }
  if (pigOrder > 0) {
    EXPECT_EQ(scenario::IntOf(dump, "#pigTruck", "TruckControl", "maxGoods"), pigOrder);
  }
}

}  // namespace
