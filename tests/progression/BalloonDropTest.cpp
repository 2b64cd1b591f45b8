// The balloon drop: ready three minutes into a new game, still ready after a restart, a two
// hour wait of real time after each take that a calendar set back never lengthens, the
// countdown's two forms, and a crate of the kinds the farm's trucks ask for.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/present/WorldText.h"
#include "player/ResourcesItem.h"
#include "progression/AwayScene.h"
#include "progression/DropCountdown.h"
#include "progression/TMBalloon.h"
#include "progression/TimedMehanicManager.h"
#include "trucks/TruckControl.h"

using namespace progressiontest;

namespace {

// The drop's spot with its countdown label and the parachute button (hidden).
struct DropSpot {
  game::TimedMehanicManager* drop = nullptr;
  engine::GameObject* parachute = nullptr;

  // Tests that need saved values write them to the store before building this, so the drop starts
  // with them in place. The parachute button begins hidden, so finding it active later shows that
  // the drop revealed it.
  explicit DropSpot(AwayScene& s) {
    engine::Engine::BuildScope scope(s.e);
    auto& spot = s.e.CreateObject("DropSpot");
    drop = &spot.AddComponent<game::TimedMehanicManager>();
    drop->CountDownText = &s.e.CreateObject("Countdown", &spot.transform()).AddComponent<engine::WorldText>();
    parachute = &s.e.CreateObject("ParachuteButton");
    parachute->SetActive(false);
    s.gm->ParachuteButton = parachute;
  }
  [[nodiscard]] std::string Shown() const { return drop->CountDownText->text; }
};

TEST(BalloonDrop, a_new_games_first_drop_is_ready_three_minutes_in) {
  AwayScene s;
  DropSpot d(s);
  // The checks at 179 s and 181 s bracket the three minute mark without depending on the exact
  // frame.
  s.Seconds(179.0);
  EXPECT_FALSE(d.drop->isReady);
  EXPECT_FALSE(d.parachute->ActiveSelf());
  s.Seconds(2.0);
  EXPECT_TRUE(d.drop->isReady);
  EXPECT_TRUE(d.parachute->ActiveSelf());
  EXPECT_EQ(d.Shown(), "Ready");
  EXPECT_EQ(s.e.store().GetInt("TM_Ready", 0), 1);
}

TEST(BalloonDrop, a_ready_drop_is_still_ready_after_a_restart) {
  AwayScene s;
  s.e.store().SetInt("TM_Ready", 1);
  // A take only a minute ago would leave nearly two hours to wait, so readiness here can only come
  // from the saved TM_Ready flag.
  s.e.store().SetString("LastTMOpen", s.At(-60));
  DropSpot d(s);
  s.Frames(2);
  EXPECT_TRUE(d.drop->isReady);
  EXPECT_TRUE(d.parachute->ActiveSelf());
}

// The wait left is 7200 s less the time since the take, held between 0 and 7200. Taken 3600 s ago,
// 3600 s remain, and the first countdown step makes that 3599, shown as 59:59. A take 3600 s in
// the future would give 10800, but the cap holds it at 7200, shown as 01:59:59 after the first
// step.
TEST(BalloonDrop, the_wait_after_a_take_counts_real_time_and_a_clock_set_back_never_lengthens_it) {
  struct Case {
    const char* what;
    double takenAgo;  // seconds before the start; negative: a moment in the future
    bool ready;
    // Seconds left before the first countdown step; not compared when the drop is ready.
    double remaining;
    const char* shown;
  };
  const Case cases[] = {
      {"an hour ago", 3600, false, 3600, "59:59"},
      {"ninety minutes ago", 5400, false, 1800, "29:59"},
      {"more than two hours ago", 7300, true, 0, "Ready"},
      {"a moment in the future", -3600, false, 7200, "01:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AwayScene s;
    // The sign is turned round because At() counts forward from now: a takenAgo of -3600 gives a
    // moment an hour ahead.
    s.e.store().SetString("LastTMOpen", s.At(-c.takenAgo));
    DropSpot d(s);
    s.Frames(1);
    EXPECT_EQ(d.drop->isReady, c.ready);
    // The countdown's first step runs at once.
    if (!c.ready) {
      EXPECT_DOUBLE_EQ(d.drop->timeRemin, c.remaining - 1.0);
    }
    EXPECT_EQ(d.drop->isCounting, !c.ready);
    EXPECT_EQ(d.Shown(), c.shown);
  }
}

// Text that cannot be read as a moment is treated like a missing one, so the three minute wait of
// a new game applies instead of the two hour one.
TEST(BalloonDrop, a_damaged_moment_counts_as_no_drop_taken) {
  AwayScene s;
  s.e.store().SetString("LastTMOpen", "lunchtime");
  DropSpot d(s);
  s.Seconds(181.0);
  EXPECT_TRUE(d.drop->isReady);
}

TEST(BalloonDrop, coming_back_from_the_background_after_the_wait_makes_it_ready) {
  AwayScene s;
  s.e.store().SetString("LastTMOpen", s.At(-3600));
  DropSpot d(s);
  s.Frames(2);
  ASSERT_FALSE(d.drop->isReady);
  s.e.SendAppEvent(engine::AppEvent::Background);
  // The hour already waited plus 3700 s makes 7300 s, just over the two hours. No frame runs after
  // this, so the Foreground event itself has to make the drop ready.
  s.Later(3700);
  s.e.SendAppEvent(engine::AppEvent::Foreground);
  EXPECT_TRUE(d.drop->isReady);
  EXPECT_TRUE(d.parachute->ActiveSelf());
}

TEST(BalloonDrop, the_countdown_reads_minutes_and_seconds_under_an_hour_and_hours_from_one) {
  // Fractions are cut off, not rounded, so 59.5 reads 00:59, and a negative time reads as zero.
  // The hours part appears at exactly 3600.
  const std::map<double, std::string> cases{{0, "00:00"},          {59.5, "00:59"},    {3599, "59:59"},
                                            {3600, "01:00:00"},    {7199, "01:59:59"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(game::DropCountdownText(seconds), text) << seconds;
}

TEST(BalloonDrop, taking_the_drop_starts_the_wait_again_and_saves_the_moment) {
  AwayScene s;
  // Starts with a ready drop without running the first three minutes.
  s.e.store().SetInt("TM_Ready", 1);
  DropSpot d(s);
  s.Frames(2);
  d.drop->PlayerOnSpot(*s.player);
  EXPECT_FALSE(d.drop->isReady);
  EXPECT_FALSE(s.e.store().HasKey("TM_Ready"));
  // The calendar is fixed and frames do not move it, so the saved moment equals the present one
  // exactly.
  EXPECT_EQ(s.e.store().GetString("LastTMOpen", ""), s.At(0));
  EXPECT_FALSE(d.parachute->ActiveSelf());
  EXPECT_DOUBLE_EQ(d.drop->timeRemin, 7200.0 - 1.0) << "the first step of the countdown runs at once";
}

// Two trucks asking for eggs and chickens, item templates for eggs and corn only.
TEST(BalloonDrop, the_crate_holds_a_mix_of_the_trucks_kinds_and_skips_a_kind_without_a_template) {
  // Gathers the kinds dropped over all five seeds.
  std::set<game::ResourcesType> everSeen;
  for (int seed = 1; seed <= 5; ++seed) {
    AwayScene s;
    // Seeded before the box is opened, so each round draws a different but repeatable mix.
    s.e.random().Seed(static_cast<std::uint64_t>(seed));
    game::TMBalloon* balloon = nullptr;
    {
      engine::Engine::BuildScope scope(s.e);
      for (const auto kind : {game::ResourcesType::Egg, game::ResourcesType::Chicken, game::ResourcesType::Corn}) {
        s.e.CreateObject("Truck").AddComponent<game::TruckControl>().goodsType = kind;
      }
      // Sized before the slots are assigned by index. A kind's template sits at its enum value
      // minus one, and chickens get none.
      s.gm->Outputs.resize(5);
      for (const auto kind : {game::ResourcesType::Egg, game::ResourcesType::Corn}) {
        auto& item = s.e.CreateTemplate("Item" + std::to_string(static_cast<int>(kind)));
        item.AddComponent<game::ResourcesItem>().resourcesType = kind;
        s.gm->Outputs[static_cast<std::size_t>(kind) - 1] = &item;
      }
      balloon = &s.e.CreateObject("Balloon").AddComponent<game::TMBalloon>();
      // Of 30 picks, those that fall on chickens drop nothing, which is why the egg and corn
      // counts must add up to less than 30.
      balloon->numOfPro = 30;
    }
    balloon->OpenBox();
    std::map<game::ResourcesType, int> dropped;
    for (game::ResourcesItem* item : s.e.FindComponents<game::ResourcesItem>()) {
      ++dropped[item->resourcesType];
      EXPECT_FALSE(item->enabled()) << "not to be picked up in the air";
    }
    // Uses count() because the index operator would insert a chicken entry into the map.
    EXPECT_EQ(dropped.count(game::ResourcesType::Chicken), 0u);
    EXPECT_GT(dropped[game::ResourcesType::Egg], 0);
    EXPECT_GT(dropped[game::ResourcesType::Corn], 0);
    EXPECT_LT(dropped[game::ResourcesType::Egg] + dropped[game::ResourcesType::Corn], 30) << "chickens skipped";
    // The items are disabled when dropped; 105 frames go five past the two seconds after which
    // they can be picked up.
    s.Seconds(2.1);
    for (game::ResourcesItem* item : s.e.FindComponents<game::ResourcesItem>()) {
      EXPECT_TRUE(item->enabled()) << "loose two seconds after release";
    }
    for (const auto& [kind, n] : dropped) everSeen.insert(kind);
  }
  EXPECT_EQ(everSeen.size(), 2u);
}

}  // namespace
