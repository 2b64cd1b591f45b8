/*
 * Checks how an animal is caught, frightened and put on a truck by calling its contact, trigger
 * and truck methods directly, without waiting for physics to report a touch. The sheep tests set
 * isReady and the stack's isFull by hand to reach each outcome. The truck test has the player
 * catch a chicken from a pen, then moves it under a trigger box and measures its walk in the box's
 * local space.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/AnimalControl.h"
#include "engine/physics/BoxCollider.h"

using animaltest::AnimalScene;
using engine::GameObject;
using engine::Vec3;
using game::AnimalControl;

namespace {

// The agent is added but not assigned: the tests read sheep.agent, which the component fills in by
// itself.
AnimalControl& MakeSheep(AnimalScene& s) {
  engine::Engine::BuildScope scope(s.engine);
  GameObject& o = s.engine.CreateObject("Sheep");
  o.AddComponent<engine::NavMeshAgent>();
  o.AddComponent<engine::CapsuleCollider>();
  auto& sheep = o.AddComponent<AnimalControl>();
  sheep.animalType = game::AnimalType::Sheep;
  sheep.walkingSpeed = 3.0f;
  return sheep;
}

TEST(AnimalControl, takes_its_walking_values_and_is_caught_only_once_content_makes_it_ready) {
  AnimalScene s;
  AnimalControl& sheep = MakeSheep(s);
  s.RunSeconds(5.0);
  EXPECT_FLOAT_EQ(sheep.agent->speed, 3.0f);
  EXPECT_FALSE(sheep.isReady) << "never ready by itself";
  sheep.OnContact(*s.playerBody);
  EXPECT_FALSE(sheep.isBeingCaught);

  sheep.isReady = true;
  // The stack is empty here, so the refusal comes from the flag and not from a real load.
  s.stack->isFull = true;
  sheep.OnContact(*s.playerBody);
  EXPECT_FALSE(sheep.isBeingCaught);
  EXPECT_TRUE(s.stack->IsMaxShown);
  EXPECT_TRUE(sheep.GetComponent<engine::CapsuleCollider>()->enabled()) << "stays solid";

  s.stack->isFull = false;
  sheep.OnContact(*s.playerBody);
  EXPECT_TRUE(sheep.isBeingCaught);
  ASSERT_EQ(s.stack->collectedResources.size(), 1u);
  EXPECT_EQ(s.stack->collectedResources.front().Get(), &sheep.gameObject());
}

TEST(AnimalControl, flees_only_when_told_and_calms_down_when_the_player_leaves) {
  AnimalScene s;
  AnimalControl& sheep = MakeSheep(s);
  s.Run(1);
  sheep.isReady = true;
  sheep.StartCrazy();
  EXPECT_FLOAT_EQ(sheep.agent->speed, 15.0f);
  sheep.OnTriggerExit(*s.playerBody);
  EXPECT_FALSE(sheep.IsCrazy);
  EXPECT_FLOAT_EQ(sheep.agent->speed, 3.0f);
}

TEST(ChickenOnTruck, sold_chicken_walks_inside_the_truck_bed_and_runs_in_place_when_it_leaves) {
  AnimalScene s;
  animaltest::Pen pen = s.MakePen(3);
  s.RunSeconds(3.1);
  GameObject& chicken = *pen.field->Chickens.front();
  game::ChickenControl& control = AnimalScene::Control(chicken);
  control.OnContact(*s.playerBody);
  ASSERT_TRUE(control.isBeingCaught);

  engine::BoxCollider* bed = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    GameObject& truck = s.engine.CreateObject("TruckBed");
    truck.transform().SetPosition(Vec3(20.0f, 1.0f, 0.0f));
    bed = &truck.AddComponent<engine::BoxCollider>();
    // Half of this size gives the limits checked below: 2 along x and 1 along z, plus 0.0001 for
    // rounding.
    bed->size = Vec3(4.0f, 1.0f, 2.0f);
    bed->isTrigger = true;
  }
  chicken.transform().SetParent(&bed->transform(), false);
  // Starts the walk at the centre of the bed, so the length of the local position measures how far
  // it strays.
  chicken.transform().localPosition = Vec3(0.0f);
  control.OnTruck(*bed);
  EXPECT_TRUE(control.isReady);
  EXPECT_FALSE(chicken.GetComponent<engine::Outline>()->enabled());
  float farthest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    s.RunSeconds(0.5);
    const Vec3 local = chicken.transform().localPosition;
    farthest = std::max(farthest, glm::length(local));
    EXPECT_LE(std::abs(local.x), 2.0001f);
    EXPECT_LE(std::abs(local.z), 1.0001f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f) << "keeps its height";
  }
  EXPECT_GT(farthest, 0.3f) << "it walks about";
  const Vec3 before = chicken.transform().Position();
  // The truck stands still in this test, so a change of world position would come from the
  // chicken's own walking.
  control.Moving();
  s.RunSeconds(5.0);
  EXPECT_NEAR(glm::length(chicken.transform().Position() - before), 0.0f, 1e-5f) << "stops walking";
}

}  // namespace
