// Travelling between farms, played headless on a two-farm sample: the first farm's last zone
// opens the second farm (its vehicle, its map button), the player boards the vehicle and the
// second farm loads 3 s after the vehicle moves out; a vehicle leads back. Every farm starts
// the player with the speed and capacity the saved upgrades give, with or without an upgrade
// manager of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"
#include "engine/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

fs::path TravelContent() { return scenario::ShippedContent() / "samples" / "travel"; }

scenario::Result PlayTravel(const scenario::Files& files, const std::string& script, double seconds) {
  files.Write("travel.jsonl", script);
  return scenario::Run({.content = TravelContent(),
                        .save = files.Path("save.db"),
                        .scene = "start",
                        .seconds = seconds,
                        .script = files.Path("travel.jsonl"),
                        .extra = {"--frame-time", "1/50"}});
}


// A dump the script wrote to the test's folder; null when it is not there.
scenario::Json ReadDump(const scenario::Files& files, const char* name) {
  std::ifstream in(files.Path(name));
  return scenario::Json::parse(in, nullptr, false);
}

TEST(Travel, the_last_zone_opens_the_next_farm_whose_vehicle_takes_the_player_there_and_back) {
  scenario::Files files;
  scenario::SeedSave(files.Path("save.db"), {{"currentMoney", 100}});
  const auto dumpTo = [&](const char* name) { return "{\"dump\": \"" + files.Path(name).string() + "\"}\n"; };
  const auto result = PlayTravel(files, std::string(R"({"waitUntil": "scene == farmA", "timeout": 5}
{"expect": "#vehicle:active == false"}
{"walkTo": "#lastZone", "within": 0.3, "timeout": 10}
{"waitUntil": "#lastZone:active == false", "timeout": 10}
{"waitUntil": "#vehicle:active == true", "timeout": 2}
{"walkTo": "#pointA", "within": 0.5, "timeout": 10}
{"waitUntil": "#vehicle:TransitionControl.isTriggered == true", "timeout": 5}
{"log": "aboard"}
{"waitUntil": "scene == farmB", "timeout": 15}
{"log": "arrived"}
{"wait": 0.5}
{"expect": "#vehicle:active == true"}
{"walkTo": "#pointA", "within": 0.5, "timeout": 10}
{"waitUntil": "#vehicle:TransitionControl.isTriggered == true", "timeout": 5}
{"wait": 3.5}
)") + dumpTo("driving.json") + R"({"waitUntil": "scene == farmA", "timeout": 15}
{"log": "back"}
{"wait": 0.5}
{"end": true}
)",
                           120);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const double aboard = scenario::LoggedAt(result.out, "aboard");
  const double arrived = scenario::LoggedAt(result.out, "arrived");
  ASSERT_GE(aboard, 0.0) << result.out;
  // The walk aboard takes its three legs, then the vehicle drives for 3 s before the farm loads.
  EXPECT_GE(arrived - aboard, 3.0) << result.out;
  EXPECT_LT(arrived - aboard, 6.0) << result.out;
  EXPECT_GE(scenario::LoggedAt(result.out, "back"), arrived);

  const scenario::Json& dump = result.dump;
  EXPECT_EQ(scenario::SavedInt(dump, "levelunlock2"), 1) << "the vehicle to farm 2 stays";
  EXPECT_EQ(scenario::SavedInt(dump, "passed1"), 1) << "farm 1 is passed";
  EXPECT_EQ(scenario::SavedInt(dump, "unlock_2"), 1) << "farm 2's map button is open and not yet announced";
  EXPECT_EQ(scenario::SavedInt(dump, "lastbuildindex"), 1);
  EXPECT_TRUE(scenario::Field(dump, "#vehicle", "TransitionControl", "isTriggered") == false)
      << "a fresh load of the farm, its vehicle ready again";

  // The second farm's vehicle stands under a parent (world x 6) and drives straight ahead.
  const scenario::Json driving = ReadDump(files, "driving.json");
  ASSERT_TRUE(driving.is_object());
  const scenario::Json& at = scenario::Object(driving, "#vehicle")->at("position");
  EXPECT_NEAR(at[0].get<double>(), 6.0, 1e-3) << at.dump();
  EXPECT_GT(at[2].get<double>(), 0.5) << at.dump();
}

