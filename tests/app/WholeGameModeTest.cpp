// `haystack whole-game` on small content folders: what it refuses, how a failed level or map
// trip ends it, and the table it prints.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameCommandLine.h"
#include "app/WholeGameMode.h"
#include "app/WholeGameTable.h"
#include "engine/content/TempContent.h"

using app::CommandLine;

namespace {

// What one run leaves behind: its exit code and everything it wrote to the two streams. The code
// starts at -1 so that an unfilled outcome does not read as a success.
struct WholeGameOutcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Calls the mode inside the test process with string streams in place of the console, so the exit
// code, the table and the complaints can be checked separately.
WholeGameOutcome PlayWholeGameWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = app::PlayWholeGame(args, app::RegisterContentTypes, out, err);
  return {code, out.str(), err.str()};
}

// A one-scene game whose levels all play in the yard.
void WriteYardGame(const contenttest::TempContent& content, const std::string& levels) {
  // `levels` is pasted between the brackets of the list, so callers pass one or more JSON objects
  // with commas between them and no brackets of their own.
  content.Write("build.json", R"({"scenes": ["scenes/Yard.json"]})");
  content.Write("scenes/Yard.json", R"({"objects": [{"name": "Gate", "id": "gate", "components": []}]})");
  content.Write("scripts/WholeGame.json", "{\"levels\": [" + levels + "]}");
}

// A command line the mode must turn down; `what` also becomes part of the test's name, so it holds
// only letters, digits and underscores.
struct BadWholeGameLine {
  const char* what;
  std::vector<std::string> args;
  const char* says;
};

class WholeGameRefuses : public testing::TestWithParam<BadWholeGameLine> {};

