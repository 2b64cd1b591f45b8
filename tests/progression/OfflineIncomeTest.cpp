// Offline income: what a farm earns while away, capped; Collect pays at once and restarts the
// farm's clock; which farms' rows show; the farm being played earns nothing while played;
// the panel opens when the player is back after more than ten minutes, through the app's
// background and foreground events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FreeBonus.h"
#include "engine/present/Button.h"
#include "engine/present/Text.h"
#include "progression/AwayScene.h"
#include "progression/LevelOffineIncomeControl.h"
#include "progression/OffilneMoneyPanelScript.h"
#include "progression/OffliceIncomeRedDotChecker.h"
#include "progression/OfflineIncome.h"
#include "progression/OfflineMoneyChecker.h"
#include "progression/PlayedFarmClock.h"

using namespace progressiontest;

namespace {

// The offline income panel (hidden) with a row for each of farms 1 to 5, at 120 coins an hour
// times the farm's number, and the checker with its button.
struct IncomePanel {
  engine::GameObject* panel = nullptr;
  std::vector<game::LevelOffineIncomeControl*> rows;
  game::OfflineMoneyChecker* checker = nullptr;
  engine::GameObject* button = nullptr;
  // The money panel a row's "x2 FREE" opens.
  game::OffilneMoneyPanelScript* offer = nullptr;

  // All objects are created and wired within one build scope, and the panel is handed to the
  // GameManager and its button to the checker here, because no content file does it for these
  // tests.
  explicit IncomePanel(AwayScene& s) {
    engine::Engine& e = s.e;
    engine::Engine::BuildScope scope(e);
    panel = &e.CreateObject("OfflineIncomePanel");
    // The rows are children of the panel, so while it is inactive they are inactive in the
    // hierarchy too, whatever their own flag says.
    panel->SetActive(false);
    s.gm->OfflineIncomePanel = panel;
    for (int farm = 1; farm <= 5; ++farm) {
      auto& rowObject = e.CreateObject("Row" + std::to_string(farm), &panel->transform());
      auto& row = rowObject.AddComponent<game::LevelOffineIncomeControl>();
      row.CityIndex = farm;
      row.levelHrEarningBase = 120.0f * static_cast<float>(farm);
      row.currentEarningText = &e.CreateObject("Earned", &rowObject.transform()).AddComponent<engine::Text>();
      row.CollectButton = &e.CreateObject("Collect", &rowObject.transform()).AddComponent<engine::Button>();
      row.GoButton = &e.CreateObject("Go", &rowObject.transform()).AddComponent<engine::Button>();
      row.DoubleButton = &e.CreateObject("Double", &rowObject.transform()).AddComponent<engine::Button>();
      rows.push_back(&row);
    }
    offer = &e.CreateObject("OfflineMoneyPanel").AddComponent<game::OffilneMoneyPanelScript>();
    offer->gameObject().SetActive(false);
    offer->amountText = &e.CreateObject("Amount", &offer->transform()).AddComponent<engine::Text>();
    offer->RVButton = &e.CreateObject("Double", &offer->transform()).AddComponent<engine::Button>();
    offer->NoThanksButton = &e.CreateObject("NoThanks", &offer->transform()).AddComponent<engine::Button>();
    s.gm->OfflineMoneyPanel = &offer->gameObject();
    auto& checks = e.CreateObject("TimeAway");
    checker = &checks.AddComponent<game::OfflineMoneyChecker>();
    button = &e.CreateObject("OfflineIncomeButton");
    checker->offlineIncomeButton = button;
  }

