// The second farm's free bonus offers, pressed on its screen by the scripted player: the money
// chest pays at the press, the player's speed-up makes the farmer walk 1.8 times as fast, and
// each offer then rests five minutes, also across a restart, until the calendar has moved on.
// And its black-market car, walked up to with caught pigs: it orders pigs and pays double.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

// The number a log line "t=... text (operand = N)" showed; -1 when it was not logged.
int OfferLogNumber(const std::string& out, const std::string& text) {
  const std::size_t at = out.find(" " + text + " (");
  if (at == std::string::npos) return -1;
  const std::size_t equals = out.find("= ", at);
  return equals == std::string::npos ? -1 : std::stoi(out.substr(equals + 2));
}

const char* const kTakeTheOffers =
    "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
    "{\"wait\": 1.0}\n"
    "{\"expect\": \"#offerChest:active == false && #offerPlayerSpeed:active == false\"}\n"
    "{\"waitUntil\": \"#offerChest:activeInHierarchy == true\", \"timeout\": 300}\n"
    "{\"log\": \"chest offered\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"call\": \"#offerChest\", \"op\": \"Click\", \"component\": \"Button\"}\n"
    "{\"log\": \"chest taken\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"expect\": \"#offerChest:active == false\"}\n"
    "{\"waitUntil\": \"#offerPlayerSpeed:activeInHierarchy == true\", \"timeout\": 300}\n"
    "{\"call\": \"#offerPlayerSpeed\", \"op\": \"Click\", \"component\": \"Button\"}\n"
    "{\"expect\": \"#player:Player.speedBoost > 1.79 && #offerPlayerSpeed:active == false\"}\n"
    "{\"log\": \"running faster\"}\n"
    "{\"wait\": 1.0}\n"
    "{\"end\": true}\n";

// Back on the farm: a press of the resting chest pays nothing, and neither offer comes up for
// a minute; five minutes later on the calendar the chest is offered and pays again.
const char* const kComeBack =
    "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
    "{\"wait\": 1.0}\n"
    "{\"expect\": \"#player:Player.speedBoost < 1.01\"}\n"
    "{\"log\": \"back\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"call\": \"#offerChest\", \"op\": \"RVMoneyButtonPressed\", \"component\": \"RVMoneyButton\"}\n"
    "{\"log\": \"pressed while resting\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"repeat\": 60}\n"
    "{\"expect\": \"#offerChest:active == false && #offerPlayerSpeed:active == false\"}\n"
    "{\"wait\": 1.0}\n"
    "{\"endRepeat\": true}\n"
    "{\"clock\": 300}\n"
    "{\"waitUntil\": \"#offerChest:activeInHierarchy == true\", \"timeout\": 300}\n"
    "{\"log\": \"chest offered again\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"call\": \"#offerChest\", \"op\": \"Click\", \"component\": \"Button\"}\n"
    "{\"log\": \"chest taken again\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"end\": true}\n";

TEST(BonusOffers, the_second_farms_offers_are_taken_on_its_screen_and_rest_five_saved_minutes_across_a_restart) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  scenario::SeedSave(save, {{"lastbuildindex", 2}});
  files.Write("take.jsonl", kTakeTheOffers);
  const auto taken = scenario::PlayShippedGame(save, files.Path("take.jsonl"), 700, scenario::NowAfter(0.0));
  ASSERT_EQ(taken.exitCode, 0) << taken.err << taken.out;
  const int paid = OfferLogNumber(taken.out, "chest taken") - OfferLogNumber(taken.out, "chest offered");
  EXPECT_GE(paid, 51) << taken.out;
  EXPECT_LE(paid, 59) << "a chest with at most 300 in the counter";
  EXPECT_NEAR(scenario::Field(taken.dump, "#player", "Player", "speedBoost").get<double>(), 1.8, 1e-4);
  for (const char* key : {"Level2rvchest", "Level2rvspeedup0"}) {
    EXPECT_TRUE(taken.dump["store"].contains(key)) << key << ": when it was taken is saved";
  }
  // The chest must still have most of its rest to run when the game comes back.
  ASSERT_LT(taken.seconds - scenario::LoggedAt(taken.out, "running faster"), 10.0);
  ASSERT_LT(taken.seconds, 200.0) << taken.out;

  files.Write("back.jsonl", kComeBack);
  const auto back = scenario::PlayShippedGame(save, files.Path("back.jsonl"), 700, scenario::NowAfter(taken.seconds + 1.0));
  ASSERT_EQ(back.exitCode, 0) << back.err << back.out;
  EXPECT_EQ(OfferLogNumber(back.out, "pressed while resting"), OfferLogNumber(back.out, "back")) << back.out;
  const int paidAgain = OfferLogNumber(back.out, "chest taken again") - OfferLogNumber(back.out, "chest offered again");
  EXPECT_GE(paidAgain, 51) << back.out;
  EXPECT_LE(paidAgain, 59);
}

// Round the buyers' desk and its money tile, so the only money made is the car's.
const char* const kSellToTheCar =
    "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
    "{\"wait\": 3.5}\n"
    "{\"walkTo\": [-7.5, 1.6], \"within\": 0.3, \"timeout\": 40}\n"
    "{\"wait\": 1.0}\n"
    "{\"t\": 0, \"walkTo\": \"PigPen/Pig\", \"within\": 0.05}\n"
    "{\"wait\": 2.5}\n"
    "{\"t\": 0, \"joystick\": [0, 0]}\n"
    "{\"wait\": 1.0}\n"
    "{\"log\": \"pigs caught\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"walkTo\": [-2, -3.5], \"within\": 0.5, \"timeout\": 40}\n"
    "{\"walkTo\": [12, -3.5], \"within\": 0.5, \"timeout\": 40}\n"
    "{\"walkTo\": [16.5, -0.4], \"within\": 0.4, \"timeout\": 40}\n"
    "{\"wait\": 4.0}\n"
    "{\"expect\": \"#blackMarket:RVTruckControl.currentCount >= 1\"}\n"
    "{\"log\": \"sold to the car\", \"show\": \"#gm:MoneyManager.currentMoney\"}\n"
    "{\"end\": true}\n";

TEST(BonusOffers, walking_up_to_the_black_market_car_with_caught_pigs_fills_its_order_at_double_price) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  scenario::SeedSave(save, {{"lastbuildindex", 2}});
  files.Write("car.jsonl", kSellToTheCar);
  const auto run = scenario::PlayShippedGame(save, files.Path("car.jsonl"), 120);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const int sold = scenario::IntOf(run.dump, "#blackMarket", "RVTruckControl", "currentCount");
  EXPECT_EQ(scenario::Field(run.dump, "#blackMarket", "RVTruckControl", "goodsType"), "Pig") << "the farm keeps no cows yet";
  const int paid = OfferLogNumber(run.out, "sold to the car") - OfferLogNumber(run.out, "pigs caught");
  EXPECT_EQ(paid, sold * 2 * 10) << "twice a pig's price of 10 each";
}

}  // namespace
