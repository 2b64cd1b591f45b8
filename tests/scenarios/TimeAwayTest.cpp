// Time away, played through: the first farm to its end, the first collect's tip, a ride to the
// second farm and back, the game closed for two hours of the calendar and opened again. The
// offline panel opens and pays what each farm's rate and the cap say, the balloon drop waiting
// since the first farm is taken, and the phone car calls and is served.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ScenarioRun.h"
#include "engine/system/LocalClock.h"
#include "progression/OfflineIncome.h"

namespace fs = std::filesystem;

namespace {

using engine::LocalClock;

constexpr double kAway = 7200.0;

const char* const kBack =
    "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
    "{\"wait\": 0.5}\n"
    "{\"expect\": \"#offlinePanel:active == true\"}\n";

TEST(TimeAway, two_hours_away_pay_each_farm_its_rate_and_the_drop_and_the_phone_car_wait) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  LocalClock::Micros now = app::RunOptions::kDefaultNow;

  const auto farm = scenario::PlayAt(save, scenario::ShippedContent() / "scripts" / "FirstFarm.jsonl", 900, now);
  ASSERT_EQ(farm.exitCode, 0) << farm.err;
  ASSERT_EQ(scenario::SavedInt(farm.dump, "passed1"), 1);
  EXPECT_EQ(scenario::SavedInt(farm.dump, "TM_Ready"), 1) << "the first drop was ready three minutes in";
  now = scenario::SecondsAfter(now, farm.seconds + 1.0);

