/*
 * Checks the rewarded offers at two levels: the free functions that pick an offer and a chest
 * amount run against a bare engine, and the buttons run inside a small farm built in code. Two
 * kinds of time matter. Running frames lets speed-ups expire and the rotation come round, while
 * the local clock is pinned and moves when a test calls Later, which is what ends an offer's rest.
 * Most farm tests run a few frames first, press an offer, then read its effect on the player, the
 * cow field, the worker or the money.
 */
#include <gtest/gtest.h>

#include <array>

#include "animals/CowField.h"
#include "animals/RegisterAnimalTypes.h"
#include "engine/Engine.h"
#include "engine/system/LocalClock.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/RewardedOffers.h"
#include "workers/RegisterWorkerTypes.h"
#include "workers/WorkerAI.h"

using game::RBButtonType;

namespace {

constexpr double kOfferFrame = 0.02;

// A farm with the money counter, a player, a cow field and the four offer buttons.
struct OfferFarm {
  engine::Engine e;
  // Microseconds, as the clock counts them. The fixture keeps its own copy so that Later can add
  // to it and pin the clock again.
  engine::LocalClock::Micros now = 1'700'000'000LL * engine::LocalClock::kMicrosPerSecond;
  game::MoneyManager* money = nullptr;
  game::Player* player = nullptr;
  game::CowField* cows = nullptr;
  game::RVButtonMainControl* rotation = nullptr;
  // The index is the offer's number in the tests: 0 player speed, 1 helper speed, 2 crafting, 3
  // chest.
  std::array<engine::GameObject*, 4> buttons{};

