// The pig and dairy farm played by its shipped scripted player from a fresh arrival (the
// first farm passed, nothing saved on this one): it buys the cow field, the milk truck and
// the dairy, which opens farm 3; and a run stopped half way comes back as it was left.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

fs::path SecondFarmScript() { return scenario::ShippedContent() / "scripts" / "SecondFarm.jsonl"; }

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

TEST(SecondFarm, the_scripted_player_breeds_pigs_and_cows_and_buys_the_dairy_which_opens_farm_3) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  ArriveOnTheSecondFarm(files, save);
  const auto farm = scenario::PlayShippedGame(save, SecondFarmScript(), 1600);
  ASSERT_EQ(farm.exitCode, 0) << farm.err << farm.out;
  EXPECT_GT(scenario::LoggedAt(farm.out, "bought the dairy: farm 3 opens"), 600.0) << farm.out;
  EXPECT_EQ(scenario::SavedInt(farm.dump, "passed2"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "levelunlock3"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "unlock_3"), 1);
  EXPECT_TRUE(scenario::IsActive(farm.dump, "#dairy"));
  EXPECT_TRUE(scenario::IsActive(farm.dump, "#milkTruck"));
  // The herds breed and are saved under this farm's own keys.
  EXPECT_GE(Herd(farm.dump, "#pigPen", "PigField"), 2);
  EXPECT_GE(Herd(farm.dump, "#cowPen", "CowField"), 2);
  EXPECT_GE(scenario::SavedInt(farm.dump, "Level2/PigPen/pignum"), 2);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "pignum"), -1) << "no key shared by every field";
  EXPECT_EQ(scenario::SavedInt(farm.dump, "cownum"), -1);
}

TEST(SecondFarm, stopping_half_way_and_starting_again_brings_back_herds_young_truck_orders_and_paid_zones) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  ArriveOnTheSecondFarm(files, save);
  // Up to the second payment towards the milk truck, then off the zone and quit.
  files.Write("half.jsonl", scenario::ScriptLinesUpTo(SecondFarmScript(), "#zoneMilkTruck", 2) +
                                "{\"wait\": 3.0}\n{\"walkTo\": \"#potato4\", \"within\": 0.5, \"timeout\": 20}\n"
                                "{\"end\": true}\n");
  const auto half = scenario::PlayShippedGame(save, files.Path("half.jsonl"), 900);
  ASSERT_EQ(half.exitCode, 0) << half.err << half.out;
  ASSERT_TRUE(scenario::IsActive(half.dump, "#cowPen"));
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
  EXPECT_TRUE(scenario::IsActive(dump, "#birthPlaces"));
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
