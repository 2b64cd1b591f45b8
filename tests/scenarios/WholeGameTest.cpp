// The whole game from a fresh install: each level's shipped scripted player plays its level on
// the same save, in the order content/scripts/WholeGame.json lists them (the list
// `haystack whole-game` plays), the map takes the player on to the farm the last zone opened,
// and the city's gate ends the game, which starts over at the first farm.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"
#include "app/GameCommandLine.h"
#include "app/WholeGame.h"

namespace {

TEST(WholeGame, a_new_player_plays_every_farm_in_turn_and_the_city_gate_starts_the_game_over) {
  auto loaded = app::WholeGameLevels::Load(scenario::ShippedContent());
  ASSERT_TRUE(std::holds_alternative<std::vector<app::WholeGameLevel>>(loaded)) << std::get<std::string>(loaded);
  const auto& levels = std::get<std::vector<app::WholeGameLevel>>(loaded);
  ASSERT_EQ(levels.size(), 5u) << "four farms and the city";
  scenario::Files files;
  const app::WholeGame game(scenario::ShippedContent(), files.Root(), app::RegisterContentTypes);

  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].script);
    const int farm = static_cast<int>(i) + 1;
    const app::PlayedRun played = game.PlayLevel(levels[i]);
    ASSERT_EQ(app::WholeGame::Failure(levels[i], played), "") << played.err << played.out;
    ASSERT_EQ(scenario::SavedInt(played.report.dump, "passed" + std::to_string(farm)), 1);
    EXPECT_EQ(scenario::SavedInt(played.report.dump, "levelunlock" + std::to_string(farm + 1)), 1);

    const app::PlayedRun road = game.TakeMap(levels[i], levels[i + 1]);
    ASSERT_EQ(app::WholeGame::TripFailure(levels[i + 1], road), "") << road.err << road.out;
    EXPECT_EQ(scenario::SavedInt(road.report.dump, "lastbuildindex"), farm + 1);
  }

  const app::PlayedRun city = game.PlayLevel(levels.back());
  ASSERT_EQ(app::WholeGame::Failure(levels.back(), city), "") << city.err << city.out;
  EXPECT_GE(scenario::LoggedAt(city.out, "the city is finished"), 0.0);
  // The last level's win wipes the game: the next start is a fresh first farm.
  EXPECT_EQ(scenario::SavedInt(city.report.dump, "passed1"), -1);
  EXPECT_EQ(scenario::SavedInt(city.report.dump, "currentMoney"), -1);
  files.Write("again.jsonl", "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n{\"wait\": 1}\n{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(game.Save(), files.Path("again.jsonl"), 20);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_EQ(scenario::Field(again.dump, "#gm", "MoneyManager", "currentMoney"), 0);
  EXPECT_EQ(scenario::Field(again.dump, "#tutorial", "Tutorial", "step"), 0) << "the tutorial starts again";
}

}  // namespace