// The complaint and the usage both go to the error stream, and the exit code is the one for wrong
// usage, not the one for a failed run.
TEST_P(WholeGameRefuses, a_bad_command_line_with_its_usage) {
  const WholeGameOutcome outcome = PlayWholeGameWith(GetParam().args);
  EXPECT_EQ(outcome.code, CommandLine::kUsage);
  EXPECT_NE(outcome.err.find(GetParam().says), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("usage: haystack whole-game --content DIR"), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WholeGameRefuses,
    testing::Values(BadWholeGameLine{"nothing", {}, "--content is required"},
                    BadWholeGameLine{"a_content_flag_without_a_folder", {"--content"}, "--content needs a folder"},
                    BadWholeGameLine{"an_unknown_option", {"--content", "c", "--fast", "1"}, "unknown option --fast"},
                    BadWholeGameLine{"a_stray_word", {"content"}, "unexpected argument \"content\""}),
    [](const auto& row) { return std::string(row.param.what); });

// A level list that must be refused, with the words the complaint has to contain.
struct BadLevelList {
  const char* what;
  const char* list;  // the file's text; null: no file
  const char* says;
};

class WholeGameLevelList : public testing::TestWithParam<BadLevelList> {};

// build.json names the yard, but the scene itself is not written here. The complaint still has to
// be about the level list, and the empty output shows that not even a table was printed.
TEST_P(WholeGameLevelList, that_is_wrong_is_named_with_its_entry_and_nothing_is_played) {
  contenttest::TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/Yard.json"]})");
  // A null list leaves the file out altogether, which is a different case from a file with bad
  // text in it.
  if (GetParam().list != nullptr) content.Write("scripts/WholeGame.json", GetParam().list);
  const WholeGameOutcome outcome = PlayWholeGameWith({"--content", content.Root().string()});
  EXPECT_EQ(outcome.code, CommandLine::kFailed);
  EXPECT_NE(outcome.err.find("scripts/WholeGame.json"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find(GetParam().says), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

// Entries are counted from zero in the messages, so /levels/1 is the second level. In the last
// case the first level passes without a "map", and the second is refused because it has none to be
// reached by.
INSTANTIATE_TEST_SUITE_P(
    Lists, WholeGameLevelList,
    testing::Values(
        BadLevelList{"missing", nullptr, "no such file"}, BadLevelList{"not_json", "{\"levels\": [", "not valid JSON"},
        BadLevelList{"without_levels", "{\"levels\": []}", "/levels: expected a list of at least one level"},
        BadLevelList{"a_level_without_a_script", R"({"levels": [{"name": "Yard", "scene": "Yard", "seconds": 5}]})",
                     "/levels/0: \"script\" is missing"},
        BadLevelList{"a_script_by_path",
                     R"({"levels": [{"name": "Yard", "scene": "Yard", "script": "../x.jsonl", "seconds": 5}]})",
                     "/levels/0: \"script\" names a file in the scripts folder"},
        BadLevelList{"no_time_to_play",
                     R"({"levels": [{"name": "Yard", "scene": "Yard", "script": "a.jsonl", "seconds": -1}]})",
                     "/levels/0: \"seconds\" must be a positive number"},
        BadLevelList{"a_later_level_the_map_does_not_reach",
                     R"({"levels": [{"name": "Yard", "scene": "Yard", "script": "a.jsonl", "seconds": 5},
                                    {"name": "Barn", "scene": "Barn", "script": "b.jsonl", "seconds": 5}]})",
                     "/levels/1: \"map\" is missing"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(WholeGameMode, plays_each_level_to_its_end_and_prints_the_table_with_what_the_player_logged_as_bought) {
  contenttest::TempContent content;
  WriteYardGame(content, R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 30})");
  // The waits add up to 3 s: the gate is logged at 2 s and the kitchen at 3 s. The second "bought:
  // gate" adds no entry to the table, and neither do the sentences that merely mention something
  // being bought, nor "round".
  content.Write("scripts/Yard.jsonl",
                "{\"wait\": 2}\n{\"log\": \"bought: gate\"}\n{\"wait\": 1}\n{\"log\": \"bought: gate\"}\n"
                "{\"log\": \"kitchen bought\"}\n{\"log\": \"the first machine is bought, the camera turns\"}\n"
                "{\"log\": \"tutorial step 5: the second machine is bought\"}\n"
                "{\"log\": \"round\"}\n");
  const WholeGameOutcome outcome = PlayWholeGameWith({"--content", content.Root().string()});
  ASSERT_EQ(outcome.code, CommandLine::kOk) << outcome.err;
  EXPECT_NE(outcome.out.find("Yard: played to its end in"), std::string::npos) << outcome.out;
  // The script's own end is the level's end, not the 30 s it was allowed.
  EXPECT_NE(outcome.out.find("| Yard | 3 s |  | none saved | 0 | 0 | gate (0:02), kitchen bought (0:03) |"), std::string::npos)
      << outcome.out;
  // The total row keeps play and travel apart, 3 s and 0 s, then gives their sum.
  EXPECT_NE(outcome.out.find("| **whole game** | 3 s | 0 s | | 0 | 0 | 3 s in all |"), std::string::npos)
      << outcome.out;
}

// A game that starts but cannot be finished, with the words its complaint must contain.
struct FailedLevel {
  const char* what;
  const char* levels;
  const char* script;  // every level's
  const char* says;
};

class WholeGameStops : public testing::TestWithParam<FailedLevel> {};

// The run ends as failed, yet the table is still printed and has a row for the yard.
TEST_P(WholeGameStops, at_a_level_that_is_not_played_to_its_end_and_names_it) {
  contenttest::TempContent content;
  WriteYardGame(content, GetParam().levels);
  content.Write("scripts/Yard.jsonl", GetParam().script);
  const WholeGameOutcome outcome = PlayWholeGameWith({"--content", content.Root().string()});
  EXPECT_EQ(outcome.code, CommandLine::kFailed);
  EXPECT_NE(outcome.err.find(GetParam().says), std::string::npos) << outcome.err;
  // What was played before it is still shown.
  EXPECT_NE(outcome.out.find("| Yard |"), std::string::npos) << outcome.out;
}

// The four ways to stop: an expect step that is false, since the gate is active; a 60 s wait
// against a limit of 2 s; a script that ends without the key named by "done" having been saved;
// and a map trip through #mapFarm2, an id the yard scene does not have. In the last one the yard
// itself plays through, and the failure belongs to the trip.
INSTANTIATE_TEST_SUITE_P(
    Levels, WholeGameStops,
    testing::Values(
        FailedLevel{"a_failed_step", R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 5})",
                    "{\"expect\": \"#gate:active == false\"}\n",
                    "Yard: the run failed (exit code 1)"},
        FailedLevel{"a_player_still_playing_when_the_time_is_up",
                    R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 2})",
                    "{\"wait\": 60}\n{\"log\": \"never\"}\n",
                    "Yard: the scripted player Yard.jsonl did not reach its end within 2 s"},
        FailedLevel{"a_last_zone_that_never_opened",
                    R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 5, "done": "passed1"})",
                    "{\"wait\": 1}\n", "Yard: its script ended, but the saved key \"passed1\""},
        FailedLevel{"a_map_with_no_way_to_the_next_level",
                    R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 5},
                       {"name": "Barn", "scene": "Barn", "map": "#mapFarm2", "script": "Yard.jsonl", "seconds": 5})",
                    "{\"wait\": 1}\n", "the map trip to Barn (#mapFarm2) did not arrive in Barn"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(WholeGameMode, goes_on_past_a_level_whose_player_fails_a_check_after_its_last_zone_and_notes_it) {
  contenttest::TempContent content;
  // The yard's "last zone" is its first coin: the saved money reads 1.
  content.Write("build.json", R"({"scenes": ["scenes/Yard.json"]})");
  // The yard needs a MoneyManager here, because the script calls its AddMoney and the level's
  // "done" key is the saved money.
  content.Write("scenes/Yard.json",
                R"({"objects": [{"name": "Bank", "id": "bank", "components": [{"type": "MoneyManager"}]}]})");
  content.Write("scripts/WholeGame.json",
                R"({"levels": [{"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 5,
                                "done": "currentMoney"}]})");
  // One coin comes in at 0.5 s, which satisfies "done". At 1 s the script expects at least 2 and
  // fails, as only 1 is saved. Because the level was already done, the exit code stays kOk and the
  // failure becomes a note. Without "done", a false expect ends the run, as in WholeGameStops.
  content.Write("scripts/Yard.jsonl",
                "{\"wait\": 0.5}\n{\"call\": \"#bank\", \"op\": \"AddMoney\", \"arg\": 1}\n{\"wait\": 0.5}\n"
                "{\"expect\": \"store:currentMoney >= 2\"}\n");
  const WholeGameOutcome outcome = PlayWholeGameWith({"--content", content.Root().string()});
  EXPECT_EQ(outcome.code, CommandLine::kOk) << outcome.err;
  EXPECT_NE(outcome.err.find("note: Yard: its last zone opened, but a later step of Yard.jsonl failed"),
            std::string::npos)
      << outcome.err;
  // 0.5 s and 0.5 s of waiting make the 1 s, and the money column shows the single coin.
  EXPECT_NE(outcome.out.find("| Yard | 1 s |  | 1 |"), std::string::npos) << outcome.out;
}

