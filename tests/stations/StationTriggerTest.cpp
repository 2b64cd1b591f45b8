/*
 * Runs stations through the real physics step instead of calling their handlers. Each test gives
 * the station a trigger box and the player a kinematic body, then moves the player in and out by
 * setting its position and runs frames so that contacts are noticed. Since a frame holds exactly
 * one physics step, frame counts translate directly into items moved.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "stations/StationScene.h"

using engine::GameObject;
using engine::Vec3;
using game::ResourcesType;
using stationtest::StationScene;

namespace {

// The player walks on a kinematic body with a box around it; stations have trigger boxes.
// Components join these existing objects outside a build scope, which would not start them;
// the physics reads their fields before every step.
void GiveThePlayerABody(StationScene& s) {
  auto& body = s.playerObject->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so the body stays where the test puts it.
  body.isKinematic = true;
  body.useGravity = false;
  s.playerObject->AddComponent<engine::BoxCollider>();
}

void AddTrigger(GameObject& station) {
  auto& box = station.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(2.0f);
}

TEST(StationTriggers, a_receiver_takes_items_while_the_player_stands_in_its_volume) {
  StationScene s;
  game::Receiver& r = s.MakeReceiver(ResourcesType::Egg);
  r.isFastStacking = true;
  r.gameObject().transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  AddTrigger(r.gameObject());
  GiveThePlayerABody(s);
  s.Carry({ResourcesType::Egg, ResourcesType::Egg, ResourcesType::Egg});
  s.Run(30);
  EXPECT_TRUE(r.firstInputs.empty()) << "far away";

  s.playerObject->transform().SetPosition(Vec3(10.0f, 0.0f, 0.5f));
  // Two frames are two steps, so two of the three eggs move over and one stays carried.
  s.Run(2);
  EXPECT_EQ(r.firstInputs.size(), 2u) << "one item per physics step";
  s.playerObject->transform().SetPosition(Vec3(0.0f));
  s.Run(3);
  EXPECT_EQ(r.firstInputs.size(), 2u);
  EXPECT_EQ(s.stack->Count(), 1);
}

TEST(StationTriggers, an_output_stack_hides_the_full_indicator_when_the_player_walks_off) {
  StationScene s;
  s.stack->MaxObj = &s.engine.CreateTemplate("Max");
  game::FinishProduct& f = s.MakeOutput(5);
  f.transform().SetPosition(Vec3(-10.0f, 0.0f, 0.0f));
  AddTrigger(f.gameObject());
  // Two calls of one item each give a load of 2; the player's first frame in the volume takes one.
  f.SetInitalFinishProduct(1, s.MakeItem(ResourcesType::Egg, f.transform().Parent()));
  f.SetInitalFinishProduct(1, s.MakeItem(ResourcesType::Egg, f.transform().Parent()));
  GiveThePlayerABody(s);
  s.Run(1);

  s.playerObject->transform().SetPosition(Vec3(-10.0f, 0.0f, 0.0f));
  s.Run(1);
  EXPECT_EQ(s.stack->Count(), 1);
  // Set by hand with one item carried, so the next frame shows the indicator and leaves the last
  // egg on the stack.
  s.stack->isFull = true;
  s.Run(1);
  EXPECT_TRUE(s.stack->IsMaxShown);
  EXPECT_EQ(f.currentLoad, 1);
  s.playerObject->transform().SetPosition(Vec3(0.0f));
  s.Run(2);
  EXPECT_FALSE(s.stack->IsMaxShown);
}

}  // namespace
