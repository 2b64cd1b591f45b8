// The whole game from a fresh install: each farm's shipped scripted player plays its farm on
// the same save, the map takes the player on to the farm its last zone opened, and the city's
// gate ends the game, which starts over at the first farm.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

std::string ShippedScriptText(const std::string& name) {
  return scenario::ReadText(scenario::ShippedContent() / "scripts" / name);
}

// From farm `from` to farm `to` by the map, as a player does once `to` is open.
std::string ByMap(int from, int to) {
  const std::string here = "Level" + std::to_string(from);
  const std::string there = "Level" + std::to_string(to);
  return "{\"waitUntil\": \"scene == " + here + "\", \"timeout\": 10}\n"
         "{\"wait\": 1}\n"
         "{\"call\": \"#mapButton\", \"op\": \"Click\", \"component\": \"Button\"}\n"
         "{\"wait\": 0.5}\n"
         "{\"call\": \"#mapFarm" + std::to_string(to) + "\", \"op\": \"Click\", \"component\": \"Button\"}\n"
         "{\"waitUntil\": \"scene == " + there + "\", \"timeout\": 20}\n"
         "{\"log\": \"arrived\"}\n"
         "{\"wait\": 1}\n"
         "{\"end\": true}\n";
}

struct Stage {
  const char* script;  // the farm's shipped scripted player
  double seconds;      // long enough for it to reach its last zone
  const char* done;    // the saved key its last zone sets
};

TEST(WholeGame, a_new_player_plays_every_farm_in_turn_and_the_city_gate_starts_the_game_over) {
  scenario::Files files;
  const fs::path save = files.Path("game.db");
  const Stage stages[] = {{"FirstFarm.jsonl", 900, "passed1"},
                          {"SecondFarm.jsonl", 2400, "passed2"},
                          {"BeeFarm.jsonl", 2400, "passed3"},
                          {"Studio.jsonl", 2400, "passed4"}};
  int farm = 1;
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.script);
    // Each script stops once its farm is done, so the next farm is not kept waiting.
    files.Write("farm.jsonl", ShippedScriptText(stage.script) + "{\"end\": true}\n");
    const auto played = scenario::PlayShippedGame(save, files.Path("farm.jsonl"), stage.seconds);
    ASSERT_EQ(scenario::SavedInt(played.dump, stage.done), 1) << played.err << played.out;
    EXPECT_EQ(scenario::SavedInt(played.dump, "levelunlock" + std::to_string(farm + 1)), 1);

    files.Write("map.jsonl", ByMap(farm, farm + 1));
    const auto road = scenario::PlayShippedGame(save, files.Path("map.jsonl"), 60);
    ASSERT_EQ(road.exitCode, 0) << road.err << road.out;
    ++farm;
    EXPECT_EQ(scenario::SavedInt(road.dump, "lastbuildindex"), farm);
  }

  const auto city = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "City.jsonl", 3000);
  ASSERT_EQ(city.exitCode, 0) << city.err << city.out;
  EXPECT_GE(scenario::LoggedAt(city.out, "the city is finished"), 0.0);
  // The last level's win wipes the game: the next start is a fresh first farm.
  EXPECT_EQ(scenario::SavedInt(city.dump, "passed1"), -1);
  EXPECT_EQ(scenario::SavedInt(city.dump, "currentMoney"), -1);
  files.Write("again.jsonl", "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n{\"wait\": 1}\n{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 20);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_EQ(scenario::Field(again.dump, "#gm", "MoneyManager", "currentMoney"), 0);
  EXPECT_EQ(scenario::Field(again.dump, "#tutorial", "Tutorial", "step"), 0) << "the tutorial starts again";
}

}  // namespace