  // The tip a minute into the farm, then the ride to farm 2 and back, then the game is closed.
  files.Write("tip.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
              "{\"waitUntil\": \"#offlineButton:active == true\", \"timeout\": 70}\n"
              "{\"call\": \"#gm\", \"op\": \"ShowOfflineIncomePanel\"}\n"
              "{\"expect\": \"#awayRow1:LevelOffineIncomeControl.currentEarning == 20\"}\n"
              "{\"expect\": \"#awayRow2:active == true && #awayRow3:active == false\"}\n"
              "{\"call\": \"#awayRow1\", \"op\": \"CollectButtonPressed\"}\n"
              "{\"call\": \"#gm\", \"op\": \"CloseOfflineMenu\"}\n"
              "{\"log\": \"tip collected\"}\n"
              "{\"walkTo\": \"#vehicleA\", \"within\": 0.5, \"timeout\": 40}\n"
              "{\"waitUntil\": \"scene == Level2\", \"timeout\": 20}\n"
              "{\"wait\": 1}\n"
              "{\"walkTo\": \"#vehicleA\", \"within\": 0.5, \"timeout\": 40}\n"
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 20}\n"
              "{\"wait\": 1}\n"
              "{\"app\": \"quit\"}\n"
              "{\"end\": true}\n");
  const auto tip = scenario::PlayAt(save, files.Path("tip.jsonl"), 200, now);
  ASSERT_EQ(tip.exitCode, 0) << tip.err << tip.out;
  EXPECT_EQ(scenario::SavedInt(tip.dump, "currentMoney"), scenario::SavedInt(farm.dump, "currentMoney") + 20);
  EXPECT_EQ(scenario::SavedInt(tip.dump, "offlineincomefirsttip"), 1);
  const LocalClock::Micros quit = scenario::SecondsAfter(now, tip.seconds);
  const LocalClock::Micros back = scenario::SecondsAfter(quit, kAway);

  // What the panel must show: farm 1 from the tip on, less the time it was played; farm 2
  // from the first farm's end; both capped at three hours.
  // The panel counts a moment after the farm opens: a few seconds' worth of leeway.
  const auto earned = [&](int number, float rate, double later) {
    const double seconds = scenario::FarmClockSeconds(tip.dump, number, scenario::SecondsAfter(back, later));
    return game::OfflineEarning(rate, game::kOfflineCapSeconds, static_cast<int>(std::trunc(seconds)));
  };
  const double farm1 = scenario::FarmClockSeconds(tip.dump, 1, back);
  ASSERT_GT(farm1, kAway - 1.0);
  ASSERT_LT(farm1, kAway + 60.0) << "the farm played earned nothing while played";
  ASSERT_GT(scenario::FarmClockSeconds(tip.dump, 2, back), kAway);
  const auto within = [](const char* row, int low, int high) {
    return std::string("#") + row + ":LevelOffineIncomeControl.currentEarning >= " + std::to_string(low) + " && #" + row +
           ":LevelOffineIncomeControl.currentEarning <= " + std::to_string(high);
  };
  const std::string rows = "{\"expect\": \"" + within("awayRow1", earned(1, 120.0f, 0), earned(1, 120.0f, 5)) + " && " +
                           within("awayRow2", earned(2, 240.0f, 0), earned(2, 240.0f, 5)) +
                           " && #awayRow3:active == false\"}\n";
  files.Write("back.jsonl",
              std::string(kBack) + rows +
                  "{\"dump\": \"" + files.Path("rows.json").string() + "\"}\n"
                  "{\"call\": \"#awayRow1\", \"op\": \"CollectButtonPressed\"}\n"
                  "{\"call\": \"#awayRow2\", \"op\": \"CollectButtonPressed\"}\n"
                  "{\"call\": \"#gm\", \"op\": \"CloseOfflineMenu\"}\n"
                  "{\"dump\": \"" + files.Path("paid.json").string() + "\"}\n"
                  "{\"expect\": \"#dropSpot:TimedMehanicManager.isReady == true && #parachuteButton:active == true\"}\n"
                  "{\"call\": \"#gm\", \"op\": \"ParachuteButtonPressed\"}\n"
                  "{\"walkTo\": \"#dropSpot\", \"within\": 0.4, \"timeout\": 40}\n"
                  "{\"waitUntil\": \"#dropSpot:TimedMehanicManager.isReady == false\", \"timeout\": 5}\n"
                  "{\"log\": \"drop taken\"}\n"
                  "{\"waitUntil\": \"#phoneOrder:PhoneOrderControl.isReady == true\", \"timeout\": 400}\n"
                  "{\"log\": \"phone order came\"}\n"
                  "{\"end\": true}\n");
  const auto opened = scenario::PlayAt(save, files.Path("back.jsonl"), 500, back);
  ASSERT_EQ(opened.exitCode, 0) << opened.err << opened.out;
  std::ifstream rowsFile(files.Path("rows.json"));
  std::ifstream paidFile(files.Path("paid.json"));
  const scenario::Json shown = scenario::Json::parse(rowsFile);
  const scenario::Json paid = scenario::Json::parse(paidFile);
  const int earned1 = scenario::Field(shown, "#awayRow1", "LevelOffineIncomeControl", "currentEarning").get<int>();
  const int earned2 = scenario::Field(shown, "#awayRow2", "LevelOffineIncomeControl", "currentEarning").get<int>();
  EXPECT_EQ(earned1, 240) << "two hours at 120 an hour";
  EXPECT_GE(earned2, 480) << "more than two hours at 240 an hour";
  EXPECT_EQ(scenario::SavedInt(paid, "currentMoney"), scenario::SavedInt(shown, "currentMoney") + earned1 + earned2)
      << "credited at Collect, before a coin lands";
  EXPECT_GT(scenario::LoggedAt(opened.out, "phone order came"), scenario::LoggedAt(opened.out, "drop taken"));
  EXPECT_FALSE(scenario::SavedInt(opened.dump, "TM_Ready") == 1) << "the drop was taken";
}