  // Activating the panel is what makes the rows work out their amounts. A test that has moved the
  // clock therefore switches the panel off first and then opens it again.
  void Open() { panel->SetActive(true); }
  // Farms count from 1 and the vector from 0. The farm must be 1 to 5, since a 0 would turn into a
  // huge index after the cast.
  [[nodiscard]] game::LevelOffineIncomeControl& Row(int farm) const { return *rows[static_cast<std::size_t>(farm - 1)]; }
};

TEST(OfflineIncome, earns_its_hourly_rate_up_to_the_cap_and_nothing_without_time) {
  struct Case {
    float rate;
    int seconds;
    int coins;
  };
  // The amount is rate * seconds / 3600, cut down to whole coins: 250 * 59 / 3600 is 4.09 and
  // gives 4. Three hours is the limit, so 10800 s and 36000 s both give 360. A negative time
  // counts as none.
  const Case cases[] = {{120, 1800, 60}, {120, 10800, 360}, {120, 36000, 360}, {120, 0, 0},
                        {120, -600, 0},  {250, 59, 4},      {0, 3600, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::OfflineEarning(c.rate, game::kOfflineCapSeconds, c.seconds), c.coins)
        << c.rate << " an hour for " << c.seconds << " s";
  }
}

TEST(OfflineIncome, collect_credits_the_money_at_once_and_restarts_the_farms_clock) {
  AwayScene s(2);
  IncomePanel p(s);
  s.e.store().SetInt("passed1", 1);
  // Ten hours at 120 would be 1200 coins, well beyond the cap, so the 360 below can only come from
  // the three hour limit.
  s.e.store().SetString("timestring1", s.At(-10 * 3600.0));
  s.Frames(2);
  // Amounts are compared with the balance at this point, so the test does not depend on the money
  // the scene starts with.
  const int before = s.money->currentMoney;
  p.Open();
  ASSERT_EQ(p.Row(1).currentEarning, 360) << "capped at three hours";
  ASSERT_TRUE(p.Row(1).CollectButton->interactable);

  p.Row(1).CollectButtonPressed();
  // No frame has run since the press, so the credit has to happen inside the call and cannot wait
  // for the coin animation.
  EXPECT_EQ(s.money->currentMoney, before + 360) << "before a single coin has landed";
  EXPECT_EQ(p.Row(1).currentEarning, 0);
  EXPECT_EQ(p.Row(1).currentEarningText->text, "0");
  EXPECT_FALSE(p.Row(1).CollectButton->interactable);
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(1), 0);
  // Time for the flying coins to arrive. If their landing paid as well, the balance would now be
  // too high.
  s.Seconds(3.0);
  EXPECT_EQ(s.money->currentMoney, before + 360) << "the coins are a show and add nothing more";
  // Half an hour after the collect is 120 * 1800 / 3600 = 60 coins. Anything more would mean the
  // ten old hours were still counted.
  s.Later(1800);
  p.panel->SetActive(false);
  p.Open();
  EXPECT_EQ(p.Row(1).currentEarning, 60);
}

TEST(OfflineIncome, the_free_double_pays_twice_once_and_then_waits_five_minutes) {
  AwayScene s(2);
  IncomePanel p(s);
  s.e.store().SetInt("passed1", 1);
  // Both farms have an hour behind them: 120 coins for farm 1 and 240 for farm 2. The second row
  // is there to try the bonus again after the first has used it.
  s.e.store().SetString("timestring1", s.At(-3600));
  s.e.store().SetString("timestring2", s.At(-3600));
  s.Frames(2);
  const int before = s.money->currentMoney;
  p.Open();
  ASSERT_TRUE(p.Row(1).DoubleButton->interactable);
  p.Row(1).DoubleButtonPressed();
  ASSERT_TRUE(p.offer->gameObject().ActiveSelf()) << "the money panel offers the row's amount";
  EXPECT_FALSE(p.panel->ActiveSelf()) << "in place of the rows";
  EXPECT_EQ(p.offer->amountText->text, "120");
  EXPECT_EQ(s.money->currentMoney, before) << "nothing paid before a choice";
  // Twice the offered 120 is paid, and the farm's clock restarts as it does with a plain collect.
  p.offer->ButtonRVDouble();
  EXPECT_EQ(s.money->currentMoney, before + 240);
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(1), 0);
  // Reopening makes row 2 look at the bonus again. The wait is shared by the rows, so using it on
  // farm 1 also blocks farm 2.
  p.panel->SetActive(false);
  p.Open();
  EXPECT_FALSE(p.Row(2).DoubleButton->interactable) << "the bonus waits five minutes";
  // Both methods are called directly, past the disabled button. The refusal has to sit in the code
  // behind the button, and farm 2 must keep its 240 for the collect that follows.
  p.Row(2).DoubleButtonPressed();
  p.offer->ButtonRVDouble();
  EXPECT_EQ(s.money->currentMoney, before + 240);
  p.Row(2).CollectButtonPressed();
  EXPECT_EQ(s.money->currentMoney, before + 240 + 240) << "a plain collect still pays";
}

