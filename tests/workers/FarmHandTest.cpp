// The farm hand's loop on a yard built in code: giving up, trashing what a full stack
// refuses, never overfilling, and picking up again after a switch off.
#include <gtest/gtest.h>

#include <algorithm>

#include "workers/WorkerScene.h"

using engine::Vec3;
using game::ChickenHelperAction;
using game::Helper;
using game::HelperType;
using game::ResourcesType;
using workertest::WorkerScene;

namespace {

// Counts only the handles that hold something, since the length of firstInputs would also include
// null entries.
int Held(const game::Receiver& r) {
  return static_cast<int>(std::count_if(r.firstInputs.begin(), r.firstInputs.end(), [](const auto& h) { return !h.IsNull(); }));
}

}  // namespace

TEST(FarmHand, gives_up_an_empty_egg_shelf_on_the_failure_that_passes_its_allowance) {
  struct Case {
    float allowed;
  };
  for (const Case c : {Case{3.0f}, Case{1.0f}, Case{5.0f}}) {
    SCOPED_TRACE(c.allowed);
    WorkerScene s;
    game::FinishProduct& shelf = s.MakeOutput(ResourcesType::Egg, 0, Vec3(4, 0, 0));
    // The cooker has room for ten, so the empty shelf is the only thing that can stop the job.
    game::Receiver& cooker = s.MakeInput(ResourcesType::Egg, 10, Vec3(-4, 0, 0));
    Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(4, 0, 1));
    hand.finishedEgg = &shelf;
    hand.EggReceiver = &cooker;
    hand.Max_waitCount = c.allowed;
    ASSERT_TRUE(s.RunUntil([&] { return hand.currentAction == ChickenHelperAction::GetEgg; }, 2.0));

    // Every failed attempt counts one; the one past the allowance ends the action.
    float most = 0.0f;
    ASSERT_TRUE(s.RunUntil(
        [&] {
          // The count is back at zero once the hand idles, so its peak has to be recorded while
          // running. With an allowance of 3 it reaches 1, 2 and 3, and the fourth failure ends the
          // action.
          most = std::max(most, hand.currentWaitCount);
          return hand.currentAction == ChickenHelperAction::Idle;
        },
        30.0));
    EXPECT_EQ(most, c.allowed) << "the count reached the allowance and the next failure gave up";
    EXPECT_EQ(hand.currentWaitCount, 0.0f);
    EXPECT_EQ(hand.Carried(), 0) << "with nothing carried it idles";
    EXPECT_EQ(Held(cooker), 0);
  }
}

TEST(FarmHand, brings_a_load_a_full_trough_cannot_take_to_the_trash) {
  WorkerScene s;
  game::Receiver& trough = s.MakeInput(ResourcesType::Corn, 2, Vec3(-5, 0, 5));
  // Fills the trough to its capacity of two beforehand, so nothing the hand brings can fit.
  for (int i = 0; i < 2; ++i) trough.firstInputs.emplace_back(&s.MakeItem(ResourcesType::Corn, &trough.transform()));
  game::Trash& can = s.MakeTrash(Vec3(5, 0, 5));
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0));
  for (float z : {-4.0f, -2.0f, 0.0f}) hand.corns.emplace_back(&s.MakePlot(Vec3(-6, 0, z)));
  hand.cornReceiver = &trough;
  hand.trashes = {&can};

  ASSERT_TRUE(s.RunUntil([&] { return hand.currentAction == ChickenHelperAction::Trashing; }, 30.0))
      << "a full trough sends the hand to the trash";
  // The hand turns to the trash with its whole load, as the trough accepted none of it.
  EXPECT_EQ(hand.Carried(), workertest::kHelperCapacity);
  ASSERT_TRUE(s.RunUntil([&] { return hand.Carried() == 0; }, 30.0));
  EXPECT_EQ(Held(trough), 2) << "the trough got nothing past its capacity";
  EXPECT_TRUE(can.isOpen);
}

TEST(FarmHand, never_fills_an_egg_stack_past_its_capacity_and_trashes_the_rest) {
  WorkerScene s;
  game::FinishProduct& shelf = s.MakeOutput(ResourcesType::Egg, 12, Vec3(5, 0, 0));
  // Room for only two of the shelf's twelve eggs, so a load larger than two must leave some over.
  game::Receiver& cooker = s.MakeInput(ResourcesType::Egg, 2, Vec3(-5, 0, 0));
  game::Trash& can = s.MakeTrash(Vec3(0, 0, 6));
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0));
  hand.finishedEgg = &shelf;
  hand.EggReceiver = &cooker;
  hand.trashes = {&can};

  int most = 0;
  bool trashed = false;
  // The result of the run is not checked; if it times out, the expectations below tell which part
  // did not happen.
  s.RunUntil(
      [&] {
        // Taken at every check, so an overfilled stack is noticed even if it shrinks again later.
        most = std::max(most, Held(cooker));
        trashed = trashed || hand.currentAction == ChickenHelperAction::Trashing;
        // An empty hand alone is not enough, since it also starts out empty; trashing must have
        // been seen first.
        return trashed && hand.Carried() == 0;
      },
      60.0);
  EXPECT_EQ(most, 2) << "the stack filled up to its capacity and no further";
  EXPECT_TRUE(trashed) << "the eggs it could not take went to the trash";
  EXPECT_EQ(Held(cooker), 2);
}

