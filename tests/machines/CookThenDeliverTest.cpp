/*
 * Runs machines that take their input first and deliver later, counting 0.02 s frames to fix when
 * each step falls. An idle machine looks for input once a second; a set is consumed as cooking
 * starts and the product comes one interval later. If more input waits, the next set starts in the
 * frame of the delivery. The last test drives the cook figure alone, through its animator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "machines/MachineScene.h"

using game::CheeseMachine;
using game::ResourcesType;
using game::SausageMachine;
using game::SteakCooker;
using machinetest::Feed;
using machinetest::MachineParts;
using machinetest::MakeMachine;
using machinetest::MachineStations;

namespace {

constexpr int kSecond = 50;  // frames

// A cook figure whose states show which trigger it got last.
constexpr std::string_view kCookController = R"({
  "name": "Cook",
  "defaultState": "Idle",
  "parameters": [{"name": "Working", "type": "trigger"}, {"name": "Idle", "type": "trigger"}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Work", "length": 1, "loop": true}],
  "transitions": [
    {"from": "Idle", "to": "Work", "conditions": [{"parameter": "Working", "mode": "trigger"}]},
    {"from": "Work", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "trigger"}]}
  ]
})";

// The idle second runs from the start, not from the feeding: input comes at frame 25, is noticed
// at frame 50, and the product arrives at frame 150. The checks one frame early pin the exact
// frame.
TEST(CookThenDeliver, notices_input_within_a_second_and_delivers_one_base_interval_later) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<CheeseMachine>(s, p, [](CheeseMachine& c) { c.productionInterval = 2.0f; });
  m.UpdateSpeed(2);  // the cooking of a first set ignores the upgrade
  s.Run(kSecond / 2);
  Feed(s, *p.receiver, 1);

  s.Run(kSecond / 2 - 1);
  EXPECT_EQ(p.receiver->firstInputs.size(), 1u) << "not noticed before the idle second ends";
  s.Run(1);
  EXPECT_TRUE(p.receiver->firstInputs.empty()) << "consumed when cooking starts";
  EXPECT_TRUE(m.isProductionEffectOn);
  EXPECT_TRUE(p.chef->isWorking);

  s.Run(2 * kSecond - 1);
  EXPECT_EQ(m.currentLoad, 0);
  s.Run(1);
  EXPECT_EQ(m.currentLoad, 1) << "one full productionInterval after the start";
  EXPECT_FALSE(m.isProductionEffectOn) << "no further input";
  EXPECT_FALSE(p.chef->isWorking);
}

// With a base interval of 2 s the first set starts at frame 50 and is delivered at 150, when the
// second goes in; that one takes the upgraded 1.6 s, 80 frames, and is delivered at 230.
TEST(CookThenDeliver, cooks_a_follow_on_set_at_once_and_delivers_it_after_the_upgraded_interval) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<SausageMachine>(s, p, [&p](SausageMachine& c) {
    c.productionInterval = 2.0f;
    c.cookingEgg = p.food;
  });
  m.UpdateSpeed(1);  // 1.6 s
  Feed(s, *p.receiver, 2);

  s.Run(kSecond);
  EXPECT_EQ(p.receiver->firstInputs.size(), 1u);
  EXPECT_TRUE(p.food->gameObject().ActiveSelf()) << "cooking starts with the food shown";
  s.Run(2 * kSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_TRUE(p.receiver->firstInputs.empty()) << "the next set goes in at once";
  EXPECT_TRUE(p.food->gameObject().ActiveSelf()) << "and is shown cooking";
  EXPECT_TRUE(m.isProductionEffectOn);

  // 1.6 s, as a float (a hair over 1.6): the delivery falls in the 80th frame, not one late.
  const int adjusted = static_cast<int>(std::ceil(m.productionInterval_Adj / stationtest::kFrame - 1e-4));
  // The quotient can land a hair above 80, which ceil alone would make 81; taking off 1e-4 first
  // gives 80.
  EXPECT_GE(adjusted, 80);
  s.Run(adjusted - 1);
  EXPECT_EQ(m.currentLoad, 1);
  s.Run(1);
  EXPECT_EQ(m.currentLoad, 2);
  EXPECT_FALSE(m.isProductionEffectOn);
  EXPECT_FALSE(p.food->gameObject().ActiveSelf());
}

TEST(CookThenDeliver, does_not_start_a_set_while_the_output_stack_is_full) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<SteakCooker>(s, p);
  p.output->Capacity = 1;
  // One product fills a stack of capacity 1. Over the next three seconds the machine has several
  // chances to start and must leave both inputs alone.
  p.output->SetInitalFinishProduct(1, s.MakeItem(ResourcesType::Steak, p.output->transform().Parent()));
  Feed(s, *p.receiver, 2);

  s.Run(3 * kSecond);
  EXPECT_EQ(p.receiver->firstInputs.size(), 2u);
  EXPECT_EQ(m.currentLoad, 0);
  EXPECT_FALSE(m.isProductionEffectOn);
}

TEST(CookThenDeliver, makes_the_product_even_when_the_second_input_is_missing) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<CheeseMachine>(s, p, [](CheeseMachine& c) { c.secondInputType = ResourcesType::Milk; });
  // Makes the receiver expect milk as well; only the first kind is fed, so the consumption fails
  // as a whole while the cooking still runs its interval.
  m.SetReceiver();
  Feed(s, *p.receiver, 1);

  s.Run(kSecond);
  EXPECT_EQ(p.receiver->firstInputs.size(), 1u) << "the consumption failed and took nothing";
  EXPECT_TRUE(m.isProductionEffectOn);
  s.Run(kSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_TRUE(m.isProductionEffectOn) << "the same egg is still there";
}

TEST(CookThenDeliver, cheese_machine_stirs_only_while_it_works) {
  MachineStations s;
  MachineParts p;
  engine::Component* stick = nullptr;
  auto& m = MakeMachine<CheeseMachine>(s, p, [&](CheeseMachine& c) {
    // The test only looks at the enabled flag, so a Chef will do as the component to switch. It
    // starts disabled, so that being enabled later must come from the machine.
    stick = &s.engine.CreateObject("Stick", &c.transform()).AddComponent<game::Chef>();
    stick->SetEnabled(false);
    c.stickAni = stick;
  });
  Feed(s, *p.receiver, 1);
  s.Run(kSecond);
  EXPECT_TRUE(stick->enabled());
  s.Run(kSecond);
  EXPECT_EQ(m.currentLoad, 1);
  EXPECT_FALSE(stick->enabled());
}

TEST(CookThenDeliver, sausage_and_steak_machines_read_their_food_colours_at_start) {
  MachineStations s;
  for (int member = 0; member < 2; ++member) {
    MachineParts p;
    const engine::Vec4 raw(0.9f, 0.4f, 0.4f, 1.0f);
    // Taking the base type lets one function set up both machines. The colour is put on the
    // material before the machine starts, as that is when it is read.
    const auto configure = [&](game::CookingMachine& c) {
      p.food->SetMaterialColor(0, raw);
      c.cookingEgg = p.food;
    };
    if (member == 0) {
      MakeMachine<SausageMachine>(s, p, configure);
    } else {
      MakeMachine<SteakCooker>(s, p, configure);
    }
    EXPECT_EQ(p.food->oriColor_1, raw) << member;
  }
  MachineParts p;
  MakeMachine<CheeseMachine>(s, p, [&](CheeseMachine&) { p.food->SetMaterialColor(0, engine::Vec4(0.2f)); });
  EXPECT_EQ(p.food->oriColor_1, engine::Vec4(1.0f)) << "only the food machines read colours";
}

TEST(Chef, sets_its_animation_trigger_once_per_change) {
  MachineStations s;
  // A false result means the controller loaded; the animator below asks for it by the name inside
  // the text, Cook.
  ASSERT_FALSE(s.engine.GetService<engine::AnimationService>().LoadControllerJson(kCookController, "cook"));
  game::Chef* chef = nullptr;
  engine::Animator* animator = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    auto& o = s.engine.CreateObject("Chef");
    animator = &o.AddComponent<engine::Animator>();
    animator->controller = "Cook";
    chef = &o.AddComponent<game::Chef>();
  }
  EXPECT_EQ(chef->animator.Get(), animator) << "found on its own object";
  chef->StartWorking();
  chef->StartWorking();
  EXPECT_TRUE(chef->isWorking);
  s.Run(1);
  EXPECT_TRUE(animator->IsInState("Work"));
  EXPECT_FALSE(animator->IsTriggerSet("Working")) << "set once, used once";
  chef->StopWorking();
  s.Run(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // The figure is already idle here, and no transition out of Idle uses the Idle trigger, so
  // setting it a second time would stay visible.
  chef->StopWorking();
  EXPECT_FALSE(animator->IsTriggerSet("Idle"));
  EXPECT_FALSE(chef->isWorking);
}

}  // namespace