TEST(Travel, a_newly_opened_farm_pulses_once_on_the_map_and_its_button_loads_it) {
  scenario::Files files;
  scenario::SeedSave(files.Path("save.db"), {{"unlock_2", 1}, {"levelunlock2", 1}});
  const auto dumpTo = [&](const char* name) { return "{\"dump\": \"" + files.Path(name).string() + "\"}\n"; };
  const auto result = PlayTravel(files,
                           std::string(R"({"waitUntil": "scene == farmA", "timeout": 5}
{"call": "#gm", "component": "GameManager", "op": "ShowMap"}
{"wait": 1.0}
)") + dumpTo("first.json") +
                               R"({"call": "#gm", "component": "GameManager", "op": "CloseMap"}
{"call": "#gm", "component": "GameManager", "op": "ShowMap"}
{"wait": 2.0}
)" + dumpTo("second.json") +
                               R"({"call": "#farm3Button", "component": "Button", "op": "Click"}
{"wait": 0.5}
{"expect": "scene == farmA"}
{"call": "#farm2Button", "component": "Button", "op": "Click"}
{"waitUntil": "scene == farmB", "timeout": 5}
{"end": true}
)",
                           60);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_EQ(scenario::SavedInt(result.dump, "unlock_2"), 0) << "announced once";
  const scenario::Json first = ReadDump(files, "first.json");
  const scenario::Json second = ReadDump(files, "second.json");
  ASSERT_TRUE(first.is_object() && second.is_object()) << result.err;
  const auto scale = [](const scenario::Json& dump, const char* id) {
    return scenario::Object(dump, id)->at("scale")[0].get<float>();
  };
  EXPECT_NE(scale(first, "#farm2Button"), 1.0f) << "the new farm pulses";
  EXPECT_FLOAT_EQ(scale(first, "#farm1Button"), 1.0f);
  EXPECT_TRUE(scenario::Field(first, "#farm1Button", "Button", "interactable") == true) << "farm 1 is always open";
  EXPECT_TRUE(scenario::Field(first, "#farm2Button", "Button", "interactable") == true);
  EXPECT_TRUE(scenario::Field(first, "#farm3Button", "Button", "interactable") == false);
  EXPECT_TRUE(scenario::Field(first, "#farm3Button", "Image", "sprite") == "lock");
  EXPECT_TRUE(scenario::Field(first, "#farm2Button", "Image", "sprite") == "farm2");
  EXPECT_FALSE(scenario::Object(first, "#mapClose")->at("active").get<bool>()) << "close waits for the pulse";
  // Reopened, the farm is open and no longer announced (the closed map stopped its pulse).
  EXPECT_TRUE(scenario::Field(second, "#farm2Button", "Button", "interactable") == true);
  EXPECT_FLOAT_EQ(scale(second, "#farm2Button"), 1.0f);
}

TEST(Travel, every_farm_starts_the_player_with_the_saved_speed_and_capacity_after_a_cold_start) {
  for (const int farm : {1, 2}) {
    SCOPED_TRACE("farm " + std::to_string(farm));
    scenario::Files files;
    scenario::SeedSave(files.Path("save.db"), {{"lastbuildindex", farm}, {"speedKey", 2}, {"lightcapacitykey", 3}});
    const auto result = PlayTravel(files, "{\"wait\": 1.0}\n{\"end\": true}\n", 10);
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(result.dump["scene"]["name"], farm == 1 ? "farmA" : "farmB");
    // Base 1 + 3 levels; base 180 + 45 for speed level 2.
    EXPECT_EQ(scenario::Field(result.dump, "#stack", "CollectedResources", "capacity"), 4);
    EXPECT_EQ(scenario::Field(result.dump, "#player", "Player", "speed"), 225.0);
  }
}

}  // namespace
