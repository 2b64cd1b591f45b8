// The pig and dairy farm's later stations, bought through their zones with money given by
// the script: the kitchen's three machines and its diners, and the hen pen whose hens are
// caught by looking at them, with the hen truck; and the shipped stations player, who cooks for
// the diners, sells a hen caught by sight and hires the cow hand.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBuyTheStations =
    "{\"wait\": 0.5}\n"
    "{\"call\": \"#gm\", \"op\": \"AddMoney\", \"arg\": 3000, \"component\": \"MoneyManager\"}\n"
    "{\"walkTo\": \"#zoneCowPen\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#zoneCowPen:active == false\", \"timeout\": 20}\n"
    "{\"walkTo\": \"#zoneKitchen\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#zoneKitchen:active == false\", \"timeout\": 20}\n"
    "{\"walkTo\": \"#zoneHenPen\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#zoneHenPen:active == false\", \"timeout\": 20}\n"
    "{\"walkTo\": \"#zoneHenTruck\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#zoneHenTruck:active == false\", \"timeout\": 20}\n"
    "{\"walkTo\": [-24, -2.5], \"within\": 0.4, \"timeout\": 40}\n"
    "{\"walkTo\": [-24, 0.5], \"within\": 0.4, \"timeout\": 40}\n"
    "{\"t\": 0, \"walkTo\": \"HenPen/VisionChicken\", \"within\": 0.05}\n"
    "{\"waitUntil\": \"#henPen:ChickenField.Chickens.count <= 7\", \"timeout\": 20}\n"
    "{\"t\": 0, \"joystick\": [0, 0]}\n"
    "{\"wait\": 1.0}\n"
    "{\"end\": true}\n";

TEST(SecondFarmStations, the_kitchen_and_the_hen_pen_open_on_their_zones_and_a_hen_looked_at_is_caught_and_saved_apart) {
  scenario::Files files;
  files.Write("stations.jsonl", kBuyTheStations);
  const auto run = scenario::Run({.content = scenario::ShippedContent(), .save = files.Path("farm.db"), .scene = "2",
                                  .seconds = 200, .script = files.Path("stations.jsonl")});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  for (const char* station : {"#secondKitchen", "#sausager", "#steaker", "#cheeser", "#kitchenDiners", "#henPen",
                              "#henTruck"}) {
    EXPECT_TRUE(scenario::IsActive(run.dump, station)) << station;
  }
  EXPECT_FALSE(scenario::IsActive(run.dump, "#zoneKitchen"));
  EXPECT_FALSE(scenario::IsActive(run.dump, "#zoneHenTruck"));
  const int flock = scenario::SavedInt(run.dump, "Level2/HenPen/chickennum");
  EXPECT_GT(flock, 0) << "the hen pen saves its flock under its own key";
  EXPECT_LT(flock, 8) << "hens were caught by sight";
  EXPECT_EQ(scenario::SavedInt(run.dump, "chickennum"), -1) << "the first farm's flock is left alone";
}

fs::path StationsScript() { return scenario::ShippedContent() / "scripts" / "SecondFarmStations.jsonl"; }

// Enough for the cow field, the kitchen, the cow hand, the hen pen and its truck; the script
// earns the rest at the diners' table.
constexpr int kStationsPurse = 20 + 150 + 100 + 60 + 50;

TEST(SecondFarmStations, the_scripted_player_cooks_for_paying_diners_sells_a_hen_caught_by_sight_and_hires_the_cow_hand) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  ASSERT_EQ(scenario::ArriveOnFarm(files, save, "2").exitCode, 0);
  scenario::SeedSave(save, {{"currentMoney", kStationsPurse}});
  const auto run = scenario::PlayShippedGame(save, StationsScript(), 900);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  double last = 0.0;
  for (const char* step : {"bought the kitchen", "hired the cow hand", "a pig became a sausage", "a cow became a steak",
                           "the cow hand's milk became cheese", "the diners paid on the mat",
                           "picked up the diners' money", "bought the hen pen and its truck", "caught a hen by sight",
                           "the hen truck paid for the hen"}) {
    const double at = scenario::LoggedAt(run.out, step);
    EXPECT_GT(at, last) << step << "\n" << run.out;
    last = at;
  }
  for (const char* station : {"#cowHand", "#secondKitchen", "#henPen", "#henTruck"}) {
    EXPECT_TRUE(scenario::IsActive(run.dump, station)) << station;
  }
  for (const char* zone : {"#zoneKitchen", "#zoneCowHand", "#zoneHenPen", "#zoneHenTruck"}) {
    EXPECT_FALSE(scenario::IsActive(run.dump, zone)) << zone;
  }
  EXPECT_EQ(scenario::IntOf(run.dump, "#henTruck", "TruckControl", "price"), 40) << "a hen sells at the hen price";
  const int flock = scenario::SavedInt(run.dump, "Level2/HenPen/chickennum");
  EXPECT_EQ(flock, static_cast<int>(scenario::Field(run.dump, "#henPen", "ChickenField", "Chickens").size()));
  EXPECT_LT(flock, 8);

  // Started again, the hires and the stations bought are back, the hen pen with its flock.
  files.Write("again.jsonl", "{\"waitUntil\": \"scene == Level2\", \"timeout\": 5}\n{\"wait\": 0.5}\n{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 10);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(scenario::IsActive(again.dump, "#cowHand"));
  EXPECT_FALSE(scenario::IsActive(again.dump, "#zoneCowHand"));
  EXPECT_TRUE(scenario::IsActive(again.dump, "#secondKitchen"));
  EXPECT_EQ(scenario::Field(again.dump, "#henPen", "ChickenField", "Chickens").size(), static_cast<std::size_t>(flock));
}

}  // namespace