TEST(FarmHand, switched_off_while_carrying_and_on_again_finishes_the_delivery) {
  WorkerScene s;
  // Shelf and cooker stand 16 units apart and the hand starts beside the shelf, which leaves a
  // long walk in which to switch it off loaded.
  game::FinishProduct& shelf = s.MakeOutput(ResourcesType::Egg, 3, Vec3(8, 0, 0));
  game::Receiver& cooker = s.MakeInput(ResourcesType::Egg, 10, Vec3(-8, 0, 0));
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(7, 0, 0));
  hand.finishedEgg = &shelf;
  hand.EggReceiver = &cooker;

  ASSERT_TRUE(s.RunUntil([&] { return hand.currentAction == ChickenHelperAction::DropEgg; }, 20.0));
  s.Run(10);  // on its way
  ASSERT_EQ(hand.Carried(), 3);
  const Vec3 stoppedAt = hand.transform().Position();
  hand.gameObject().SetActive(false);
  // A hand that is switched off delivers nothing, however long it stays so.
  s.RunSeconds(3.0);
  EXPECT_EQ(Held(cooker), 0);
  hand.gameObject().SetActive(true);

  ASSERT_TRUE(s.RunUntil([&] { return Held(cooker) == 3; }, 20.0)) << "it walks on and delivers";
  // Being nearer to the cooker than where it stopped shows that the hand walked there.
  EXPECT_LT(glm::distance(hand.transform().Position(), cooker.transform().Position()),
            glm::distance(stoppedAt, cooker.transform().Position()));
  ASSERT_TRUE(s.RunUntil([&] { return hand.currentAction != ChickenHelperAction::DropEgg; }, 5.0))
      << "and goes on with its loop";
}

TEST(FarmHand, waits_for_hire_and_starts_work_once_hired) {
  WorkerScene s;
  game::FinishProduct& shelf = s.MakeOutput(ResourcesType::Egg, 3, Vec3(4, 0, 0));
  game::Receiver& cooker = s.MakeInput(ResourcesType::Egg, 10, Vec3(-4, 0, 0));
  engine::GameObject* bubble = nullptr;
  // The last argument leaves the hand unhired; the other tests use the default.
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0), false);
  {
    engine::Engine::BuildScope scope(s.engine);
    bubble = &s.engine.CreateObject("HireMe", &hand.transform());
  }
  hand.hireMeBubble = bubble;
  hand.finishedEgg = &shelf;
  hand.EggReceiver = &cooker;
  // Eggs and a free cooker are ready the whole time, so ten idle seconds can only mean that it
  // waits for hire.
  s.RunSeconds(10.0);
  EXPECT_EQ(hand.currentAction, ChickenHelperAction::Idle);
  EXPECT_TRUE(bubble->ActiveSelf());

  // The operation is called by name and takes effect at once: the bubble is hidden before another
  // frame runs.
  hand.CallOperation("Unlocked");
  EXPECT_FALSE(bubble->ActiveSelf());
  EXPECT_TRUE(s.RunUntil([&] { return Held(cooker) == 3; }, 20.0));
}

TEST(FarmHand, leaves_jobs_whose_stations_are_switched_off_alone) {
  WorkerScene s;
  game::FinishProduct& shelf = s.MakeOutput(ResourcesType::Egg, 3, Vec3(4, 0, 0));
  game::Receiver& cooker = s.MakeInput(ResourcesType::Egg, 10, Vec3(-4, 0, 0));
  cooker.gameObject().SetActive(false);  // the kitchen is not bought yet
  Helper& hand = s.MakeHelper(HelperType::Chicken, Vec3(0, 0, 0));
  hand.finishedEgg = &shelf;
  hand.EggReceiver = &cooker;
  s.RunSeconds(5.0);
  EXPECT_EQ(hand.currentAction, ChickenHelperAction::Idle);
  // The shelf keeps all three eggs, so the hand does not even fetch what it would have nowhere to
  // put.
  EXPECT_EQ(shelf.currentLoad, 3);
  // Nothing is wired up again; the hand must notice by itself that the cooker is now available.
  cooker.gameObject().SetActive(true);
  EXPECT_TRUE(s.RunUntil([&] { return Held(cooker) == 3; }, 20.0));
}
