/*
 * Steps cooking machines frame by frame to check when their production clock makes a product, what
 * it takes from the input stack and what makes it pause. Most tests configure a machine through
 * MakeMachine, feed its receiver, run a known number of frames and compare the loads and stack
 * sizes. Products stay on the machine until ProductionFinishPositioning moves one to the output
 * stack, so the tests call it by hand to free room. The pan visual, the chef and the effects are
 * checked against the same ticks.
 */
#include <gtest/gtest.h>

#include "machines/MachineScene.h"

using engine::GameObject;
using game::FriedEggCooker;
using game::KFCBaker;
using game::ResourcesType;
using machinetest::Feed;
using machinetest::MachineParts;
using machinetest::MakeMachine;
using machinetest::MachineStations;

namespace {

// Fifty frames of 0.02 s make up the 1 s productionInterval that MakeMachine sets.
constexpr int kClockSecond = 50;  // frames

TEST(IntervalClock, without_required_input_makes_one_product_per_interval_until_the_output_is_full) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.isRequiredInput = false; });
  p.output->Capacity = 3;
  Feed(s, *p.receiver, 2);

  // Stops one frame short of the first tick. Each pass of the loop below then begins one frame
  // before a tick, so the products are due at frames 50, 100 and 150.
  s.Run(kClockSecond - 1);
  EXPECT_EQ(m.currentLoad, 0) << "nothing before the first interval";
  for (int made = 1; made <= 3; ++made) {
    s.Run(1);
    ASSERT_EQ(m.currentLoad, 1) << "product " << made;
    // Hands the product to the output stack and brings the machine's load back to 0, which is why
    // every pass can expect a load of exactly 1.
    m.ProductionFinishPositioning();
    EXPECT_EQ(p.output->currentLoad, made);
    s.Run(kClockSecond - 1);
  }
  s.Run(3 * kClockSecond);
  EXPECT_EQ(m.currentLoad, 0) << "a full output stack stops production";
  EXPECT_EQ(p.output->currentLoad, 3);
  EXPECT_EQ(p.receiver->firstInputs.size(), 2u) << "nothing consumed";
  EXPECT_FALSE(m.isProductionEffectOn);
}

TEST(IntervalClock, a_machine_full_of_waiting_products_consumes_nothing_until_one_moves_on) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<KFCBaker>(s, p, [](KFCBaker& c) {
    c.capacity = 2;
    // With this flag already set, the baker waits a normal interval for its first product, so two
    // seconds give two products and take the eggs from 5 to 3.
    c.finishFirstPro = true;
  });
  Feed(s, *p.receiver, 5);

  s.Run(2 * kClockSecond);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_EQ(p.receiver->firstInputs.size(), 3u);
  s.Run(3 * kClockSecond);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_EQ(p.receiver->firstInputs.size(), 3u) << "a full machine consumes nothing";
  EXPECT_FALSE(m.isProductionEffectOn) << "and goes idle";

  // Moving one product on drops the load below the capacity of 2, and the next tick fills the
  // place again using one more egg.
  m.ProductionFinishPositioning();
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_EQ(p.output->currentLoad, 1);
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_EQ(p.receiver->firstInputs.size(), 2u);
}

TEST(IntervalClock, with_two_input_kinds_and_only_the_first_present_makes_and_consumes_nothing) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.secondInputType = ResourcesType::Milk; });
  // Passes the second input kind on to the receiver, whose numOfInput becomes 2. From then on a
  // product needs one item from each stack.
  m.SetReceiver();
  ASSERT_EQ(p.receiver->numOfInput, 2);
  Feed(s, *p.receiver, 3);

  s.Run(3 * kClockSecond);
  EXPECT_EQ(m.currentLoad, 0);
  EXPECT_EQ(p.receiver->firstInputs.size(), 3u);

  // The last argument picks the second input stack. The next tick takes one egg and the only milk,
  // leaving 2 and 0.
  Feed(s, *p.receiver, 1, ResourcesType::Milk, 2);
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_EQ(p.receiver->firstInputs.size(), 2u);
  EXPECT_TRUE(p.receiver->secondInputs.empty());
}

TEST(IntervalClock, fried_egg_cooker_shows_the_next_egg_cooking_only_when_one_waits) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [&p](FriedEggCooker& c) { c.cookingEgg = p.food; });
  Feed(s, *p.receiver, 2);

  // The tick uses one of the two eggs. The pan shows the egg that is still waiting, not the one
  // just made.
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_EQ(p.receiver->firstInputs.size(), 1u);
  EXPECT_TRUE(p.food->gameObject().ActiveSelf()) << "the second egg is seen cooking";
  EXPECT_TRUE(p.food->isBurning);
  EXPECT_TRUE(m.isProductionEffectOn);
  EXPECT_TRUE(p.chef->isWorking);
  EXPECT_TRUE(p.effects[0]->IsPlaying());
  EXPECT_TRUE(p.effects[1]->IsPlaying());

  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_TRUE(p.receiver->firstInputs.empty());
  EXPECT_FALSE(p.food->gameObject().ActiveSelf()) << "the pan stays empty: no further egg";
  // The effects outlast the last egg by one interval: they go off at the next tick, which finds
  // the input empty.
  EXPECT_TRUE(m.isProductionEffectOn);

  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_FALSE(m.isProductionEffectOn);
  EXPECT_FALSE(p.chef->isWorking);
  EXPECT_FALSE(p.effects[0]->IsPlaying());
}

