// Time away on the farms after the first: a player arrives on the pig farm with the first
// farm passed, plays it a while and closes the game; two hours of the calendar later the game
// opens on the pig farm with the offline panel paying each farm its rate, the pig farm's clock
// having stood still while it was played, and the money panel doubling a row for free. On the
// bee farm the balloon drop is ready three minutes into a new game and a phone car calls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ScenarioRun.h"
#include "engine/store/SaveStore.h"
#include "engine/system/LocalClock.h"
#include "progression/OfflineIncome.h"

namespace fs = std::filesystem;

namespace {

using engine::LocalClock;

// Away time stays under the three-hour cap for the farm being played (600 + 7200 = 7800 s) but
// passes it for farm 1 (3600 + 7200 s, plus the time played), so one gap exercises both the plain
// rate and the cap.
constexpr double kTwoHours = 7200.0;
constexpr double kSinceFirstFarm = 600.0;    // farm 1 was passed ten minutes before the arrival
constexpr double kSinceFirstCollect = 3600.0;  // and its money collected an hour before

// Reads a dump that a script wrote in mid-run, as opposed to the final one PlayAt hands back. Call
// it after the exit code has been asserted, so that the script is known to have got past its dump
// steps.
scenario::Json LaterFarmDump(const fs::path& file) {
  std::ifstream in(file);
  return scenario::Json::parse(in);
}

TEST(LaterFarmsAway, two_hours_away_from_the_pig_farm_pay_what_the_rates_say_and_its_clock_stood_still_while_played) {
  scenario::Files files;
  const fs::path save = files.Path("pigs.db");
  // One instant serves both the seeded clocks and the start of the run, so the ages of the clocks
  // are exact and do not depend on when the test is run.
  const LocalClock::Micros arrival = app::RunOptions::kDefaultNow;
  {
    // The first farm passed (which started the pig farm's clock) and its tip taken long ago.
    engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
    // The store lives in this block alone and is destroyed at its end, before PlayAt is given the
    // same save file.
    opened.store.SetInt("passed1", 1);
    opened.store.SetInt("lastbuildindex", 2);
    opened.store.SetInt("offlineincomefirsttip", 1);
    opened.store.SetInt("currentMoney", 50);
    // The digit in the key is the farm's number, and the stored moment is where its time away
    // starts counting. The negative offset puts it in the past: at arrival farm 1 is 3600 s old
    // and farm 2 is 600 s.
    opened.store.SetString("timestring1", scenario::MomentText(scenario::SecondsAfter(arrival, -kSinceFirstCollect)));
    opened.store.SetString("timestring2", scenario::MomentText(scenario::SecondsAfter(arrival, -kSinceFirstFarm)));
  }
  // The expect step checks that the panel has a row for farm 2 on arrival. The wait of 300 s is
  // much longer than the 2 s tolerance used below, so a clock that ran on during play would be
  // noticed.
  files.Write("play.jsonl",
              "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#awayRow2:LevelOffineIncomeControl.CityIndex == 2 && #offlineButton:active == true\"}\n"
              "{\"wait\": 300}\n"
              "{\"app\": \"quit\"}\n"
              "{\"end\": true}\n");
  const auto played = scenario::PlayAt(save, files.Path("play.jsonl"), 330, arrival);
  ASSERT_EQ(played.exitCode, 0) << played.err << played.out;
  // The quitting moment comes from the length the run reports, since loading the scene adds to the
  // scripted waits of 300.5 s.
  const LocalClock::Micros quit = scenario::SecondsAfter(arrival, played.seconds);
  // The age at quitting must still be about 600 s, as it was at arrival; had the five minutes
  // counted, it would be about 900 s.
  EXPECT_NEAR(scenario::FarmClockSeconds(played.dump, 2, quit), kSinceFirstFarm, 2.0)
      << "five minutes on the pig farm are not counted as time away from it";
  // Farm 1 is the counterpart: its age grows with the play, from 3600 s to about 3900 s.
  EXPECT_NEAR(scenario::FarmClockSeconds(played.dump, 1, quit), kSinceFirstCollect + played.seconds, 2.0)
      << "the farm not played earns on";

  const LocalClock::Micros back = scenario::SecondsAfter(quit, kTwoHours);
  // Works out a farm's pay from the clock saved by the first run, in whole seconds. It uses the
  // game's own OfflineEarning, so the literal amounts checked further down are what pin the
  // formula itself.
  const auto expected = [&](int farm, float rate) {
    const double seconds = scenario::FarmClockSeconds(played.dump, farm, back);
    return game::OfflineEarning(rate, game::kOfflineCapSeconds, static_cast<int>(std::trunc(seconds)));
  };
  // About 3900 + 7200 = 11100 s have passed, which the cap cuts to 10800 s: three hours at 120
  // make 360.
  const int farm1 = expected(1, 120.0f);
  // 600 + 7200 = 7800 s is below the cap: 7800 / 3600 * 240 = 520.
  const int farm2 = expected(2, 240.0f);
  // The order of the dumps matters: rows is taken before anything is pressed, paid straight after
  // the double while the money panel may still be counting, and counted once that panel has
  // closed. Row 3 must be hidden because farm 2 has not been passed.
  files.Write("back.jsonl",
              "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#offlinePanel:active == true && #awayRow3:active == false\"}\n"
              "{\"dump\": \"" + files.Path("rows.json").string() + "\"}\n"
              "{\"call\": \"#awayRow1\", \"op\": \"CollectButtonPressed\"}\n"
              "{\"call\": \"#awayRow2\", \"op\": \"DoubleButtonPressed\"}\n"
              "{\"expect\": \"#moneyPanel:active == true && #offlinePanel:active == false\"}\n"
              "{\"call\": \"#moneyPanel\", \"op\": \"ButtonRVDouble\"}\n"
              "{\"dump\": \"" + files.Path("paid.json").string() + "\"}\n"
              "{\"waitUntil\": \"#moneyPanel:active == false\", \"timeout\": 3}\n"
              "{\"dump\": \"" + files.Path("counted.json").string() + "\"}\n"
              "{\"end\": true}\n");
  // The same save file is reopened, so this run starts from what the first one left in it.
  const auto opened = scenario::PlayAt(save, files.Path("back.jsonl"), 20, back);
  ASSERT_EQ(opened.exitCode, 0) << opened.err << opened.out;
  const scenario::Json rows = LaterFarmDump(files.Path("rows.json"));
  const scenario::Json paid = LaterFarmDump(files.Path("paid.json"));
  const scenario::Json counted = LaterFarmDump(files.Path("counted.json"));
  const int shown1 = scenario::IntOf(rows, "#awayRow1", "LevelOffineIncomeControl", "currentEarning");
  const int shown2 = scenario::IntOf(rows, "#awayRow2", "LevelOffineIncomeControl", "currentEarning");
  EXPECT_EQ(shown1, 360) << "farm 1 ran over three hours: capped at three hours' worth";
  EXPECT_EQ(farm1, 360);
  // At 240 an hour a coin takes 15 s, so a tolerance of one coin absorbs the second or so by which
  // the two clock readings may differ.
  EXPECT_NEAR(shown2, farm2, 1) << "two hours and ten minutes at 240 an hour";
  EXPECT_EQ(shown2, 520);
  // With rows of 360 and 520 the balance grows by 360 + 2 * 520 = 1400 between the two dumps.
  EXPECT_EQ(scenario::SavedInt(paid, "currentMoney"), scenario::SavedInt(rows, "currentMoney") + shown1 + 2 * shown2)
      << "the collect and the free double are the player's at the press";
  // Guards against paying twice, once at the press and again when the counting animation ends.
  EXPECT_EQ(scenario::SavedInt(counted, "currentMoney"), scenario::SavedInt(paid, "currentMoney"))
      << "the count and the coins add nothing more";
}

TEST(LaterFarmsAway, on_the_bee_farm_the_balloon_drop_comes_three_minutes_in_and_a_phone_car_calls_with_its_goods) {
  scenario::Files files;
  const fs::path save = files.Path("bees.db");
  // No timestring is seeded, as this test looks at timers that run within a single session.
  scenario::SeedSave(save, {{"passed1", 1}, {"passed2", 1}, {"lastbuildindex", 3}, {"offlineincomefirsttip", 1}});
  // The first expect finds the drop not ready and its button hidden, so the later wait sees a real
  // change. Pressing the button does not take the drop; the player has to walk to the spot, and
  // isReady falling back to false marks the taking.
  files.Write("bees.jsonl",
              "{\"waitUntil\": \"scene == Level3\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#dropSpot:TimedMehanicManager.isReady == false && #parachuteButton:active == false\"}\n"
              "{\"waitUntil\": \"#parachuteButton:active == true\", \"timeout\": 200}\n"
              "{\"log\": \"drop ready\"}\n"
              "{\"call\": \"#gm\", \"op\": \"ParachuteButtonPressed\"}\n"
              "{\"walkTo\": \"#dropSpot\", \"within\": 0.4, \"timeout\": 60}\n"
              "{\"waitUntil\": \"#dropSpot:TimedMehanicManager.isReady == false\", \"timeout\": 5}\n"
              "{\"log\": \"drop taken\"}\n"
              "{\"waitUntil\": \"#phoneOrder:PhoneOrderControl.isReady == true\", \"timeout\": 400}\n"
              "{\"log\": \"phone order came\"}\n"
              "{\"expect\": \"#phoneCall:active == true\"}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayAt(save, files.Path("bees.jsonl"), 500, app::RunOptions::kDefaultNow);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const double ready = scenario::LoggedAt(run.out, "drop ready");
  EXPECT_NEAR(ready, 180.0, 2.0);
  const double called = scenario::LoggedAt(run.out, "phone order came");
  // The bounds are 300 s give or take a fifth, 240 to 360 s, with a second to spare at the top.
  EXPECT_GE(called, 240.0);
  EXPECT_LE(called, 361.0);
  EXPECT_EQ(scenario::SavedInt(run.dump, "TM_Ready"), -1) << "the drop was taken";
  const std::string first = scenario::Field(run.dump, "#phoneOrder", "PhoneOrderControl", "firstProType").get<std::string>();
  // The goods vary from order to order, so any of the four names will do; the one found is printed
  // if none matches.
  EXPECT_TRUE(first == "Bee" || first == "Honey" || first == "Propolis" || first == "Flower") << first;
  EXPECT_GE(scenario::IntOf(run.dump, "#phoneOrder", "PhoneOrderControl", "firstProCap"), 1);
}

// The city with its diner open, arrived from farm 4 ten minutes after passing it.
void SeedCityWithTheDinerOpen(const fs::path& save, LocalClock::Micros arrival) {
  // The store closes when this function returns, so the caller can start a run on the file
  // straight away.
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  for (int farm = 1; farm <= 4; ++farm) opened.store.SetInt("passed" + std::to_string(farm), 1);
  opened.store.SetInt("lastbuildindex", 5);
  opened.store.SetInt("offlineincomefirsttip", 1);
  opened.store.SetInt("currentMoney", 120);
  // The city script's second expect relies on these values: with them the diner's object and the
  // phone order must both be active on arrival.
  opened.store.SetInt("sectionLevel5", 3);
  for (const char* spot : {"cityFence", "cityLamp", "cityBench", "cityChairs", "cityTables"}) opened.store.SetInt(spot, 2);
  opened.store.SetInt("cityTerraceLamps", 1);
  // Only farm 5 gets a clock, although four farms are passed, because the test checks the city's
  // row alone.
  opened.store.SetString("timestring5", scenario::MomentText(scenario::SecondsAfter(arrival, -kSinceFirstFarm)));
}

TEST(LaterFarmsAway, the_city_dresses_the_farmer_for_free_calls_a_phone_car_for_diner_goods_and_pays_its_time_away_doubled) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  const LocalClock::Micros arrival = app::RunOptions::kDefaultNow;
  SeedCityWithTheDinerOpen(save, arrival);
  // The wait for the phone order allows 450 s, beyond the latest arrival accepted below, so a late
  // call fails on the time check with its figure shown.
  files.Write("city.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#awayRow5:LevelOffineIncomeControl.CityIndex == 5 && #offlineButton:active == true\"}\n"
              "{\"expect\": \"#dinerOpens:active == true && #phoneOrder:activeInHierarchy == true\"}\n"
              // The style button, the tools' tab and the free golden rake.
              "{\"call\": \"#styleButton\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"expect\": \"#stylePanel:active == true\"}\n"
              "{\"call\": \"#styleTabTool\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"call\": \"#styleTool3\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"waitUntil\": \"#phoneOrder:PhoneOrderControl.isReady == true\", \"timeout\": 450}\n"
              "{\"log\": \"phone order came\"}\n"
              "{\"expect\": \"#phoneCall:active == true && #phoneCar:active == true\"}\n"
              "{\"app\": \"quit\"}\n"
              "{\"end\": true}\n");
  const auto played = scenario::PlayAt(save, files.Path("city.jsonl"), 480, arrival);
  ASSERT_EQ(played.exitCode, 0) << played.err << played.out;
  EXPECT_EQ(scenario::SavedInt(played.dump, "Tool3"), 1) << "the bonus rake is the farmer's";
  EXPECT_EQ(scenario::SavedInt(played.dump, "Toolselected"), 3) << "and in the farmer's hands";
  // The balance is still the seeded 120, so neither the rake nor the minutes of play changed it.
  EXPECT_EQ(scenario::SavedInt(played.dump, "currentMoney"), 120) << "a free piece costs nothing";
  const double called = scenario::LoggedAt(played.out, "phone order came");
  // The same spread as on the bee farm, 300 s give or take a fifth, here with a second of slack at
  // both ends: 239 to 361 s.
  EXPECT_GE(called, 0.8 * 300 - 1);
  EXPECT_LE(called, 1.2 * 300 + 1);
  const std::string first = scenario::Field(played.dump, "#phoneOrder", "PhoneOrderControl", "firstProType").get<std::string>();
  EXPECT_TRUE(first == "FriedEgg" || first == "KFC_Chicken" || first == "Nugget") << first;
  const LocalClock::Micros quit = scenario::SecondsAfter(arrival, played.seconds);
  // The phone car takes some four minutes or more to come, so a clock that ran during play would
  // be far outside the 2 s allowed.
  EXPECT_NEAR(scenario::FarmClockSeconds(played.dump, 5, quit), kSinceFirstFarm, 2.0) << "the city earns nothing while played";

  const LocalClock::Micros back = scenario::SecondsAfter(quit, kTwoHours);
  // 600 + 7200 = 7800 s, under the cap, at 600 an hour gives 1300.
  const int owed = game::OfflineEarning(600.0f, game::kOfflineCapSeconds,
                                        static_cast<int>(std::trunc(scenario::FarmClockSeconds(played.dump, 5, back))));
  // This script clicks the Button components, where the pig farm's calls the panel's methods
  // directly, so the wiring from button to payment is covered as well.
  files.Write("back.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#offlinePanel:active == true && #awayRow5:active == true\"}\n"
              "{\"dump\": \"" + files.Path("rows.json").string() + "\"}\n"
              "{\"call\": \"#awayDouble5\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"expect\": \"#moneyPanel:active == true\"}\n"
              "{\"call\": \"#moneyPanelDouble\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"dump\": \"" + files.Path("paid.json").string() + "\"}\n"
              "{\"end\": true}\n");
  const auto opened = scenario::PlayAt(save, files.Path("back.jsonl"), 20, back);
  ASSERT_EQ(opened.exitCode, 0) << opened.err << opened.out;
  const scenario::Json rows = LaterFarmDump(files.Path("rows.json"));
  const scenario::Json paid = LaterFarmDump(files.Path("paid.json"));
  const int shown = scenario::IntOf(rows, "#awayRow5", "LevelOffineIncomeControl", "currentEarning");
  EXPECT_NEAR(shown, owed, 1) << "two hours and ten minutes at the city's 600 an hour";
  EXPECT_EQ(owed, 1300);
  // The row's 1300 is paid twice over, so the balance rises by 2600 between the dumps.
  EXPECT_EQ(scenario::SavedInt(paid, "currentMoney"), scenario::SavedInt(rows, "currentMoney") + 2 * shown)
      << "the free double is the player's at the press";
}

}  // namespace