TEST(OfflineIncome, the_money_panel_counts_up_to_twice_over_two_seconds_with_the_money_paid_at_the_press) {
  AwayScene s(2);
  IncomePanel p(s);
  s.e.store().SetInt("passed1", 1);
  s.e.store().SetString("timestring1", s.At(-3600));
  s.Frames(2);
  const int before = s.money->currentMoney;
  p.Open();
  p.Row(1).DoubleButtonPressed();
  p.offer->ButtonRVDouble();
  // The balance is right before any frame runs, so closing the game during the count would not
  // cost the player the money.
  EXPECT_EQ(s.money->currentMoney, before + 240) << "credited before the count";
  // Both choices are locked while the number climbs, since the offer has been settled by the first
  // press.
  EXPECT_FALSE(p.offer->RVButton->interactable);
  EXPECT_FALSE(p.offer->NoThanksButton->interactable);
  s.Seconds(1.0);
  const int halfway = std::stoi(p.offer->amountText->text);
  // The count goes from 120 to 240 in two seconds, so about 180 is due after one. The window of
  // 150 to 210 leaves room for frame steps and the shape of the curve.
  EXPECT_GT(halfway, 150);
  EXPECT_LT(halfway, 210);
  EXPECT_TRUE(p.offer->gameObject().ActiveSelf());
  // Together with the first second this makes 2.1 s, just past the end of the count, when the
  // panel closes itself.
  s.Seconds(1.1);
  EXPECT_EQ(p.offer->amountText->text, "240");
  EXPECT_FALSE(p.offer->gameObject().ActiveSelf()) << "closed once the count is done";
  EXPECT_TRUE(p.panel->ActiveSelf()) << "the rows are back";
  EXPECT_EQ(p.Row(1).currentEarning, 0);
  // A late press on the other button finds nothing left to pay.
  p.offer->ButtonNoThanks();
  EXPECT_EQ(s.money->currentMoney, before + 240) << "an offer is paid once";
}

TEST(OfflineIncome, no_thanks_pays_the_amount_once_and_leaves_the_free_bonus_ready) {
  AwayScene s(2);
  IncomePanel p(s);
  s.e.store().SetInt("passed1", 1);
  s.e.store().SetString("timestring1", s.At(-1800));
  s.Frames(2);
  const int before = s.money->currentMoney;
  p.Open();
  p.Row(1).DoubleButtonPressed();
  p.offer->ButtonNoThanks();
  // Half an hour at 120 an hour is 60, paid once and not doubled.
  EXPECT_EQ(s.money->currentMoney, before + 60);
  EXPECT_FALSE(p.offer->gameObject().ActiveSelf());
  EXPECT_EQ(p.Row(1).currentEarning, 0);
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(1), 0) << "the farm's clock restarts";
  // Neither button may pay again once the offer has been answered, in whichever order they are
  // pressed.
  p.offer->ButtonRVDouble();
  p.offer->ButtonNoThanks();
  EXPECT_EQ(s.money->currentMoney, before + 60);
  // A wait of zero shows that the plain choice, and the late press on the double button above,
  // left the bonus unused.
  EXPECT_EQ(game::FreeBonusWait(s.e, game::LevelOffineIncomeControl::kFreeBonusName), 0.0);
}

TEST(OfflineIncome, a_clock_set_back_or_a_damaged_moment_earns_nothing) {
  for (const char* saved : {"future", "garbled", ""}) {
    SCOPED_TRACE(saved);
    AwayScene s(2);
    IncomePanel p(s);
    s.e.store().SetInt("passed1", 1);
    // The loop value is a label for the trace and not always the text that is saved: "future"
    // becomes a moment one hour ahead, and "garbled" becomes a word that is no time at all.
    const std::string text = std::string(saved) == "future" ? s.At(3600) : std::string(saved) == "garbled" ? "yesterday" : "";
    s.e.store().SetString("timestring1", text);
    s.Frames(2);
    p.Open();
    EXPECT_EQ(p.Row(1).currentEarning, 0);
    EXPECT_FALSE(p.Row(1).CollectButton->interactable);
  }
}