TEST(IntervalClock, fried_egg_cooker_with_one_egg_leaves_the_pan_empty) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [&p](FriedEggCooker& c) { c.cookingEgg = p.food; });
  Feed(s, *p.receiver, 1);
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_TRUE(p.receiver->firstInputs.empty());
  EXPECT_FALSE(p.food->gameObject().ActiveSelf());
  EXPECT_FALSE(p.food->isBurning);
}

TEST(IntervalClock, kfc_baker_with_input_at_start_makes_its_first_product_at_once) {
  MachineStations s;
  MachineParts p;
  KFCBaker* baker = nullptr;
  {
    // This outer scope keeps the feeding inside the build, so the eggs are in place when the
    // machine starts. The scope within MakeMachine alone would end before Feed.
    engine::Engine::BuildScope scope(s.engine);
    baker = &MakeMachine<KFCBaker>(s, p);
    Feed(s, *p.receiver, 3);
  }
  EXPECT_TRUE(baker->finishFirstPro);
  // No frame has run since the scope closed, so this product comes from the start itself and not
  // from a tick.
  EXPECT_EQ(baker->currentLoad, 1);
  EXPECT_EQ(p.receiver->firstInputs.size(), 2u);
  s.Run(kClockSecond - 1);
  EXPECT_EQ(baker->currentLoad, 1);
  s.Run(1);
  EXPECT_EQ(baker->currentLoad, 2);
}

TEST(IntervalClock, a_fried_egg_cooker_waits_a_whole_interval_for_its_first_product) {
  MachineStations s;
  MachineParts p;
  FriedEggCooker* cooker = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    cooker = &MakeMachine<FriedEggCooker>(s, p);
    Feed(s, *p.receiver, 1);
  }
  // The set-up matches the baker's test, with eggs present at the start, but this machine makes
  // nothing until its first tick.
  EXPECT_EQ(cooker->currentLoad, 0);
  s.Run(kClockSecond);
  EXPECT_EQ(cooker->currentLoad, 1);
}

TEST(IntervalClock, at_full_speed_upgrade_checks_every_frame) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) {
    c.isRequiredInput = false;
    c.capacity = 100;
  });
  // Each level takes a fifth off the base interval, so level 5 leaves 1 - 5 * 0.2 = 0. The
  // capacity of 100 keeps a full machine from hiding the result.
  m.UpdateSpeed(5);
  EXPECT_FLOAT_EQ(m.productionInterval_Adj, 0.0f);
  s.Run(kClockSecond);
  const int afterFirstWait = m.currentLoad;
  EXPECT_EQ(afterFirstWait, 1) << "the wait already running keeps its length";
  s.Run(10);
  // With no interval left, each frame makes a product: 1 after the first wait, then 11 ten frames
  // later.
  EXPECT_EQ(m.currentLoad, afterFirstWait + 10);
}

TEST(IntervalClock, new_products_appear_at_the_appear_point_and_slide_to_their_place) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.isRequiredInput = false; });
  m.productFirstAppearPoint->transform().localPosition = engine::Vec3(0.0f, 1.0f, 1.0f);
  s.Run(kClockSecond);
  ASSERT_EQ(m.CurrentProductions.size(), 1u);
  GameObject& product = *m.CurrentProductions[0];
  EXPECT_EQ(product.transform().Parent(), &m.transform());
  EXPECT_EQ(product.GetComponent<game::ResourcesItem>()->resourcesType, ResourcesType::FriedEgg);
  s.Run(5);
  // The position is local to the machine, as the product is its child. With a single product on
  // the machine, five more frames leave it at the appear point.
  EXPECT_EQ(product.transform().localPosition, engine::Vec3(0.0f, 1.0f, 1.0f));
}

TEST(IntervalClock, keeps_running_after_the_machine_is_switched_off_and_on) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.isRequiredInput = false; });
  s.Run(10);
  m.gameObject().SetActive(false);
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 0);
  m.gameObject().SetActive(true);
  // A clock that kept its first ten frames would tick 40 frames from here, and one that began
  // afresh at 50. Both give one product, so the check holds either way.
  s.Run(kClockSecond);
  EXPECT_EQ(m.currentLoad, 1);
}

}  // namespace
