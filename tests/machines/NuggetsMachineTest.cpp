/*
 * Tests a nugget machine that makes products on a clock and also whenever its foot pedal is
 * kicked, with a basket that moves along. NuggetsKitchen wires the machine, pedal, pedal body and
 * basket together. Pedal tests feed it contacts or body speeds and read kickCount, while machine
 * tests call FootStepped directly, so production is checked without depending on how a kick is
 * detected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "machines/FootStepChecker.h"
#include "machines/MachineScene.h"
#include "machines/NuggetsCookingMachine.h"

using game::FootStepChecker;
using game::NuggetsCookingMachine;
using game::ResourcesType;
using machinetest::Feed;
using machinetest::MachineParts;
using machinetest::MachineStations;
using machinetest::MakeMachine;

namespace {

constexpr int kNuggetSecond = 50;  // frames

// The pointers refer to objects held by the engine in s, so they are valid only as long as this
// kitchen is.
struct NuggetsKitchen {
  MachineStations s;
  MachineParts p;
  FootStepChecker* pedal = nullptr;
  engine::Rigidbody* pedalBody = nullptr;
  engine::GameObject* basket = nullptr;
  NuggetsCookingMachine* machine = nullptr;

  explicit NuggetsKitchen(int capacity = 4) {
    // The callback runs after the defaults are set, so its capacity replaces the usual 4. The
    // machine member is still null at that point, so the wiring must go through m.
    machine = &MakeMachine<NuggetsCookingMachine>(s, p, [&](NuggetsCookingMachine& m) {
      m.capacity = capacity;
      auto& pedalObject = s.engine.CreateObject("Pedal", &m.transform());
      pedal = &pedalObject.AddComponent<FootStepChecker>();
      pedalBody = &pedalObject.AddComponent<engine::Rigidbody>();
      pedalBody->isKinematic = true;
      pedal->rb = pedalBody;
      m.footStep = pedal;
      basket = &s.engine.CreateObject("Basket", &m.transform());
      basket->transform().localPosition = engine::Vec3(0.0f, 1.0f, 0.0f);
      m.Basket = basket;
    });
  }
  // Touching and leaving form one complete bump. Without the second call, the next touch would
  // count as part of the same contact.
  void Bump() {
    pedal->Touched(*s.playerObject);
    pedal->Untouched(*s.playerObject);
  }
};

TEST(NuggetsMachine, writes_nuggets_as_its_output_kind) {
  NuggetsKitchen k;
  k.machine->SetFinishProduction();
  EXPECT_EQ(k.machine->OutputKind(), ResourcesType::Nugget);
  EXPECT_EQ(k.p.output->finishProductType, ResourcesType::Nugget);
}

TEST(NuggetsMachine, an_idle_pedal_never_kicks_however_fast_its_body_moves) {
  NuggetsKitchen k;
  // Tries both ways to kick, a fast body and a bump, while StartMoving has not been called.
  k.pedalBody->velocity = engine::Vec3(5.0f, 0.0f, 0.0f);
  k.s.Run(20);
  k.Bump();
  EXPECT_EQ(k.pedal->kickCount, 0);
}

TEST(NuggetsMachine, one_bump_is_one_kick_however_long_it_lasts) {
  NuggetsKitchen k;
  k.pedal->StartMoving();
  k.pedal->Touched(*k.s.playerObject);
  k.s.Run(30);
  EXPECT_EQ(k.pedal->kickCount, 1) << "standing on it is one bump";
  k.pedal->Untouched(*k.s.playerObject);
  k.pedal->Touched(*k.s.playerObject);
  EXPECT_EQ(k.pedal->kickCount, 2) << "stepping on again is the next";
}

TEST(NuggetsMachine, a_fast_body_counts_once_until_it_slows_down) {
  NuggetsKitchen k;
  k.pedal->StartMoving();
  k.pedalBody->velocity = engine::Vec3(0.0f, 2.0f, 0.0f);
  // Late frames are called by hand so that no physics step or swing changes the velocity between
  // them.
  k.pedal->OnLateFrame();
  k.pedal->OnLateFrame();
  k.pedal->OnLateFrame();
  EXPECT_EQ(k.pedal->kickCount, 1);
  k.pedalBody->velocity = engine::Vec3(0.0f);
  // The pedal has to see a slow frame before it can count again, so this call between the two
  // speeds is needed.
  k.pedal->OnLateFrame();
  k.pedalBody->velocity = engine::Vec3(0.0f, 2.0f, 0.0f);
  k.pedal->OnLateFrame();
  EXPECT_EQ(k.pedal->kickCount, 2);
}

TEST(NuggetsMachine, a_pedal_that_misses_its_stop_swings_back_within_its_reach) {
  NuggetsKitchen k;
  k.pedal->rotateSpeed = 40.0f;
  k.pedal->StartMoving();
  float widest = 0.0f;
  for (int i = 0; i < 20 * kNuggetSecond; ++i) {
    k.s.Run(1);
    // Tracks the widest angle over all frames, since the angle at the end could look fine after an
    // overshoot.
    widest = std::max(widest, std::abs(k.pedal->Angle()));
  }
  EXPECT_LE(widest, k.pedal->maxAngle + 1.0f);
}

TEST(NuggetsMachine, hitting_the_same_stop_twice_reverses_once) {
  NuggetsKitchen k;
  auto& stop = k.s.engine.CreateObject("LeftStop");
  k.pedal->leftChecker = &stop;
  const float speed = k.pedal->rotateSpeed;
  k.pedal->Touched(stop);
  k.pedal->Touched(stop);
  EXPECT_FALSE(k.pedal->isLeft);
  // A second reversal would bring the speed back to its first value, so the sign shows that just
  // one took place.
  EXPECT_EQ(k.pedal->rotateSpeed, -speed);
}

TEST(NuggetsMachine, a_kick_with_no_input_makes_nothing_but_restarts_the_interval) {
  NuggetsKitchen k;
  k.s.Run(kNuggetSecond / 2);
  k.machine->FootStepped();
  EXPECT_EQ(k.machine->currentLoad, 0);
  Feed(k.s, *k.p.receiver, 1);
  // The kick came at frame 25, so the old clock would have ticked at frame 50. This runs to frame
  // 73, and the new interval ends at about frame 75.
  k.s.Run(kNuggetSecond - 2);
  EXPECT_EQ(k.machine->currentLoad, 0) << "the old clock's check would have come by now";
  k.s.Run(3);
  EXPECT_EQ(k.machine->currentLoad, 1) << "one full interval after the kick";
}

TEST(NuggetsMachine, a_kick_at_capacity_still_makes_a_product) {
  NuggetsKitchen k(1);
  Feed(k.s, *k.p.receiver, 3);
  k.s.Run(kNuggetSecond + 1);
  ASSERT_EQ(k.machine->currentLoad, 1);
  k.machine->FootStepped();
  // The kick goes past the capacity of 1. The tick and the kick each use an egg, leaving one of
  // three.
  EXPECT_EQ(k.machine->currentLoad, 2);
  EXPECT_EQ(k.p.receiver->firstInputs.size(), 1u);
}

TEST(NuggetsMachine, the_basket_comes_back_to_its_rest_after_kicks) {
  NuggetsKitchen k;
  const engine::Vec3 rest = k.basket->transform().localPosition;
  Feed(k.s, *k.p.receiver, 6);
  for (int i = 0; i < 4; ++i) {
    // The kick restarts the interval, so each one lands 13 frames after a tick is due and not on
    // it.
    k.s.Run(kNuggetSecond + 13);
    k.machine->FootStepped();
  }
  k.machine->StopProductionEffect();
  k.s.Run(2 * kNuggetSecond);
  // The rest must match exactly: if it were read again while the basket was moving, it would drift
  // from kick to kick.
  EXPECT_EQ(k.machine->BasketRest(), rest);
  EXPECT_LE(k.basket->transform().localPosition.y, rest.y + 1e-4f);
}

}  // namespace
