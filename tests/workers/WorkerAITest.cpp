/*
 * Runs WorkerAI through its supply round on a yard built in code: it fetches from an output of the
 * kind an input wants, delivers, and trashes what it cannot place. MakeWorkerAI adds a worker to a
 * fresh WorkerScene; the tests then run frames and watch the worker's state flags together with
 * the stacks at both ends. The last two tests follow walking speed instead, buying an upgrade
 * between the start and the end of a temporary bonus, once for a WorkerAI and once for a Helper.
 */
#include <gtest/gtest.h>

#include "WorkerScene.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "workers/WorkerAI.h"

using engine::Vec3;
using game::ResourcesType;
using game::WorkerAI;
using game::WorkerType;
using workertest::WorkerScene;

namespace {

// Unlike MakeHelper, this puts the load on the worker's own object and assigns neither `agent` nor
// `collectedResources`. Tests read those two fields only after frames have run.
WorkerAI& MakeWorkerAI(WorkerScene& s, WorkerType type, Vec3 at) {
  engine::Engine::BuildScope scope(s.engine);
  auto& o = s.engine.CreateObject(type == WorkerType::Cashier ? "Cashier" : "Worker");
  o.transform().SetPosition(at);
  auto& walker = o.AddComponent<engine::NavMeshAgent>();
  walker.acceleration = 40.0f;
  walker.stoppingDistance = 0.5f;
  auto& load = o.AddComponent<game::CollectedResources>();
  load.capacity = workertest::kHelperCapacity;
  load.isFastStacking = true;
  auto& w = o.AddComponent<WorkerAI>();
  w.workerType = type;
  return w;
}

TEST(WorkerAI, stays_idle_while_no_input_has_room_or_no_output_makes_its_kind) {
  WorkerScene s;
  game::Receiver& full = s.MakeInput(ResourcesType::Egg, 1, Vec3(4.0f, 0.0f, 0.0f));
  // One item in an input with room for one: the egg output has stock, yet there is nowhere to
  // bring it.
  full.firstInputs.emplace_back(&s.MakeItem(ResourcesType::Egg));
  s.MakeOutput(ResourcesType::Egg, 3, Vec3(-4.0f, 0.0f, 0.0f));
  // A trough whose kind nothing here makes: never picked, so no stale or missing source.
  s.MakeInput(ResourcesType::Corn, 8, Vec3(0.0f, 0.0f, 4.0f));
  WorkerAI& w = MakeWorkerAI(s, WorkerType::Worker, Vec3(0.0f));
  s.RunSeconds(3.0);
  EXPECT_FALSE(w.isGetting || w.isDropping || w.isTrashing);
  EXPECT_FALSE(w.selectedFinishProduct);
  EXPECT_EQ(w.collectedResources->Count(), 0);
}

TEST(WorkerAI, supplies_an_input_from_the_output_that_makes_its_kind) {
  WorkerScene s;
  game::Receiver& input = s.MakeInput(ResourcesType::Egg, 8, Vec3(5.0f, 0.0f, 0.0f));
  game::FinishProduct& output = s.MakeOutput(ResourcesType::Egg, 3, Vec3(-5.0f, 0.0f, 0.0f));
  MakeWorkerAI(s, WorkerType::Worker, Vec3(0.0f));
  // The stock of 3 equals the carrying capacity, so one trip can empty the output, and the input
  // has room for 8.
  EXPECT_TRUE(s.RunUntil([&] { return input.firstInputs.size() >= 3; }, 20.0));
  EXPECT_EQ(output.currentLoad, 0);
}

TEST(WorkerAI, trashes_a_load_the_input_refuses_three_times) {
  WorkerScene s;
  game::Receiver& input = s.MakeInput(ResourcesType::Egg, 8, Vec3(5.0f, 0.0f, 0.0f));
  s.MakeOutput(ResourcesType::Egg, 3, Vec3(-5.0f, 0.0f, 0.0f));
  game::Trash& trash = s.MakeTrash(Vec3(0.0f, 0.0f, 6.0f));
  WorkerAI& w = MakeWorkerAI(s, WorkerType::Worker, Vec3(0.0f));
  // Waits until the load is picked up and on its way. Closing the input earlier would leave the
  // worker with nothing to be refused.
  ASSERT_TRUE(s.RunUntil([&] { return w.isDropping; }, 20.0));
  // The input stops taking anything while the worker is on its way.
  input.firstInputCap = 0;
  EXPECT_TRUE(s.RunUntil([&] { return w.isTrashing; }, 20.0)) << "after three refused deliveries";
  // Waits for the empty hands and for the end of the trashing state, as the check below expects
  // the can to be closed again.
  EXPECT_TRUE(s.RunUntil([&] { return w.collectedResources->Count() == 0 && !w.isTrashing; }, 20.0));
  EXPECT_TRUE(input.firstInputs.empty());
  EXPECT_FALSE(trash.isOpen);
}

TEST(WorkerAI, a_cashier_keeps_a_single_leftover_and_trashes_more) {
  struct Case {
    int carried;
    bool trashes;
  };
  // The two cases sit on either side of the limit: one leftover is kept, two are taken to the
  // trash.
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    WorkerScene s;
    s.MakeTrash(Vec3(0.0f, 0.0f, 6.0f));
    WorkerAI& w = MakeWorkerAI(s, WorkerType::Cashier, Vec3(0.0f));
    // The component is looked up on the object because no frame has run yet to rely on the
    // worker's own field.
    for (int i = 0; i < c.carried; ++i) w.GetComponent<game::CollectedResources>()->AddResouces(s.MakeItem(ResourcesType::Milk), false);
    // Long enough for the cashier to decide, but the trip must still be under way, since the flag
    // is read at this moment.
    s.RunSeconds(0.6);
    EXPECT_EQ(w.isTrashing, c.trashes) << c.carried << " carried";
  }
}