  // Types are registered and the clock is pinned before the first object exists, so no component
  // sees the machine's real time. The BuildScope lives until the constructor ends and so covers
  // the whole scene, including the button references set last.
  OfferFarm() {
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterAnimalTypes(e.types());
    game::RegisterWorkerTypes(e.types());
    game::RegisterProgressionTypes(e.types());
    e.clock().SetFixedNow(now);
    engine::Engine::BuildScope scope(e);
    auto& gm = e.CreateObject("GameManager");
    gm.tag = "GameManager";
    money = &gm.AddComponent<game::MoneyManager>();
    auto& p = e.CreateObject("Player");
    p.tag = "Player";
    player = &p.AddComponent<game::Player>();
    cows = &e.CreateObject("CowField").AddComponent<game::CowField>();
    auto& hud = e.CreateObject("Offers");
    rotation = &hud.AddComponent<game::RVButtonMainControl>();
    const game::SpeedUpType kinds[3] = {game::SpeedUpType::Player, game::SpeedUpType::Helpers, game::SpeedUpType::Crafting};
    for (int i = 0; i < 3; ++i) {
      buttons[static_cast<std::size_t>(i)] = &e.CreateObject("SpeedUp" + std::to_string(i), &hud.transform());
      buttons[static_cast<std::size_t>(i)]->AddComponent<game::RVSpeedUp>().speedUpType = kinds[i];
    }
    buttons[3] = &e.CreateObject("Chest", &hud.transform());
    buttons[3]->AddComponent<game::RVMoneyButton>();
    rotation->Button_PlayerSpeed = buttons[0];
    rotation->Button_HelperSpeed = buttons[1];
    rotation->Button_Crafting = buttons[2];
    rotation->Button_Chest = buttons[3];
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient that lands just under a
  // whole number does not lose one: 31.0 s gives 1550 frames.
  void RunSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kOfferFrame + 0.5); ++i) e.RunFrame(kOfferFrame);
  }
  // Moves the clock without running a frame, so rests can end while speed-ups, which count frames,
  // stand still.
  void Later(double seconds) {
    now += static_cast<engine::LocalClock::Micros>(seconds * engine::LocalClock::kMicrosPerSecond);
    e.clock().SetFixedNow(now);
  }
  // The component is dereferenced without a check, so T must match the slot: RVSpeedUp for 0 to 2,
  // RVMoneyButton for 3.
  template <class T>
  T& Offer(int i) { return *buttons[static_cast<std::size_t>(i)]->GetComponent<T>(); }
  // What the player walks at: the upgraded speed times the bonus.
  [[nodiscard]] float WalkingPace() const { return player->speed * player->speedBoost; }
  [[nodiscard]] int Shown() const {
    int n = 0;
    for (const auto* b : buttons) n += b->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST(RewardedOffers, the_offer_shown_never_repeats_while_another_is_available_and_the_only_one_shows_again) {
  engine::Engine e;
  e.random().Seed(3);
  RBButtonType last = RBButtonType::None;
  for (int round = 0; round < 200; ++round) {
    // The second slot, the helpers' one, is closed, so two choices remain after excluding the last
    // one. The fixed seed makes the 200 rounds the same on every run.
    const RBButtonType next = game::ChooseOffer({true, false, true, true}, last, e.random());
    ASSERT_NE(next, last);
    ASSERT_NE(next, RBButtonType::HelperSpeed) << "not available";
    last = next;
  }
  EXPECT_EQ(game::ChooseOffer({false, false, true, false}, RBButtonType::Crafting, e.random()), RBButtonType::Crafting)
      << "the only offer available is shown again";
  // With nothing available the last offer is not a fallback: the answer is None.
  EXPECT_EQ(game::ChooseOffer({false, false, false, false}, RBButtonType::Crafting, e.random()), RBButtonType::None);
}

TEST(RewardedOffers, the_chest_gives_fifty_odd_up_to_300_money_and_a_hundred_odd_above) {
  engine::Engine e;
  struct Case {
    int money;
    int low;
    int high;
  };
  // 300 and 301 sit on either side of the step, so a comparison that is off by one fails here. The
  // amount is random, hence 50 draws for each case.
  for (const Case c : {Case{250, 51, 59}, Case{300, 51, 59}, Case{301, 101, 109}}) {
    for (int i = 0; i < 50; ++i) {
      const int amount = game::ChestAmount(c.money, e.random());
      EXPECT_GE(amount, c.low) << c.money;
      EXPECT_LE(amount, c.high) << c.money;
    }
  }
}

TEST(RewardedOffers, with_every_offer_busy_or_resting_the_rotation_shows_nothing_and_tries_again) {
  OfferFarm f;
  f.RunSeconds(0.1);
  f.Offer<game::RVSpeedUp>(0).StartSpeedUp();
  f.Offer<game::RVSpeedUp>(2).StartSpeedUp();
  f.Offer<game::RVMoneyButton>(3).RVMoneyButtonPressed();
  // No helper is hired, so the helpers' speed-up is not offered either.
  f.RunSeconds(31.0);
  EXPECT_EQ(f.Shown(), 0);
  EXPECT_EQ(f.rotation->lastDisplayButton, RBButtonType::None);
  // Ends the rest of all three taken offers in one jump. The frames that follow are still needed,
  // because the rotation and the speed-ups move on only with them.
  f.Later(game::kOfferRestSeconds + 1.0);
  f.RunSeconds(game::kOfferRestSeconds);  // the speed-ups end, the rotation comes round again
  EXPECT_EQ(f.Shown(), 1);
}

TEST(RewardedOffers, a_press_grants_at_once_once_and_the_offer_then_rests_five_minutes) {
  OfferFarm f;
  f.RunSeconds(0.1);
  const float walking = f.player->speed = 200.0f;
  game::RVSpeedUp& speed = f.Offer<game::RVSpeedUp>(0);
  speed.StartSpeedUp();
  // The second press comes while the bonus is running and must be ignored. If it counted, the pace
  // would be the walking speed times the factor squared.
  speed.StartSpeedUp();
  EXPECT_FLOAT_EQ(f.WalkingPace(), walking * game::RVSpeedUp::kPlayerFactor) << "once per press, not twice";
  // Runs the bonus out in frames while the pinned clock stays where it was, so the offer is over
  // but still resting when it is pressed again.
  f.RunSeconds(speed.activateTime + 0.1);
  EXPECT_FLOAT_EQ(f.WalkingPace(), walking);
  speed.StartSpeedUp();
  EXPECT_FALSE(speed.isActivate) << "resting: five minutes from when it was taken";
  f.Later(game::kOfferRestSeconds + 1.0);
  speed.StartSpeedUp();
  EXPECT_TRUE(speed.isActivate);

  game::RVSpeedUp& crafting = f.Offer<game::RVSpeedUp>(2);
  crafting.StartSpeedUp();
  EXPECT_TRUE(f.cows->isInSpeedUp);
  f.RunSeconds(crafting.activateTime + 0.1);
  EXPECT_FALSE(f.cows->isInSpeedUp);

  // The balance is compared by difference, so the starting money does not matter. 51 is the least
  // a chest can give in either money range.
  const int before = f.money->currentMoney;
  f.Offer<game::RVMoneyButton>(3).RVMoneyButtonPressed();
  EXPECT_GE(f.money->currentMoney - before, 51) << "the chest pays at once";
}

// The bonus is a factor beside the speed, not part of it. The upgrade can therefore replace 200
// with 250 while the bonus runs, and stopping resets the factor alone, leaving 250.
TEST(RewardedOffers, an_upgrade_bought_during_the_players_speed_up_is_kept_after_it) {
  OfferFarm f;
  f.RunSeconds(0.1);
  f.player->speed = 200.0f;
  game::RVSpeedUp& speed = f.Offer<game::RVSpeedUp>(0);
  speed.StartSpeedUp();
  f.player->speed = 250.0f;  // the speed upgrade sets the walking speed anew
  EXPECT_FLOAT_EQ(f.WalkingPace(), 250.0f * game::RVSpeedUp::kPlayerFactor) << "the speed-up stays on top";
  speed.StopSpeedUp();
  EXPECT_FLOAT_EQ(f.WalkingPace(), 250.0f) << "and its end leaves the upgrade whole";
}

TEST(RewardedOffers, a_taken_offer_leaves_the_screen_at_once) {
  OfferFarm f;
  f.RunSeconds(0.1);
  // Offer 1 is left out because this farm has no worker to speed up. The others are put on screen
  // by hand, so the press itself must be what hides them.
  for (int i : {0, 2, 3}) {
    f.buttons[static_cast<std::size_t>(i)]->SetActive(true);
    if (i == 3) {
      f.Offer<game::RVMoneyButton>(i).RVMoneyButtonPressed();
    } else {
      f.Offer<game::RVSpeedUp>(i).StartSpeedUp();
    }
    EXPECT_FALSE(f.buttons[static_cast<std::size_t>(i)]->ActiveSelf()) << "offer " << i;
  }
}

TEST(RewardedOffers, a_worker_at_work_brings_the_helpers_offer_and_its_press_speeds_the_worker) {
  OfferFarm f;
  game::WorkerAI* worker = nullptr;
  {
    engine::Engine::BuildScope scope(f.e);
    auto& o = f.e.CreateObject("Worker");
    // The agent goes on before the WorkerAI, whose agent reference is read below once the first
    // frames have run.
    o.AddComponent<engine::NavMeshAgent>();
    worker = &o.AddComponent<game::WorkerAI>();
  }
  f.RunSeconds(0.1);
  f.Offer<game::RVSpeedUp>(0).StartSpeedUp();
  f.Offer<game::RVSpeedUp>(2).StartSpeedUp();
  f.Offer<game::RVMoneyButton>(3).RVMoneyButtonPressed();
  f.RunSeconds(31.0);
  ASSERT_TRUE(f.buttons[1]->ActiveSelf()) << "the helpers' speed-up is the one offer left";
  // Read before the press, so that both the raised speed and the return to normal are measured
  // against the worker's own pace.
  const float walking = worker->agent->speed;
  f.buttons[1]->GetComponent<game::RVSpeedUp>()->StartSpeedUp();
  EXPECT_TRUE(worker->isInSpeedUp);
  EXPECT_FLOAT_EQ(worker->agent->speed, walking * game::RVSpeedUp::kPlayerFactor);
  f.RunSeconds(f.Offer<game::RVSpeedUp>(1).activateTime + 0.1);
  EXPECT_FLOAT_EQ(worker->agent->speed, walking);
}

}  // namespace
