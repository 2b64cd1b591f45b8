/*
 * Drives the trash can through its player, helper and worker entry points, called directly in
 * place of physics contacts. A call takes an item off the carrier's stack at once, while the
 * item's fall plays out over the following frames.
 */
#include <gtest/gtest.h>

#include "ShelfScene.h"

namespace shelftest {
namespace {

using game::ResourcesType;

TEST(Trash, swallows_the_top_item_even_a_heavy_one_one_per_half_second) {
  ShelfScene scene;
  game::Trash& trash = scene.MakeTrash();
  scene.Run(1);
  scene.Carry({ResourcesType::Egg, ResourcesType::Egg});
  engine::GameObject& heavy = scene.MakeItem(ResourcesType::Cow);
  heavy.GetComponent<game::ResourcesItem>()->isHeavyItem = true;
  // Appended after the eggs, which makes the cow the top item and the first to go.
  scene.stack->collectedResources.emplace_back(&heavy);
  // The handle turns false once its object is destroyed, so it can be tested after the item is
  // gone.
  engine::Handle<engine::GameObject> swallowed(&heavy);

  trash.PlayerStays(*scene.playerObject);
  EXPECT_TRUE(trash.isOpen);
  EXPECT_EQ(scene.stack->Count(), 2);
  EXPECT_TRUE(trash.isCollecting);
  trash.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.stack->Count(), 2) << "one item at a time";
  scene.RunSeconds(0.25);
  EXPECT_LT(glm::distance(swallowed->transform().localPosition, trash.PointA->transform().localPosition), 1e-4f);
  // Brings the total to 0.51 s, just past the half second an item takes; only then is the can
  // ready for another.
  scene.RunSeconds(0.26);
  EXPECT_FALSE(swallowed) << "destroyed at the bottom";
  EXPECT_FALSE(trash.isCollecting);
  trash.PlayerStays(*scene.playerObject);
  EXPECT_EQ(scene.stack->Count(), 1);
}

TEST(Trash, emptying_clears_the_full_flag_and_leaving_closes_the_can_and_restacks) {
  ShelfScene scene;
  game::Trash& trash = scene.MakeTrash();
  scene.Run(1);
  scene.stack->capacity = 2;
  scene.Carry({ResourcesType::Egg, ResourcesType::Egg});
  scene.stack->isFull = true;
  trash.PlayerStays(*scene.playerObject);
  EXPECT_FALSE(scene.stack->isFull);
  trash.PlayerLeft(*scene.playerObject);
  EXPECT_FALSE(trash.isOpen);
}

TEST(Trash, helpers_and_workers_empty_their_own_stacks) {
  ShelfScene scene;
  game::Trash& trash = scene.MakeTrash();
  scene.Run(1);
  engine::GameObject& helper = scene.MakeShopper();
  auto* load = helper.GetComponentInChildren<game::CollectedResources>();
  load->collectedResources.emplace_back(&scene.MakeItem(ResourcesType::Milk));
  trash.TrashFromHelper(helper);
  EXPECT_TRUE(load->collectedResources.empty());
  EXPECT_TRUE(trash.isOpen);
  trash.WorkerLeft();
  // Outlasts the half second of the helper's item, so the worker meets a can that has finished.
  scene.RunSeconds(0.6);
  // A worker carries its own stack, with no Player of its own.
  auto& worker = scene.engine.CreateObject("Worker");
  auto& workerStack = scene.engine.CreateObject("WorkerStack", &worker.transform()).AddComponent<game::CollectedResources>();
  workerStack.collectedResources.emplace_back(&scene.MakeItem(ResourcesType::Milk));
  trash.TrashFromWorker(worker);
  EXPECT_TRUE(workerStack.collectedResources.empty());
}

}  // namespace
}  // namespace shelftest