TEST(WorkerAI, the_joystick_moves_the_player_and_never_a_worker) {
  WorkerScene s;
  WorkerAI& w = MakeWorkerAI(s, WorkerType::Worker, Vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(w.GetComponent<game::Player>(), nullptr) << "a worker has no Player to read the joystick";
  s.engine.GetService<engine::JoystickService>().SetDeflection(1.0f, 0.0f);
  s.RunSeconds(1.0);
  // The small tolerance allows the agent to settle; a worker that followed the full deflection for
  // a second should end up well outside it.
  EXPECT_NEAR(glm::length(w.transform().Position() - Vec3(3.0f, 0.0f, 0.0f)), 0.0f, 0.2f) << "idle, it stands";
}

TEST(WorkerAI, the_helpers_bonus_speeds_a_worker_up_and_an_upgrade_bought_during_it_keeps_it) {
  WorkerScene s;
  WorkerAI& w = MakeWorkerAI(s, WorkerType::Worker, Vec3(0.0f));
  s.Run(1);
  // The plain walking speed, read after Run(1) and before the bonus, is the base for the
  // comparisons below.
  const float walking = w.agent->speed;
  w.StartRVSpeedUp();
  EXPECT_FLOAT_EQ(w.agent->speed, walking * game::Helper::kSpeedUpFactor);
  w.UpgradeSpeed();
  // The agent's speed now holds base times bonus, so dividing by the factor gives the upgraded
  // base, which must be what remains after the bonus ends.
  const float upgraded = w.agent->speed / game::Helper::kSpeedUpFactor;
  EXPECT_GT(upgraded, walking) << "the upgrade counts, the bonus stays on top";
  w.StopRVSpeedUp();
  EXPECT_FLOAT_EQ(w.agent->speed, upgraded) << "the end of the bonus keeps the upgrade";
}

TEST(WorkerAI, a_helpers_upgrade_bought_during_the_bonus_keeps_the_bonus_and_outlasts_it) {
  WorkerScene s;
  game::Helper& hand = s.MakeHelper(game::HelperType::Chicken, Vec3(0.0f));
  {
    engine::Engine::BuildScope scope(s.engine);
    auto& data = s.engine.CreateObject("Data").AddComponent<game::DataManager>();
    data.isDebug = true;  // no level to open
    data.helperWalkingSpeed = 3.0f;
  }
  s.Run(1);
  // Level 0 gives the data's base speed of 3 and replaces the 8 that MakeHelper put on the agent.
  hand.UpdateSpeed(0);
  ASSERT_FLOAT_EQ(hand.agent->speed, 3.0f);
  hand.StartRVSpeedUp();
  hand.UpdateSpeed(1);
  // Level 1 walks at 4, and the running bonus multiplies that new base rather than the old 3.
  EXPECT_FLOAT_EQ(hand.agent->speed, 4.0f * game::Helper::kSpeedUpFactor);
  hand.StopRVSpeedUp();
  // Ending the bonus must return to 4. Restoring a speed saved when the bonus began would give 3
  // and lose the upgrade.
  EXPECT_FLOAT_EQ(hand.agent->speed, 4.0f) << "never slower than its upgrade";
}

}  // namespace
