/*
 * Tests two machines that convert items by turning a stick past four markers: a thresher that
 * makes rice from grain and a mill that makes pig food from potatoes. The checker gathers the
 * markers passed and, once it has all four, has the machine produce and starts collecting again.
 * The thresher takes its grain when a turn is complete, whereas the mill takes its potato at the
 * start and delivers only after the stick has swung back and a push has played. Some tests stand
 * in for the checker or the stick to isolate one step, and others let the scene run in real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machines/ConverterScene.h"

using convertertest::ConverterParts;
using convertertest::Feed;
using convertertest::KindOf;
using convertertest::kSecond;
using engine::BoxCollider;
using game::ResourcesType;
using machinetest::MachineStations;

namespace {

// Needs parts that a Make function has already filled in, since the marker's collider is
// dereferenced without a check.
BoxCollider& Marker(const ConverterParts& p, int i) { return *p.markers[i]->GetComponent<BoxCollider>(); }

// Marker passes, by marker index, and the pass after which the turn completes (-1: never).
struct TurnCase {
  const char* name;
  std::vector<int> passes;
  // An index into passes counted from 0, so 3 means the turn completes on the fourth pass.
  int completesAfter;
};

TEST(ThrestingChecker, counts_a_turn_only_once_all_four_markers_were_passed_in_any_order_each_once) {
  const TurnCase cases[] = {
      {"in order", {0, 1, 2, 3}, 3},
      {"backwards", {3, 2, 1, 0}, 3},
      {"mixed", {2, 0, 3, 1}, 3},
      {"a marker twice counts once", {0, 1, 1, 0, 2, 3}, 5},
      {"three markers never finish", {0, 1, 2, 0, 1, 2}, -1},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    MachineStations s;
    ConverterParts p;
    auto& thresher = MakeThresher(s, p, true);
    Feed(s, *p.input, 3, ResourcesType::Grain);
    // No frames run: the stick stands still and only the calls below count.
    thresher.StopAllCoroutines();
    // Set by hand, as no frame runs that could start production.
    thresher.isInProduction = true;
    for (std::size_t i = 0; i < c.passes.size(); ++i) {
      p.checker->CheckTrigger(Marker(p, c.passes[i]));
      // The output is checked after every pass, so a turn that completes too early fails as well.
      // With passes 0, 1, 1, 0, 2, 3 the load stays 0 up to index 4 and becomes 1 at index 5.
      const int expected = c.completesAfter >= 0 && static_cast<int>(i) >= c.completesAfter ? 1 : 0;
      ASSERT_EQ(p.output->currentLoad, expected) << "after pass " << i;
    }
    if (c.completesAfter >= 0) {
      EXPECT_EQ(p.input->firstInputs.size(), 2u) << "one grain per turn";
      // Counts the passes left over after the completed turn. For the cases above that is 0, for
      // example 6 - 1 - 5.
      EXPECT_EQ(p.checker->triggers.size(), c.passes.size() - 1 - static_cast<std::size_t>(c.completesAfter))
          << "counting starts again after a turn";
    } else {
      // Repeats are not stored twice: six passes over three markers leave three entries.
      EXPECT_EQ(p.checker->triggers.size(), 3u);
    }
  }
}

TEST(ThrestingChecker, hears_only_volumes_tagged_as_markers) {
  MachineStations s;
  ConverterParts p;
  auto& thresher = MakeThresher(s, p, true);
  Feed(s, *p.input, 1, ResourcesType::Grain);
  thresher.StopAllCoroutines();
  thresher.isInProduction = true;
  auto& stranger = s.engine.CreateObject("Post").AddComponent<BoxCollider>();
  // Goes through the trigger callback, where the tag is tested, and not through CheckTrigger as in
  // the test above.
  p.checker->OnTriggerEnter(stranger);
  EXPECT_TRUE(p.checker->triggers.empty());
  for (int i = 0; i < 4; ++i) p.checker->OnTriggerEnter(Marker(p, i));
  EXPECT_EQ(p.output->currentLoad, 1);
}

TEST(ThreshingMachine, turns_its_stick_and_makes_one_rice_per_full_turn) {
  MachineStations s;
  ConverterParts p;
  auto& thresher = MakeThresher(s, p, true);
  Feed(s, *p.input, 2, ResourcesType::Grain);
  s.Run(1);
  EXPECT_TRUE(thresher.isInProduction);

  // At 180 degrees a second the arm reaches the last marker (315 degrees) in 1.75 s.
  s.RunSeconds(1.6);
  EXPECT_EQ(p.output->currentLoad, 0);
  // Together with the first frame this makes 1.92 s, or about 346 degrees, which is past the last
  // marker at 315.
  s.RunSeconds(0.3);
  ASSERT_EQ(p.output->currentLoad, 1);
  EXPECT_EQ(KindOf(*p.output->Outputs[0]), ResourcesType::Rice);
  EXPECT_EQ(p.input->firstInputs.size(), 1u);

  // The next turn needs all four markers again: one full turn, 2 s, later.
  s.RunSeconds(1.6);
  EXPECT_EQ(p.output->currentLoad, 1);
  // The second turn completes at 315 + 360 = 675 degrees, which is 3.75 s. The check before this
  // ran at 3.52 s and the one after runs at 3.92 s.
  s.RunSeconds(0.4);
  EXPECT_EQ(p.output->currentLoad, 2);
  EXPECT_TRUE(p.input->firstInputs.empty());
  EXPECT_FALSE(thresher.isInProduction) << "the last grain stops it";

  const engine::Quat still = p.stick->transform().localRotation;
  s.RunSeconds(1.0);
  EXPECT_EQ(p.stick->transform().localRotation, still) << "the stick rests while idle";
}

TEST(ThreshingMachine, stops_turning_while_its_output_is_full) {
  MachineStations s;
  ConverterParts p;
  auto& thresher = MakeThresher(s, p, true);
  p.output->Capacity = 1;
  Feed(s, *p.input, 3, ResourcesType::Grain);
  s.RunSeconds(2.5);
  ASSERT_EQ(p.output->currentLoad, 1);
  s.RunSeconds(0.1);
  EXPECT_FALSE(thresher.isInProduction);
  // Long enough for two more full turns, so a stick that had not stopped would show up as used
  // grain.
  s.RunSeconds(4.0);
  EXPECT_EQ(p.output->currentLoad, 1);
  EXPECT_EQ(p.input->firstInputs.size(), 2u);
}

TEST(PigFoodMill, uses_its_potato_when_the_turn_starts_and_the_food_appears_0_3_s_after_the_swing_back) {
  MachineStations s;
  ConverterParts p;
  auto& mill = MakeMill(s, p, false);
  Feed(s, *p.input, 1, ResourcesType::Potato);
  auto* body = p.stick->GetComponent<engine::Rigidbody>();
  s.Run(1);
  // The mill pays at the start of a run, unlike the thresher, whose grain goes when the turn
  // completes.
  EXPECT_TRUE(p.input->firstInputs.empty()) << "used up at once";
  EXPECT_TRUE(mill.isInProduction);
  EXPECT_FALSE(body->isKinematic) << "dynamic while it swings forward";

  s.RunSeconds(0.5);  // 90 degrees forward
  // A turn of 90 degrees about the y axis gives a quaternion y of sin(45) = 0.71, so 0.3 is passed
  // with plenty to spare.
  EXPECT_GT(p.stick->transform().localRotation.y, 0.3f);
  mill.ProduceOutput();  // what the checker does at a full turn
  EXPECT_TRUE(mill.isFinishStickMovement);
  s.Run(1);
  EXPECT_TRUE(body->isKinematic) << "kinematic on the way back";

  int back = 0;
  // The y part falls to zero as the stick returns to its start. The limit on back keeps the loop
  // from running forever if it never does.
  while (p.stick->transform().localRotation.y > 0.0f && back < kSecond) {
    s.Run(1);
    ++back;
  }
  ASSERT_LT(back, kSecond);
  EXPECT_LE(back, 10) << "three times as fast back: 90 degrees in about 0.17 s";
  EXPECT_FALSE(mill.pushAni->IsPlaying());
  s.Run(1);
  EXPECT_TRUE(mill.pushAni->IsPlaying()) << "pushed once the stick is back";
  // The push takes 0.3 s, or 15 frames. This stops after 14, and the next step goes two further.
  s.RunSeconds(0.28);
  EXPECT_EQ(p.output->currentLoad, 0);
  s.RunSeconds(0.04);
  ASSERT_EQ(p.output->currentLoad, 1);
  EXPECT_EQ(KindOf(*p.output->Outputs[0]), ResourcesType::PigFood);
  EXPECT_FALSE(mill.isInProduction);
  EXPECT_FALSE(mill.isFinishStickMovement);
}

TEST(PigFoodMill, ignores_a_finished_turn_while_no_run_is_on) {
  MachineStations s;
  ConverterParts p;
  auto& mill = MakeMill(s, p, false);
  s.Run(5);
  mill.ProduceOutput();
  EXPECT_FALSE(mill.isFinishStickMovement);
  // With no room at the output the run must not begin at all, because beginning it would already
  // use up the potato.
  p.output->Capacity = 0;
  Feed(s, *p.input, 1, ResourcesType::Potato);
  s.RunSeconds(1.0);
  EXPECT_FALSE(mill.isInProduction) << "no room, no run";
  EXPECT_EQ(p.input->firstInputs.size(), 1u);
}

TEST(PigFoodMill, a_full_turn_past_the_markers_makes_one_food_per_potato) {
  MachineStations s;
  ConverterParts p;
  MakeMill(s, p, true);
  Feed(s, *p.input, 2, ResourcesType::Potato);
  s.RunSeconds(1.6);
  EXPECT_EQ(p.input->firstInputs.size(), 1u) << "the first potato went in with the first swing";
  EXPECT_EQ(p.output->currentLoad, 0);
  // 315 degrees forward (1.75 s), 315 back at three times the speed (0.58 s), 0.3 s push.
  s.RunSeconds(1.2);
  ASSERT_EQ(p.output->currentLoad, 1);
  EXPECT_TRUE(p.input->firstInputs.empty()) << "the second run has started";
  // The second run ends at about twice 2.63 s, or 5.3 s, and this brings the total to 5.8 s.
  s.RunSeconds(3.0);
  EXPECT_EQ(p.output->currentLoad, 2);
}

}  // namespace