TEST(OfflineIncome, rows_show_for_the_first_farm_the_farm_played_and_farms_after_a_passed_one) {
  struct Case {
    int farm;
    std::vector<int> passed;
    std::vector<bool> shown;  // farms 1 to 5
  };
  // A row shows if it is farm 1, the farm being played, or the farm after a passed one. Playing
  // farm 3 with nothing passed shows rows 1 and 3 but not 2, because farm 1 is not passed. With 1
  // to 3 passed, row 4 follows farm 3 and row 5 shows because it is played.
  const Case cases[] = {
      {1, {}, {true, false, false, false, false}},
      {3, {}, {true, false, true, false, false}},
      {2, {1}, {true, true, false, false, false}},
      {1, {1, 2}, {true, true, true, false, false}},
      {5, {1, 2, 3}, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("playing farm " + std::to_string(c.farm));
    AwayScene s(c.farm);
    IncomePanel p(s);
    for (int passed : c.passed) s.e.store().SetInt("passed" + std::to_string(passed), 1);
    s.Frames(2);
    p.Open();
    for (int farm = 1; farm <= 5; ++farm) {
      // The hierarchy state is read, which needs the panel open: a row under a closed panel would
      // count as hidden in every case.
      EXPECT_EQ(p.Row(farm).gameObject().ActiveInHierarchy(), c.shown[static_cast<std::size_t>(farm - 1)]) << farm;
    }
    EXPECT_FALSE(p.Row(c.farm).GoButton->interactable) << "the farm being played";
  }
}

TEST(OfflineIncome, the_farm_being_played_keeps_what_it_had_and_earns_nothing_while_played) {
  AwayScene s(2);
  {
    engine::Engine::BuildScope scope(s.e);
    s.e.CreateObject("TimeAway").AddComponent<game::PlayedFarmClock>();
  }
  s.e.store().SetString("timestring2", s.At(-3600));
  s.Frames(2);
  // An hour was saved from before this session. Starting to play must not reset it, since it has
  // not been collected.
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(2), 3600) << "entering wipes nothing";
  s.Later(1800);  // played
  s.e.SendAppEvent(engine::AppEvent::Background);
  // Half an hour has passed on the clock, yet the duration is still 3600 s, so the played 1800 s
  // were taken out when the app went to the background.
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(2), 3600);
  s.Later(1200);  // away
  s.e.SendAppEvent(engine::AppEvent::Foreground);
  // Only the time in the background is added: 3600 + 1200 = 4800.
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(2), 4800);
  s.Later(600);  // played again, then the farm is left
  s.e.SendAppEvent(engine::AppEvent::Quit);
  // Quitting settles played time just as going to the background does, so the last 600 s add
  // nothing.
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(2), 4800);
}

TEST(OfflineIncome, a_collect_while_playing_counts_only_from_then) {
  AwayScene s(1);
  IncomePanel p(s);
  {
    engine::Engine::BuildScope scope(s.e);
    s.e.CreateObject("Clock").AddComponent<game::PlayedFarmClock>();
  }
  s.e.store().SetInt("passed1", 1);
  // Two hours are waiting, then ten minutes are played before the collect and five after it.
  s.e.store().SetString("timestring1", s.At(-7200));
  s.Frames(2);
  s.Later(600);
  p.Open();
  p.Row(1).CollectButtonPressed();
  s.Later(300);
  // The collect restarts the clock in the middle of the played stretch, so only the 300 s after it
  // may be taken out. Removing all 900 s would push the saved moment 600 s past the present.
  s.e.SendAppEvent(engine::AppEvent::Background);
  EXPECT_EQ(s.data->GetOfflineMoneyDurationForLevel(1), 0) << "the five minutes after the collect were played";
}

TEST(OfflineIncome, coming_back_after_more_than_ten_minutes_opens_the_panel) {
  struct Case {
    double away;
    bool opens;
  };
  // One second over ten minutes opens the panel and five minutes does not. The negative value is a
  // clock set back while the app was away, which must not count as a long absence.
  for (const Case c : {Case{601, true}, Case{300, false}, Case{-3600, false}}) {
    SCOPED_TRACE(c.away);
    AwayScene s(1);
    IncomePanel p(s);
    s.e.store().SetInt("passed1", 1);
    // Marks the first tip as already taken, so that the special first collect plays no part here.
    s.e.store().SetInt("offlineincomefirsttip", 1);
    s.Frames(2);
    ASSERT_FALSE(p.panel->ActiveSelf());
    s.e.SendAppEvent(engine::AppEvent::Background);
    // Going to the background leaves the moment of departure in this key. Coming back uses it and
    // removes it, whether or not the panel opens, so one absence cannot be counted twice.
    ASSERT_TRUE(s.e.store().HasKey("dataquit"));
    s.Later(c.away);
    s.e.SendAppEvent(engine::AppEvent::Foreground);
    EXPECT_EQ(p.panel->ActiveSelf(), c.opens);
    EXPECT_FALSE(s.e.store().HasKey("dataquit")) << "read once";
  }
}

