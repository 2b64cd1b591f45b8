/*
 * Runs the two clocked machines, the oven that needs honey and milk and the boiler that needs
 * honey alone, through simulated time counted in frames. A test builds a machine with its input
 * and output stacks, feeds items in, runs a set number of frames and then reads the stacks and the
 * production flag. An idle machine looks for work once a second, and its interval starts counting
 * only after a look that finds enough input and a free output place. The exact frame counts depend
 * on that order.
 */
#include <gtest/gtest.h>

#include "machines/ConverterScene.h"

using convertertest::ConverterParts;
using convertertest::Feed;
using convertertest::KindOf;
using convertertest::kSecond;
using game::CandleMachine;
using game::HoneyCakeMachine;
using game::ResourcesType;
using machinetest::MachineStations;

namespace {

// An oven whose lid shows the last trigger it got.
constexpr std::string_view kOvenController = R"({
  "name": "Oven",
  "defaultState": "Shut",
  "parameters": [{"name": "Open", "type": "trigger"}],
  "states": [{"name": "Shut", "length": 1, "loop": true}, {"name": "Opened", "length": 1, "loop": true}],
  "transitions": [
    {"from": "Shut", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "trigger"}]},
    {"from": "Opened", "to": "Shut", "exitTime": 1}
  ]
})";

// How many of each ingredient to feed, with a name that SCOPED_TRACE adds to failures.
struct OvenCase {
  const char* name;
  int honey;
  int milk;
};

TEST(HoneyCakeOven, never_starts_with_only_one_of_its_two_ingredients) {
  for (const OvenCase c : {OvenCase{"honey only", 3, 0}, OvenCase{"milk only", 0, 3}}) {
    SCOPED_TRACE(c.name);
    MachineStations s;
    ConverterParts p;
    auto& oven = MakeHoneyCakeOven(s, p, [](HoneyCakeMachine&) {});
    // The last argument picks the input, 1 for honey and 2 for milk; a count of 0 leaves that
    // input empty.
    Feed(s, *p.input, c.honey, ResourcesType::Honey, 1);
    Feed(s, *p.input, c.milk, ResourcesType::Milk, 2);
    // Ten seconds give the oven several idle looks, each of which must turn the half set down.
    s.Run(10 * kSecond);
    EXPECT_FALSE(oven.isInProduction);
    EXPECT_EQ(p.output->currentLoad, 0);
    EXPECT_EQ(p.input->firstInputs.size(), static_cast<std::size_t>(c.honey)) << "nothing consumed";
    EXPECT_EQ(p.input->secondInputs.size(), static_cast<std::size_t>(c.milk));
  }
}

TEST(HoneyCakeOven, opens_each_interval_and_the_cake_comes_out_a_second_later) {
  MachineStations s;
  ASSERT_FALSE(s.engine.GetService<engine::AnimationService>().LoadControllerJson(kOvenController, "oven.json"));
  ConverterParts p;
  engine::Animator* lid = nullptr;
  auto& oven = MakeHoneyCakeOven(s, p, [&lid](HoneyCakeMachine& m) {
    lid = &m.gameObject().AddComponent<engine::Animator>();
    lid->controller = "Oven";
  });
  EXPECT_EQ(oven.animator.Get(), lid) << "found on the oven's own object";
  EXPECT_EQ(p.input->numOfInput, 2);
  EXPECT_FLOAT_EQ(oven.productionInterval_Adj, 2.0f);
  // Two honey and three milk make two full sets, so honey runs out first and one milk must be
  // left.
  Feed(s, *p.input, 2, ResourcesType::Honey, 1);
  Feed(s, *p.input, 3, ResourcesType::Milk, 2);

  s.Run(kSecond);
  EXPECT_TRUE(oven.isInProduction) << "the idle look after one second starts the run";
  // The run began at 1 s and the interval is 2 s, so the lid is due at 3 s; this stops one frame
  // short of it.
  s.Run(2 * kSecond - 1);
  EXPECT_TRUE(lid->IsInState("Shut"));
  s.Run(1);
  // One more frame lets the animator act on the trigger that was set in the frame before.
  s.Run(1);
  EXPECT_TRUE(lid->IsInState("Opened")) << "opened one interval into the run";
  EXPECT_EQ(p.input->firstInputs.size(), 2u) << "the set is used when the cake comes out";
  // Now one frame past 3 s, so this ends one frame before 4 s. The next single frame is the one
  // that must bring the cake.
  s.Run(kSecond - 2);
  EXPECT_EQ(p.output->currentLoad, 0);
  s.Run(1);
  ASSERT_EQ(p.output->currentLoad, 1) << "interval + 1 s after the run started";
  EXPECT_EQ(KindOf(*p.output->Outputs[0]), ResourcesType::HoneyCake);
  EXPECT_EQ(p.input->firstInputs.size(), 1u);
  EXPECT_EQ(p.input->secondInputs.size(), 2u);
  EXPECT_EQ(p.output->Outputs[0]->transform().Parent(), &oven.transform()) << "made on the oven";

  // The interval goes on from opening to opening, not from cake to cake: the lid opens again at 5
  // s and the second cake is out at 6 s, using the last honey.
  s.Run(2 * kSecond);
  EXPECT_EQ(p.output->currentLoad, 2);
  EXPECT_FALSE(oven.isInProduction) << "out of honey";
  s.Run(5 * kSecond);
  EXPECT_EQ(p.output->currentLoad, 2);
  EXPECT_EQ(p.input->secondInputs.size(), 1u) << "the milk left over waits";
}