// Back after two hours (and a few seconds more, which draw the phone car other orders) on a
// copy of the save; the first return whose car orders corn only is played again with the corn
// carried to the car.
TEST(TimeAway, the_phone_car_that_calls_after_the_absence_is_loaded_and_pays_at_collect) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  LocalClock::Micros now = app::RunOptions::kDefaultNow;
  const auto farm = scenario::PlayAt(save, scenario::ShippedContent() / "scripts" / "FirstFarm.jsonl", 900, now);
  ASSERT_EQ(farm.exitCode, 0) << farm.err;
  files.Write("close.jsonl", "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n{\"app\": \"quit\"}\n{\"end\": true}\n");
  now = scenario::SecondsAfter(now, farm.seconds + 1.0);
  const auto closed = scenario::PlayAt(save, files.Path("close.jsonl"), 20, now);
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  const LocalClock::Micros back = scenario::SecondsAfter(now, closed.seconds + kAway);

  const std::string untilTheCall =
      "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
      "{\"waitUntil\": \"#phoneOrder:PhoneOrderControl.isReady == true\", \"timeout\": 400}\n"
      "{\"log\": \"phone order came\"}\n";
  // A probe only needs the order the car will bring: it has the car call at once (its order
  // comes from the same draws as the call it would make minutes later).
  files.Write("probe.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
              "{\"wait\": 0.5}\n"
              "{\"call\": \"#phoneOrder\", \"op\": \"ShowOrder\"}\n"
              "{\"end\": true}\n");
  int extra = 0;
  int corn = 0;
  for (int candidate = 1; candidate <= 24 && extra == 0; ++candidate) {
    const fs::path copy = files.Path("probe" + std::to_string(candidate) + ".db");
    fs::copy_file(save, copy);
    const auto probe = scenario::PlayAt(copy, files.Path("probe.jsonl"), 20, scenario::SecondsAfter(back, candidate));
    ASSERT_EQ(probe.exitCode, 0) << probe.err << probe.out;
    const auto field = [&](const char* name) { return scenario::Field(probe.dump, "#phoneOrder", "PhoneOrderControl", name); };
    if (field("firstProType") == "Corn" && field("isOnly1Product") == true) {
      extra = candidate;
      corn = field("firstProCap").get<int>();
    }
  }
  ASSERT_NE(extra, 0) << "no corn-only order in 24 returns";

  // Four plots a round, then to the car; the plots regrow while the other four are picked. A
  // round more than the order needs makes up for a plot not grown back yet.
  std::string serve = untilTheCall;
  for (int round = 0; round * 4 < corn + 4; ++round) {
    for (int plot = 0; plot < 4; ++plot) {
      serve += "{\"walkTo\": \"#plot" + std::to_string((round % 2) * 4 + plot) + "\", \"within\": 0.5, \"timeout\": 40}\n";
    }
    serve += "{\"walkTo\": \"#phoneOrder\", \"within\": 1.0, \"timeout\": 60}\n{\"wait\": 2.5}\n";
  }
  serve += "{\"waitUntil\": \"#phoneOrder:PhoneOrderControl.isFull == true\", \"timeout\": 10}\n"
           "{\"dump\": \"" + files.Path("loaded.json").string() + "\"}\n"
           "{\"call\": \"#phoneOrder\", \"op\": \"CollectMoneyPressed\"}\n"
           "{\"log\": \"served\"}\n"
           "{\"dump\": \"" + files.Path("served.json").string() + "\"}\n"
           "{\"end\": true}\n";
  files.Write("serve.jsonl", serve);
  const auto served = scenario::PlayAt(save, files.Path("serve.jsonl"), 700, scenario::SecondsAfter(back, extra));
  ASSERT_EQ(served.exitCode, 0) << served.err << served.out;
  std::ifstream loadedFile(files.Path("loaded.json"));
  std::ifstream servedFile(files.Path("served.json"));
  const scenario::Json loaded = scenario::Json::parse(loadedFile);
  const scenario::Json paid = scenario::Json::parse(servedFile);
  const int price = scenario::Field(loaded, "#phoneOrder", "PhoneOrderControl", "orderPrice").get<int>();
  EXPECT_GT(price, 0);
  EXPECT_EQ(scenario::SavedInt(paid, "currentMoney"), scenario::SavedInt(loaded, "currentMoney") + price);
}

}  // namespace