TEST(WholeGameMode, refuses_a_work_folder_that_already_holds_a_save) {
  contenttest::TempContent content;
  WriteYardGame(content, R"({"name": "Yard", "scene": "Yard", "script": "Yard.jsonl", "seconds": 5})");
  // A few words of text are enough to stand for a save here; the run must fail and say so instead
  // of playing on top of it.
  content.Write("work/game.db", "an earlier game");
  const WholeGameOutcome outcome =
      PlayWholeGameWith({"--content", content.Root().string(), "--work", content.Path("work").string()});
  EXPECT_EQ(outcome.code, CommandLine::kFailed);
  EXPECT_NE(outcome.err.find("already holds a save"), std::string::npos) << outcome.err;
}

struct PlayTimeCase {
  double seconds;
  const char* reads;
};

// Fractions are cut off, not rounded: 572.3 s is 9 × 60 + 32.3 and reads 9 min 32 s. Once a larger
// unit appears the smaller ones stay even at zero, as in 1 h 0 min 0 s, and 3845 s is 3600 + 4 ×
// 60 + 5.
TEST(WholeGameTable, play_times_read_in_hours_minutes_and_seconds) {
  const PlayTimeCase cases[] = {{0.4, "0 s"}, {42.0, "42 s"}, {60.0, "1 min 0 s"}, {572.3, "9 min 32 s"},
                                {3600.0, "1 h 0 min 0 s"}, {3845.0, "1 h 4 min 5 s"}};
  for (const PlayTimeCase& c : cases) EXPECT_EQ(app::PlayTime(c.seconds), c.reads) << c.seconds;
}

TEST(WholeGameTable, adds_the_levels_and_the_map_trips_up_in_its_last_row) {
  app::WholeGameRow farm;
  farm.level = "First farm";
  farm.played = 572;
  farm.money = 35;
  farm.zones = 3;
  // Purchase times are in seconds and print as minutes and seconds: 42.4 becomes 0:42 and 104
  // becomes 1:44.
  farm.bought = {{42.4, "second pen"}, {104, "kitchen"}};
  app::WholeGameRow city;
  city.level = "City";
  city.played = 1800;
  city.trip = 8;
  city.upgrades = 2;
  // 572 + 1800 is 2372 s, or 39 min 32 s, and the 8 s trip brings the sum to 39 min 40 s. The
  // city's money was left unset and reads "none saved", not 0, while the farm's unset trip is left
  // blank. The total row adds no money up.
  EXPECT_EQ(app::WholeGameTable({farm, city}),
            "| level | played | map trip there | money saved at the end | zones bought | upgrades bought |"
            " bought, as the player logs it (at) |\n"
            "|---|---|---|---|---|---|---|\n"
            "| First farm | 9 min 32 s |  | 35 | 3 | 0 | second pen (0:42), kitchen (1:44) |\n"
            "| City | 30 min 0 s | 8 s | none saved | 0 | 2 |  |\n"
            "| **whole game** | 39 min 32 s | 8 s | | 3 | 2 | 39 min 40 s in all |\n");
}

TEST(GameCommandLine, offers_the_whole_game_mode) {
  const CommandLine cli = app::GameCommandLine();
  // Stops here if the mode is not listed, before its usage line is looked for.
  ASSERT_NE(cli.Find("whole-game"), nullptr);
  EXPECT_NE(cli.Usage().find("haystack whole-game --content DIR [--work DIR]"), std::string::npos) << cli.Usage();
}

}  // namespace
