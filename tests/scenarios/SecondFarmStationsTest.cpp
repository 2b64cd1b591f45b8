// The pig and dairy farm's later stations, bought through their zones with money given by
// the script: the kitchen's three machines and its diners, and the hen pen whose hens are
// caught by looking at them, with the hen truck.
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
    "{\"wait\": 3.0}\n"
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

}  // namespace