TEST(OfflineIncome, a_cold_start_long_after_quitting_opens_the_panel_and_shows_the_earnings) {
  AwayScene s(2);
  s.e.store().SetInt("passed1", 1);
  s.e.store().SetInt("offlineincomefirsttip", 1);
  s.e.store().SetString("timestring1", s.At(-7200));
  s.e.store().SetString("timestring2", s.At(-1800));
  s.e.store().SetString("dataquit", s.At(-1800));
  // Built after the store is filled, so the checker finds the saved moments when it starts, as on
  // a real launch. No app event is sent in this test.
  IncomePanel p(s);
  s.Frames(2);
  ASSERT_TRUE(p.panel->ActiveSelf());
  // Farm 1 was left for two hours at 120, which gives 240. Farm 2 had half an hour at 240, which
  // gives 120.
  EXPECT_EQ(p.Row(1).currentEarning, 240);
  EXPECT_EQ(p.Row(2).currentEarning, 120);
  EXPECT_TRUE(p.button->ActiveSelf());
}

TEST(OfflineIncome, the_first_collect_is_a_tip_of_twenty_that_starts_the_first_farms_clock) {
  AwayScene s(2);
  s.e.store().SetInt("passed1", 1);
  IncomePanel p(s);
  s.Frames(2);
  EXPECT_FALSE(p.button->ActiveSelf()) << "the button waits a minute";
  // One second more than the minute the button waits.
  s.Seconds(61.0);
  ASSERT_TRUE(p.button->ActiveSelf());
  p.Open();
  // Farm 1 has no saved moment yet, so these 20 coins are a fixed gift and not computed from time.
  ASSERT_EQ(p.Row(1).currentEarning, 20);
  const int before = s.money->currentMoney;
  p.Row(1).CollectButtonPressed();
  EXPECT_EQ(s.money->currentMoney, before + 20);
  EXPECT_EQ(s.e.store().GetInt("offlineincomefirsttip", 0), 1);
  // The collect writes the farm's first moment. Without it the hour that follows would earn
  // nothing.
  ASSERT_TRUE(s.e.store().HasKey("timestring1"));
  s.Later(3600);
  p.panel->SetActive(false);
  p.Open();
  EXPECT_EQ(p.Row(1).currentEarning, 120) << "no second tip";
}

TEST(OfflineIncome, before_the_first_farm_is_passed_there_is_no_button_and_no_panel) {
  AwayScene s(1);
  // Two hours away would be enough to open the panel, so the missing "passed1" is what keeps it
  // shut.
  s.e.store().SetString("dataquit", s.At(-7200));
  IncomePanel p(s);
  s.Frames(2);
  EXPECT_FALSE(p.button->ActiveSelf());
  EXPECT_FALSE(p.panel->ActiveSelf());
}

TEST(OfflineIncome, the_red_dot_shows_from_ten_coins_at_twenty_five_an_hour_and_stays_until_a_collect) {
  AwayScene s(1);
  engine::GameObject* dot = nullptr;
  game::OffliceIncomeRedDotChecker* checker = nullptr;
  {
    engine::Engine::BuildScope scope(s.e);
    dot = &s.e.CreateObject("RedDot");
    checker = &s.e.CreateObject("Dot").AddComponent<game::OffliceIncomeRedDotChecker>();
    checker->redDot = dot;
  }
  // Passing farm 1 makes farms 1 and 2 count. Farm 3 would need farm 2 passed.
  s.e.store().SetInt("passed1", 1);
  s.e.store().SetString("timestring1", s.At(-1000));
  s.e.store().SetString("timestring2", s.At(-400));
  s.e.store().SetString("timestring3", s.At(-5000));  // farm 2 not passed: not counted
  s.Seconds(1.5);
  // The seconds of the farms are added up first: (1000 + 400) * 25 / 3600 is 9.7, cut down to 9,
  // one short of the ten that are needed.
  EXPECT_FALSE(dot->ActiveSelf()) << "1400 s is 9 coins";
  // Forty seconds pass for each of the two farms, so the sum grows by 80 to 1480 s, which is 10.2
  // coins.
  s.Later(40);
  // The dot is not updated the moment the clock moves. Ten seconds of frames give the checker time
  // to look again.
  s.Seconds(10.0);
  EXPECT_TRUE(dot->ActiveSelf()) << "1480 s is 10 coins";
  // With both moments set to now almost nothing is waiting, so a dot that followed the amount
  // would go out at the next look.
  s.e.store().SetString("timestring1", s.At(0));
  s.e.store().SetString("timestring2", s.At(0));
  s.Seconds(10.0);
  EXPECT_TRUE(dot->ActiveSelf()) << "latched";
  // The collect notice is what clears the latch.
  checker->OfflineIncomeCollected();
  EXPECT_FALSE(dot->ActiveSelf());
}

}  // namespace
