/*
 * Checks a car that asks for a drawn amount of one kind of goods, takes it from the player's stack
 * and pays for it. Each test builds a CarScene with a base amount, runs one frame, and then opens
 * a trade by calling the car directly. Two clocks matter: a running trade is timed by the frames,
 * while the rest between trades is timed by the calendar clock, which the scene holds still and
 * moves only through Later.
 */
#include <gtest/gtest.h>

#include <set>

#include "TruckScene.h"
#include "base/SavedKeys.h"
#include "engine/system/LocalClock.h"
#include "trucks/RVTruckControl.h"

using game::ResourcesType;
using game::RVTruckControl;
using trucktest::TruckScene;

namespace {

constexpr int kPigPrice = 7;

struct CarScene : TruckScene {
  RVTruckControl* car = nullptr;
  // Microseconds, the clock's own unit. Running frames doesn't change it.
  engine::LocalClock::Micros now = 1'700'000'000LL * engine::LocalClock::kMicrosPerSecond;

  explicit CarScene(int base) {
    data->PigPrice = kPigPrice;
    // The clock is fixed before the car exists, so no moment the car reads comes from the real
    // calendar.
    engine.clock().SetFixedNow(now);
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("BlackMarketCar");
    car = &o.AddComponent<RVTruckControl>();
    car->baseGoods = base;
    car->RequireNumText = &o.AddComponent<engine::WorldText>();
  }
  // Moves the calendar without running a frame, so minutes of rest cost the test nothing and a
  // trade's own time doesn't advance.
  void Later(double seconds) {
    now += static_cast<engine::LocalClock::Micros>(seconds * engine::LocalClock::kMicrosPerSecond);
    engine.clock().SetFixedNow(now);
  }
};

TEST(BlackMarketCar, orders_stay_within_the_bases_bounds_over_ten_trades_and_never_ask_for_none) {
  // A base of 15 allows 25 at most, and its lowest step, 0, has to become 1. A base of 8 allows 18
  // at most, and 8 - 15 = -7 also has to be lifted to 1.
  for (const int base : {15, 8}) {
    // All ten trades share one car, so a base that crept up or down with each order would show.
    CarScene s(base);
    s.Run(1);
    std::set<int> seen;
    for (int trade = 0; trade < 10; ++trade) {
      s.car->StartTrade();
      ASSERT_TRUE(s.car->isStarted) << "trade " << trade;
      EXPECT_GE(s.car->maxGoods, 1);
      EXPECT_GE(s.car->maxGoods, std::max(1, base - 15));
      EXPECT_LE(s.car->maxGoods, base + 10);
      // Orders lie whole steps of five from the base, for example 3, 8, 13 or 18 for a base of 8.
      // The lifted value 1 is the one exception.
      EXPECT_EQ((s.car->maxGoods - base) % 5 == 0 || s.car->maxGoods == 1, true) << s.car->maxGoods;
      EXPECT_EQ(s.car->baseGoods, base) << "the base never drifts";
      seen.insert(s.car->maxGoods);
      s.car->EndTrade();
      s.Later(RVTruckControl::kRestSeconds + 1.0);
    }
    EXPECT_GT(seen.size(), 2u);
  }
}

TEST(BlackMarketCar, asks_for_what_the_farm_keeps) {
  struct Case {
    bool pigs;
    bool cows;
    float draw;
    ResourcesType expected;
  };
  // The draw decides only when both animals are kept: up to 0.5 gives milk, above it gives pigs.
  // With neither, the answer is pigs.
  for (const Case c : {Case{true, false, 0.1f, ResourcesType::Pig}, Case{false, true, 0.9f, ResourcesType::Milk},
                       Case{true, true, 0.5f, ResourcesType::Milk}, Case{true, true, 0.51f, ResourcesType::Pig},
                       Case{false, false, 0.2f, ResourcesType::Pig}}) {
    EXPECT_EQ(RVTruckControl::KindFor(c.pigs, c.cows, c.draw), c.expected) << c.pigs << c.cows << c.draw;
  }
}

TEST(BlackMarketCar, its_order_reads_as_what_is_still_missing) {
  struct Case {
    ResourcesType kind;
    int missing;
    const char* text;
  };
  for (const Case c : {Case{ResourcesType::Pig, 7, "7 PIGS"}, Case{ResourcesType::Pig, 1, "1 PIG"},
                       Case{ResourcesType::Milk, 5, "5 MILK"}, Case{ResourcesType::Milk, 0, ""}}) {
    EXPECT_EQ(RVTruckControl::OrderText(c.kind, c.missing), c.text);
  }
  CarScene s(15);
  s.Run(1);
  s.car->StartTrade();
  EXPECT_EQ(s.car->RequireNumText->text, RVTruckControl::OrderText(s.car->goodsType, s.car->maxGoods)) << "shown at once";
}

TEST(BlackMarketCar, the_offer_is_taken_once_per_press_and_rests_five_saved_minutes) {
  CarScene s(15);
  s.Run(1);
  s.car->StartTrade();
  const int order = s.car->maxGoods;
  s.car->StartTrade();
  EXPECT_EQ(s.car->maxGoods, order) << "a second press during the trade opens nothing";
  s.car->EndTrade();
  s.Later(RVTruckControl::kRestSeconds - 1.0);
  s.car->StartTrade();
  EXPECT_FALSE(s.car->isStarted) << "still resting";
  EXPECT_TRUE(s.engine.store().HasKey(std::string(game::saved::kBlackMarketRestSuffix))) << "the rest is saved";
  // One second past the rest, counted from the end of the trade. The refused press in between must
  // not have started the rest again.
  s.Later(2.0);
  s.car->StartTrade();
  EXPECT_TRUE(s.car->isStarted);
}

TEST(BlackMarketCar, walking_up_to_the_car_takes_its_offer) {
  CarScene s(15);
  engine::Collider* body = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    body = &s.playerObject->AddComponent<engine::BoxCollider>();
  }
  s.Run(1);
  // Called by hand with the player's collider, so the test needs no physical contact.
  s.car->OnTriggerEnter(*body);
  EXPECT_TRUE(s.car->isStarted);
}

TEST(BlackMarketCar, an_unfilled_trade_ends_after_ten_minutes) {
  CarScene s(15);
  s.Run(1);
  s.car->StartTrade();
  s.RunSeconds(RVTruckControl::kTradeSeconds - 1.0);
  EXPECT_TRUE(s.car->isStarted);
  s.RunSeconds(2.0);
  EXPECT_FALSE(s.car->isStarted);
  EXPECT_EQ(s.car->RequireNumText->text, "");
}

TEST(BlackMarketCar, each_loaded_pig_pays_twice_its_price) {
  CarScene s(15);
  s.Run(1);
  s.car->StartTrade();
  // Replaces the drawn order with a known one of two pigs. This must follow StartTrade, which
  // makes its own draw.
  s.car->goodsType = ResourcesType::Pig;
  s.car->maxGoods = 2;
  // The egg lies between the pigs, so the car has to reach past goods it didn't ask for and leave
  // them on the stack.
  s.Carry({ResourcesType::Pig, ResourcesType::Egg, ResourcesType::Pig});
  const int before = s.money->currentMoney;
  for (int i = 0; i < 60; ++i) {
    s.car->CheckResources(*s.playerObject);
    s.Run(1);
  }
  // Two pigs at twice the price of 7 make 28.
  EXPECT_EQ(s.money->currentMoney - before, 2 * 2 * kPigPrice);
  EXPECT_FALSE(s.car->isStarted) << "filled, the trade ends";
  ASSERT_EQ(s.stack->Count(), 1);
}

}  // namespace
