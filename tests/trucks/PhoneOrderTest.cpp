// Phone orders: the draw's sizes and splits over many seeds, never the same kind twice, a
// one-kind pool, a small stand amount; the pool of the farm loaded and of what its stacks
// give; loading the car, Collect paying the price at once, the free doubled payout once per
// five minutes, and a timeout paying nothing.
#include <gtest/gtest.h>

#include <set>

#include "base/FreeBonus.h"
#include "engine/physics/Collider.h"
#include "stations/FinishProduct.h"
#include "trucks/PhoneOrder.h"
#include "trucks/PhoneOrderControl.h"
#include "trucks/TruckScene.h"

namespace {

using game::ResourcesType;
using R = game::ResourcesType;

// Each of the 3000 seeds gets a fresh generator, so every run of the test sees the same orders and
// the bounds on the counts can't fail by chance. With a stand amount of 10 the sizes must cover 7
// to 13 exactly, with none missing.
TEST(PhoneOrderDraw, orders_three_either_side_of_the_stand_amount_and_splits_two_kinds_at_least_one_each) {
  const std::vector<ResourcesType> pool{R::Egg, R::Chicken, R::Corn};
  std::set<int> sizes;
  std::set<int> firstCaps;
  int twoKinds = 0;
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    engine::Random random;
    random.Seed(seed);
    const game::PhoneOrder o = game::DrawPhoneOrder(random, pool, 10, 100, false);
    sizes.insert(o.Items());
    EXPECT_GE(o.price, 70);
    EXPECT_LE(o.price, 150);
    if (o.TwoKinds()) {
      ++twoKinds;
      EXPECT_NE(o.first, o.second) << seed;
      EXPECT_GE(o.firstCap, 1);
      EXPECT_GE(o.secondCap, 1);
      // Splits are gathered only from orders of ten, since the possible range of the first part
      // depends on the size.
      if (o.Items() == 10) firstCaps.insert(o.firstCap);
    } else {
      EXPECT_EQ(o.secondCap, 0);
    }
  }
  EXPECT_EQ(sizes, (std::set<int>{7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(firstCaps, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "an order of 10 splits 1+9 up to 9+1";
  // Two kinds should come up about half the time; 1200 to 1800 of 3000 is 40 to 60 percent.
  EXPECT_GT(twoKinds, 1200);
  EXPECT_LT(twoKinds, 1800);
}

TEST(PhoneOrderDraw, a_one_kind_pool_a_small_stand_amount_and_an_empty_pool_still_make_sense) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random random;
    random.Seed(seed);
    const game::PhoneOrder one = game::DrawPhoneOrder(random, {R::Egg}, 10, 100, false);
    EXPECT_FALSE(one.TwoKinds());
    EXPECT_EQ(one.first, R::Egg);
    // Three below a stand amount of 2 would be -1, so the draw has to lift the size to at least
    // one item.
    const game::PhoneOrder small = game::DrawPhoneOrder(random, {R::Egg, R::Corn}, 2, 100, false);
    EXPECT_GE(small.firstCap, 1) << "never an order of nothing";
    if (small.TwoKinds()) {
      EXPECT_GE(small.secondCap, 1);
    }
    // The last argument forces a single kind, even though the pool offers two.
    const game::PhoneOrder preset = game::DrawPhoneOrder(random, {R::Egg, R::Corn}, 10, 100, true);
    EXPECT_FALSE(preset.TwoKinds());
  }
  engine::Random random;
  EXPECT_EQ(game::DrawPhoneOrder(random, {}, 10, 100, false).Items(), 0);
}

// The first argument is the farm, the second the kinds its stacks give. A farm's own kinds come
// first and are always there; a stack's kind is added only if it belongs to that farm. Egg in the
// second case is already one of the farm's own and must not appear twice.
TEST(PhoneOrderDraw, the_pool_is_the_farms_own_kinds_and_the_machine_kinds_its_stacks_give) {
  EXPECT_EQ(game::PhoneOrderPool(1, {}), (std::vector<ResourcesType>{R::Egg, R::Chicken, R::Corn}));
  EXPECT_EQ(game::PhoneOrderPool(1, {R::FriedEgg, R::Egg, R::Milk}),
            (std::vector<ResourcesType>{R::Egg, R::Chicken, R::Corn, R::FriedEgg}))
      << "no grain or rice without a stack giving them; milk is not the first farm's";
  EXPECT_EQ(game::PhoneOrderPool(2, {R::Cheese}), (std::vector<ResourcesType>{R::Pig, R::Potato, R::PigFood, R::Cheese}));
  EXPECT_EQ(game::PhoneOrderPool(2, {}).size(), 3u) << "no milk without a dairy";
  EXPECT_EQ(game::PhoneOrderPool(0, {R::Candle}), (std::vector<ResourcesType>{R::Bee, R::Honey}));
  EXPECT_TRUE(game::PhoneOrderPool(5, {}).empty()) << "the city orders nothing before its diner opens";
  // The input order differs from the expected one on purpose: the result follows the city's fixed
  // order, and the egg is dropped.
  EXPECT_EQ(game::PhoneOrderPool(5, {R::Nugget, R::FriedEgg, R::KFC_Chicken, R::Egg}),
            (std::vector<ResourcesType>{R::FriedEgg, R::KFC_Chicken, R::Nugget}))
      << "the diner's cookers' goods, in the city's order";
  EXPECT_TRUE(game::PhoneOrderPool(4, {}).empty()) << "the studio orders nothing before its corners open";
  EXPECT_EQ(game::PhoneOrderPool(4, {R::Coke, R::Honey}), (std::vector<ResourcesType>{R::Coke}));
}

TEST(PhoneOrderDraw, the_countdown_reads_minutes_and_seconds) {
  // 599 is 9 * 60 + 59. Below zero the text stays at zero, as the last case shows.
  EXPECT_EQ(game::PhoneOrderControl::CountdownText(599), "09m59s");
  EXPECT_EQ(game::PhoneOrderControl::CountdownText(600), "10m00s");
  EXPECT_EQ(game::PhoneOrderControl::CountdownText(0), "00m00s");
  EXPECT_EQ(game::PhoneOrderControl::CountdownText(-4), "00m00s");
}

// A phone-order car on the customers' level, which plays build index 0 (farm 0: bees).
struct PhoneScene : trucktest::TruckScene {
  game::PhoneOrderControl* order = nullptr;
  engine::GameObject* car = nullptr;
  engine::GameObject* callButton = nullptr;

  // The calendar is fixed before the control is made, so the wait for the free bonus changes only
  // when a test moves the clock. The car itself comes and goes by running frames.
  PhoneScene() {
    engine.clock().SetZoneOffset(0);
    engine.clock().SetFixedNow(1'748'768'400'000'000);
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("PhoneOrder");
    order = &o.AddComponent<game::PhoneOrderControl>();
    car = &engine.CreateObject("Car", &o.transform());
    order->carObj = car;
    callButton = &engine.CreateObject("PhoneCallButton");
    order->PhoneCallButton = callButton;
    order->CollectMoneyButton = &engine.CreateObject("Collect").AddComponent<engine::Button>();
    order->RVButton = &engine.CreateObject("Double").AddComponent<engine::Button>();
    // Three either side of 3 starts at 0, which is lifted to 1, so orders stay small, from one to
    // six items.
    order->standOrderAmount = 3;
    order->standOrderPrice = 40;
    // One kind only, because Load fills just the first product.
    order->isOnly1Product = true;
    order->withInterval = false;
  }

  // Waits for the car, and loads what the order asks for.
  void OrderCame() {
    // Six minutes is the latest an order may come, and the extra half second covers that last
    // moment.
    RunSeconds(360.5);
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the test may follow from this one.
    ASSERT_TRUE(order->isReady);
    ASSERT_TRUE(car->ActiveSelf());
    ASSERT_TRUE(callButton->ActiveSelf());
  }
  void Load() {
    for (int i = 0; i < order->firstProCap; ++i) Carry({order->firstProType});
    // One call more than there are items, each in its own frame, which leaves a spare for the
    // order to be marked full.
    for (int i = 0; i < order->firstProCap + 1; ++i) {
      order->PlayerStays(*playerObject);
      Run(1);
    }
  }
};

TEST(PhoneOrder, comes_within_four_to_six_minutes_and_a_filled_order_pays_its_price_at_collect) {
  PhoneScene s;
  // One second short of the earliest arrival at 240 s.
  s.RunSeconds(239.0);
  EXPECT_FALSE(s.order->isReady);
  s.OrderCame();
  s.Load();
  ASSERT_TRUE(s.order->isFull);
  EXPECT_TRUE(s.order->CollectMoneyButton->interactable);
  const int before = s.money->currentMoney;
  s.order->CollectMoneyPressed();
  // No frame has run since the press, so the money must have been added within the call.
  EXPECT_EQ(s.money->currentMoney, before + s.order->orderPrice) << "at the press, before any note lands";
  s.order->CollectMoneyPressed();
  EXPECT_EQ(s.money->currentMoney, before + s.order->orderPrice) << "paid once";
  EXPECT_FALSE(s.callButton->ActiveSelf());
}

TEST(PhoneOrder, the_free_double_pays_twice_once_and_then_waits_five_minutes) {
  PhoneScene s;
  s.OrderCame();
  s.Load();
  const int before = s.money->currentMoney;
  s.order->RVCollectMoneyPressed();
  EXPECT_EQ(s.money->currentMoney, before + 2 * s.order->orderPrice);
  // The calendar stands still, so nearly the full 300 s must remain right after the bonus is
  // taken.
  EXPECT_GT(game::FreeBonusWait(s.engine, game::PhoneOrderControl::kFreeBonusName), 299.0);
  // Moves the clock by 301 s, in microseconds, without running any frames.
  s.engine.clock().SetFixedNow(s.engine.clock().Now() + 301'000'000);
  EXPECT_EQ(game::FreeBonusWait(s.engine, game::PhoneOrderControl::kFreeBonusName), 0.0);
}

TEST(PhoneOrder, a_timed_out_order_pays_nothing_and_the_car_leaves) {
  PhoneScene s;
  s.OrderCame();
  const int before = s.money->currentMoney;
  // The handle turns false once the control is destroyed, so it can still be asked after the car
  // has gone. The plain pointer in the scene can't be used at that point.
  const engine::Handle<game::PhoneOrderControl> order = s.order;
  s.RunSeconds(s.order->timeRemain + 0.5);
  ASSERT_TRUE(order);
  EXPECT_TRUE(order->isFinish);
  EXPECT_FALSE(order->isReady);
  EXPECT_FALSE(s.callButton->ActiveSelf());
  // The press comes after the timeout, and the unchanged money shows that it is ignored.
  order->CollectMoneyPressed();
  EXPECT_EQ(s.money->currentMoney, before);
  // The drive takes 100 / 5 = 20 s, with one second to spare.
  s.RunSeconds(21.0);  // 100 m at 5 m/s
  EXPECT_FALSE(order) << "the car drove off and is gone";
  EXPECT_EQ(s.money->currentMoney, before);
}

// Uses a bare engine, since the bonus needs only the clock and the store. With the clock a day
// back, simple subtraction would give a wait of 86,400 + 300 s, so the wait has to be capped.
TEST(FreeBonus, a_calendar_set_back_never_makes_the_wait_longer_than_five_minutes) {
  engine::Engine e;
  e.clock().SetFixedNow(1'748'768'400'000'000);
  ASSERT_TRUE(game::TakeFreeBonus(e, "gift"));
  EXPECT_FALSE(game::TakeFreeBonus(e, "gift"));
  e.clock().SetFixedNow(1'748'768'400'000'000 - 86'400'000'000);  // a day back
  EXPECT_LE(game::FreeBonusWait(e, "gift"), 300.0);
  // Five minutes on from the set-back time, still almost a day before the moment of the first
  // take, and the bonus must be free again.
  e.clock().SetFixedNow(e.clock().Now() + 300'000'000);
  EXPECT_TRUE(game::TakeFreeBonus(e, "gift"));
  // The key is the bonus name followed by "freebonus". The clock hasn't moved since the last take,
  // so the next one can succeed only because the stored text is unreadable.
  e.store().SetString("giftfreebonus", "not a time");
  EXPECT_TRUE(game::TakeFreeBonus(e, "gift")) << "a damaged moment counts as never taken";
}

}  // namespace