TEST(HoneyCakeOven, a_full_output_stack_keeps_it_idle_and_a_free_place_lets_it_start) {
  MachineStations s;
  ConverterParts p;
  auto& oven = MakeHoneyCakeOven(s, p, [](HoneyCakeMachine& m) { m.productionInterval = 1.0f; });
  // Room for one cake. With a 1 s interval the run starts at 1 s, opens at 2 s and fills the stack
  // at 3 s.
  p.output->Capacity = 1;
  Feed(s, *p.input, 4, ResourcesType::Honey, 1);
  Feed(s, *p.input, 4, ResourcesType::Milk, 2);
  s.Run(3 * kSecond);
  ASSERT_EQ(p.output->currentLoad, 1);
  s.Run(5 * kSecond);
  EXPECT_FALSE(oven.isInProduction);
  // One of the four honey went into the cake; a full stack must not cost more.
  EXPECT_EQ(p.input->firstInputs.size(), 3u);

  // The player takes the cake, which frees the only place. A new one needs at most 1 s for the
  // idle look, 1 s for the interval and 1 s to come out, so 4 s leaves some slack.
  p.output->PlayerStays(*s.playerObject);
  ASSERT_EQ(p.output->currentLoad, 0);
  s.Run(4 * kSecond);
  EXPECT_EQ(p.output->currentLoad, 1) << "idle look, one interval, one second";
}

TEST(HoneyCakeOven, a_cake_due_after_its_ingredients_were_taken_is_not_baked) {
  MachineStations s;
  ConverterParts p;
  auto& oven = MakeHoneyCakeOven(s, p, [](HoneyCakeMachine&) {});
  Feed(s, *p.input, 1, ResourcesType::Honey, 1);
  Feed(s, *p.input, 1, ResourcesType::Milk, 2);
  s.Run(3 * kSecond);  // opened; the cake is due in a second
  // Makes sure the cake is really pending; otherwise the test would pass without reaching the late
  // check.
  ASSERT_TRUE(oven.IsInvoking("ProduceOutput"));
  // Emptied directly, between the opening and the cake, so the check at the start of the run is no
  // longer enough and ProduceOutput has to look again.
  p.input->secondInputs.clear();
  s.Run(kSecond);
  EXPECT_EQ(p.output->currentLoad, 0) << "no cake from half a set";
  EXPECT_EQ(p.input->firstInputs.size(), 1u);
  EXPECT_FALSE(oven.isInProduction);
}

TEST(ClockedConverters, upgrades_shorten_the_interval_and_add_input_places) {
  MachineStations s;
  ConverterParts oven;
  auto& h = MakeHoneyCakeOven(s, oven, [](HoneyCakeMachine& m) { m.productionInterval = 5.0f; });
  oven.input->firstInputCap = 6;
  h.UpdateSpeed(2);
  EXPECT_FLOAT_EQ(h.productionInterval_Adj, 3.0f);
  // Two levels in turn: level 3 must be worked out from the original 6, giving 12, and not be
  // added on top of what level 1 gave.
  h.UpdateCapacity(1);
  h.UpdateCapacity(3);
  EXPECT_EQ(h.capacity_Orignal, 6) << "counted from the first capacity seen";
  EXPECT_EQ(oven.input->firstInputCap, 12);
  EXPECT_EQ(oven.input->secondInputCap, 12) << "the oven raises both inputs";

  ConverterParts boiler;
  auto& c = MakeCandleBoiler(s, boiler, [](CandleMachine&) {});
  // Set to a known value only to show that the boiler, which has one input, leaves the second
  // capacity alone.
  boiler.input->secondInputCap = 8;
  c.UpdateCapacity(2);
  EXPECT_EQ(boiler.input->firstInputCap, 12);
  EXPECT_EQ(boiler.input->secondInputCap, 8);
  EXPECT_EQ(boiler.input->numOfInput, 1);
}

