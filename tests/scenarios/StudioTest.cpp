// The dance studio (scene 4) as a player who has passed the first three farms meets it: the
// shipped scripted player comes in from the bee farm by the map and plays every round
// whatever is open, buying the next purchase on its list as the money covers it, up to the
// road to the city. Stopped half way, the studio comes back as it was left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

fs::path StudioScript() { return scenario::ShippedContent() / "scripts" / "Studio.jsonl"; }

// Farms 1 to 3 passed, the studio open on the map, the game left on the bee farm.
void SeedPastTheBeeFarm(const fs::path& save) {
  scenario::SeedSave(save, {{"passed1", 1}, {"passed2", 1}, {"passed3", 1}, {"levelunlock2", 1}, {"levelunlock3", 1},
                            {"levelunlock4", 1}, {"unlock_2", 0}, {"unlock_3", 0}, {"unlock_4", 0},
                            {"lastbuildindex", 3}});
}

// The bee farm's map takes the player to the studio, where the shipped player goes on.
fs::path FromTheBeeFarm(const scenario::Files& files) {
  files.Write("studio.jsonl", std::string(R"({"waitUntil": "scene == Level3", "timeout": 10}
{"wait": 1}
{"call": "#gm", "component": "GameManager", "op": "ShowMap"}
{"wait": 0.5}
{"call": "#mapFarm4", "component": "Button", "op": "Click"}
)") + scenario::ReadText(StudioScript()));
  return files.Path("studio.jsonl");
}

// In the order the studio offers them.
const std::vector<std::string> kStudioPurchases{
    "green room",           "coke corner",          "more spots",           "blue room upgrade 1",
    "egg corner",           "green room upgrade 1", "blue room upgrade 2",  "blue room upgrade 3",
    "green room upgrade 2", "green room upgrade 3", "road to the city"};

TEST(Studio, a_player_from_the_bee_farm_plays_the_studio_to_the_road_to_the_city_in_about_25_minutes) {
  scenario::Files files;
  SeedPastTheBeeFarm(files.Path("save.db"));
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), FromTheBeeFarm(files), 32 * 60);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find("did not"), std::string::npos) << result.err;
  ASSERT_GE(scenario::LoggedAt(result.out, "arrived in the studio"), 0.0) << result.out;

  double last = 0.0;
  for (const std::string& p : kStudioPurchases) {
    const double at = scenario::LoggedAt(result.out, "bought: " + p);
    ASSERT_GT(at, 0.0) << p << " was never bought\n" << result.out;
    EXPECT_GE(at, last) << p;
    EXPECT_LE(at - last, 9 * 60.0) << p << " came " << at - last << " s after the purchase before it";
    last = at;
  }
  EXPECT_GT(last, 18 * 60.0) << "the road to the city is not bought in a rush";
  EXPECT_LT(last, 30 * 60.0) << "and comes at about 25 minutes";

  const scenario::Json& dump = result.dump;
  EXPECT_EQ(scenario::SavedInt(dump, "levelunlock5"), 1) << "the road opens the city";
  EXPECT_EQ(scenario::SavedInt(dump, "passed4"), 1) << "the studio is passed";
  EXPECT_EQ(scenario::SavedInt(dump, "Level4room_1"), 3) << "the blue room's upgrades are saved under the studio";
  EXPECT_EQ(scenario::SavedInt(dump, "Level4room_2"), 3);
  // Every corner was played: the coke shelf and the egg tables took money.
  EXPECT_GT(scenario::LoggedAt(result.out, "bought: egg corner"), 0.0);
}

// What a restart must bring back, read from a dump.
struct StudioState {
  std::vector<bool> open;  // the purchases' objects, in kOpened's order
  int blueLevel = 0;
  int greenLevel = 0;
  int bluePrice = 0;
  int money = 0;
};

const std::vector<std::string> kOpened{"#roomGreen", "#deskGreen", "#coke",      "#roomBlueSpot2", "#eggs",
                                       "#zoneGreen", "#zoneCoke",  "#zoneSpots", "#zoneEggs",      "#zoneCity"};

StudioState ReadStudio(const scenario::Json& dump) {
  StudioState s;
  for (const std::string& id : kOpened) {
    const scenario::Json* o = scenario::Object(dump, id);
    s.open.push_back(o != nullptr && o->value("active", false));
  }
  s.blueLevel = scenario::Field(dump, "#roomBlue", "DancingRoom", "roomLevel").get<int>();
  s.greenLevel = scenario::Field(dump, "#roomGreen", "DancingRoom", "roomLevel").get<int>();
  s.bluePrice = scenario::Field(dump, "#roomBlue", "DancingRoom", "price").get<int>();
  s.money = scenario::Field(dump, "#gm", "MoneyManager", "currentMoney").get<int>();
  return s;
}

TEST(Studio, stopped_half_way_the_studio_comes_back_with_its_rooms_levels_paid_zones_and_money) {
  scenario::Files files;
  SeedPastTheBeeFarm(files.Path("save.db"));
  const auto first = scenario::PlayShippedGame(files.Path("save.db"), FromTheBeeFarm(files), 11 * 60);
  // Stopped in the middle of a round; no step before that got stuck.
  EXPECT_EQ(first.err.find("did not"), std::string::npos) << first.err;
  ASSERT_GT(scenario::LoggedAt(first.out, "bought: blue room upgrade 1"), 0.0) << "half way has an upgrade\n" << first.out;
  const StudioState left = ReadStudio(first.dump);
  ASSERT_GE(left.blueLevel, 1);

  // Started again: the start scene opens the studio, where the game was left.
  files.Write("again.jsonl", R"({"waitUntil": "scene == Level4", "timeout": 10}
{"wait": 1}
{"log": "back in the studio"}
{"end": true}
)");
  const auto again = scenario::PlayShippedGame(files.Path("save.db"), files.Path("again.jsonl"), 60);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const StudioState back = ReadStudio(again.dump);
  EXPECT_EQ(back.open, left.open) << "the paid zones stay paid and the unpaid ones wait";
  EXPECT_EQ(back.blueLevel, left.blueLevel);
  EXPECT_EQ(back.greenLevel, left.greenLevel);
  EXPECT_EQ(back.bluePrice, left.bluePrice) << "a restored room pays its level's price";
  EXPECT_EQ(back.money, scenario::SavedInt(first.dump, "currentMoney"));

  // And the shipped player goes on from there as from anywhere.
  const auto onwards = scenario::PlayShippedGame(files.Path("save.db"), StudioScript(), 4 * 60);
  EXPECT_EQ(onwards.err.find("did not"), std::string::npos) << onwards.err;
  const StudioState later = ReadStudio(onwards.dump);
  EXPECT_GT(later.blueLevel + later.greenLevel, left.blueLevel + left.greenLevel) << "the next upgrade comes\n"
                                                                                 << onwards.out;
}

}  // namespace