TEST(CandleBoiler, boils_one_candle_per_interval_and_stops_when_the_input_runs_dry) {
  MachineStations s;
  ConverterParts p;
  auto& boiler = MakeCandleBoiler(s, p, [](CandleMachine&) {});
  Feed(s, *p.input, 2, ResourcesType::Honey);
  // The idle look at 1 s starts the boiler; with its 1 s interval the candles come at 2 s and 3 s.
  s.Run(kSecond);
  EXPECT_TRUE(boiler.isInProduction);
  EXPECT_TRUE(boiler.boilingEffect->IsPlaying());
  EXPECT_EQ(p.output->currentLoad, 0);
  s.Run(kSecond);
  ASSERT_EQ(p.output->currentLoad, 1) << "one interval after it started";
  EXPECT_EQ(KindOf(*p.output->Outputs[0]), ResourcesType::Candle);
  s.Run(kSecond);
  EXPECT_EQ(p.output->currentLoad, 2);
  // Running dry is noticed in the same tick that uses the last honey, unlike a full output, which
  // only the following tick notices.
  EXPECT_FALSE(boiler.isInProduction) << "the last item stops it at once";
  EXPECT_FALSE(boiler.boilingEffect->IsPlaying());
}

TEST(CandleBoiler, stops_at_the_next_tick_when_the_output_fills_and_restarts_within_a_second_of_a_take) {
  MachineStations s;
  ConverterParts p;
  auto& boiler = MakeCandleBoiler(s, p, [](CandleMachine&) {});
  p.output->Capacity = 2;
  Feed(s, *p.input, 6, ResourcesType::Honey);
  // Started at 1 s, the boiler makes candles at 2 s and 3 s, and the second one fills the stack.
  s.Run(3 * kSecond);
  ASSERT_EQ(p.output->currentLoad, 2);
  EXPECT_TRUE(boiler.isInProduction) << "full, but only the next tick notices";
  s.Run(kSecond);
  EXPECT_FALSE(boiler.isInProduction);
  EXPECT_FALSE(boiler.boilingEffect->IsPlaying());
  // Moves half a second off the machine's one-second rhythm, so the take below falls between two
  // idle looks and not on one.
  s.Run(kSecond / 2);

  s.Run(3 * kSecond);
  EXPECT_FALSE(boiler.isInProduction) << "stays off while full";
  p.output->PlayerStays(*s.playerObject);
  ASSERT_EQ(p.output->currentLoad, 1);
  int frames = 0;
  // Steps one frame at a time to find when the boiler restarts. If it never does, the loop ends
  // with frames at kSecond + 1 and the check below fails.
  while (!boiler.isInProduction && frames <= kSecond) {
    s.Run(1);
    ++frames;
  }
  EXPECT_LE(frames, kSecond) << "restarted within a second";
  EXPECT_TRUE(boiler.boilingEffect->IsPlaying());
  // Six honey less the two candles made: restarting uses nothing until the interval is over.
  EXPECT_EQ(p.input->firstInputs.size(), 4u);
}

TEST(ClockedConverters, start_production_restarts_the_sequence_without_doubling_it) {
  MachineStations s;
  ConverterParts p;
  auto& boiler = MakeCandleBoiler(s, p, [](CandleMachine&) {});
  Feed(s, *p.input, 5, ResourcesType::Honey);
  s.Run(kSecond);
  // Called twice in the middle of a run, since each call must replace the running sequence. Five
  // honey leave enough for extra candles to show if two sequences ran side by side.
  boiler.StartProduction();
  boiler.StartProduction();
  s.Run(3 * kSecond);
  EXPECT_EQ(p.output->currentLoad, 3) << "one candle per interval, as before";
}

TEST(ClockedConverters, pick_their_sequence_up_again_after_being_switched_off_and_on) {
  MachineStations s;
  ConverterParts p;
  auto& boiler = MakeCandleBoiler(s, p, [](CandleMachine&) {});
  Feed(s, *p.input, 3, ResourcesType::Honey);
  // Switched off before any frame runs, with honey waiting, so the three seconds that follow must
  // produce nothing.
  boiler.gameObject().SetActive(false);
  s.Run(3 * kSecond);
  EXPECT_EQ(p.output->currentLoad, 0);
  boiler.gameObject().SetActive(true);
  s.Run(3 * kSecond);
  // One idle look and one interval fit well within the 3 s; the lower bound leaves open where in
  // its rhythm the machine picks up again.
  EXPECT_GE(p.output->currentLoad, 1);
}

}  // namespace
