/*
 * Covers what happens when the player touches a chicken: it is caught, refused as the last of its
 * pen, or made passable because the stack is full. ReadyPen supplies chickens past their start-up
 * wait, and the tests call the contact and trigger handlers directly instead of moving bodies
 * together. OnContact decides about the catch, while OnTriggerEnter and OnTriggerExit start and
 * end the panic and the indicators. A catch changes chicken, stack, flock and saved count
 * together, so they are checked together.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"

using animaltest::AnimalScene;
using animaltest::Pen;
using engine::GameObject;
using game::ChickenControl;

namespace {

// A pen of `n` chickens whose chickens are all ready (they wait 1 to 3 s after start-up).
Pen ReadyPen(AnimalScene& s, int n) {
  Pen pen = s.MakePen(n);
  // Just over the longest wait of 3 s, so the random length of the wait does not matter.
  s.RunSeconds(3.1);
  for (const auto& chicken : pen.field->Chickens) EXPECT_TRUE(AnimalScene::Control(*chicken).isReady);
  return pen;
}

TEST(ChickenCatch, player_contact_puts_the_chicken_on_the_stack_and_saves_the_smaller_flock) {
  AnimalScene s;
  Pen pen = ReadyPen(s, 3);
  // Keep the reference: the catch removes this chicken from the list, and index 1 then names
  // another one.
  GameObject& chicken = *pen.field->Chickens[1];
  ChickenControl& control = AnimalScene::Control(chicken);
  control.OnContact(*s.playerBody);
  EXPECT_TRUE(control.isBeingCaught);
  EXPECT_FALSE(control.enabled());
  EXPECT_FALSE(chicken.GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_FALSE(chicken.GetComponent<engine::SphereCollider>()->enabled());
  ASSERT_EQ(s.stack->collectedResources.size(), 1u);
  EXPECT_EQ(s.stack->collectedResources.front().Get(), &chicken);
  EXPECT_EQ(pen.field->Chickens.size(), 2u);
  EXPECT_EQ(s.engine.store().GetInt("chickennum"), 2);
  // Full width again; in a pen the outline gets thinner as the flock grows.
  EXPECT_NEAR(chicken.GetComponent<engine::Outline>()->width, 1.0f, 1e-6f);

  control.OnContact(*s.playerBody);
  EXPECT_EQ(s.stack->collectedResources.size(), 1u) << "a caught chicken is not caught twice";
}

TEST(ChickenCatch, contact_is_ignored_before_the_chicken_is_ready_or_from_other_objects) {
  AnimalScene s;
  Pen pen = s.MakePen(3);
  s.Run(1);
  ChickenControl& control = AnimalScene::Control(*pen.field->Chickens.front());
  // One frame is 0.02 s, well short of the shortest wait of 1 s.
  control.OnContact(*s.playerBody);
  EXPECT_FALSE(control.isBeingCaught) << "not ready yet";
  s.RunSeconds(3.1);
  auto& stranger = s.engine.CreateObject("Stranger").AddComponent<engine::CapsuleCollider>();
  control.OnContact(stranger);
  EXPECT_FALSE(control.isBeingCaught);
  control.OnContact(*s.playerBody);
  EXPECT_TRUE(control.isBeingCaught);
}

TEST(ChickenCatch, last_chicken_cannot_be_caught_and_shows_its_indicator_until_the_player_leaves) {
  AnimalScene s;
  Pen pen = ReadyPen(s, 2);
  // Going from two chickens to one is what switches the rule on for the one left.
  AnimalScene::Control(*pen.field->Chickens.front()).OnContact(*s.playerBody);
  ASSERT_EQ(pen.field->Chickens.size(), 1u);
  EXPECT_TRUE(pen.field->isAllUncatchable);
  GameObject& last = *pen.field->Chickens.front();
  ChickenControl& control = AnimalScene::Control(last);
  control.OnContact(*s.playerBody);
  EXPECT_FALSE(control.isBeingCaught);
  EXPECT_EQ(pen.field->Chickens.size(), 1u);

  control.OnTriggerEnter(*s.playerBody);
  EXPECT_TRUE(control.IsCrazy);
  ASSERT_TRUE(control.IsLastShown);
  last.transform().SetPosition(engine::Vec3(4.0f, 0.0f, 2.0f));
  s.Run(1);
  const engine::Vec3 at = control.LastIndicator->transform().Position();
  // The indicator hangs 3 up and 1 back in z from the chicken: (4, 0, 2) gives (4, 3, 1).
  EXPECT_NEAR(glm::length(at - engine::Vec3(4.0f, 3.0f, 1.0f)), 0.0f, 1e-4f) << "the indicator follows";
  // Held separately so the object's end can be checked apart from the control's own state.
  engine::Handle<GameObject> indicator = control.LastIndicator;
  control.OnTriggerExit(*s.playerBody);
  s.Run(1);
  EXPECT_FALSE(control.IsCrazy);
  EXPECT_FALSE(control.IsLastShown);
  EXPECT_FALSE(indicator);

  // A chicken joining lifts the rule for the whole pen.
  pen.field->AddChicken(s.engine.Instantiate(*s.chickenTemplate, &pen.field->transform()));
  EXPECT_FALSE(pen.field->isAllUncatchable);
  EXPECT_FALSE(control.isUncatchable);
}

TEST(ChickenCatch, full_stack_turns_the_chicken_passable_until_the_player_leaves) {
  AnimalScene s;
  Pen pen = ReadyPen(s, 3);
  // The flag is set by hand on an empty stack, which reaches the full-stack branch without
  // carrying anything.
  s.stack->isFull = true;
  GameObject& chicken = *pen.field->Chickens.front();
  ChickenControl& control = AnimalScene::Control(chicken);
  control.OnTriggerEnter(*s.playerBody);
  control.OnContact(*s.playerBody);
  EXPECT_FALSE(control.isBeingCaught);
  EXPECT_TRUE(control.isInInvicible);
  EXPECT_TRUE(s.stack->IsMaxShown);
  // With the capsule off, the player can walk through a chicken that cannot be picked up.
  EXPECT_FALSE(chicken.GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(pen.field->Chickens.size(), 3u);

  control.OnTriggerExit(*s.playerBody);
  EXPECT_FALSE(control.isInInvicible);
  EXPECT_FALSE(s.stack->IsMaxShown);
  EXPECT_TRUE(chicken.GetComponent<engine::CapsuleCollider>()->enabled());
}

TEST(ChickenCatch, fleeing_speeds_the_agent_up_five_times_and_stopping_restores_it) {
  AnimalScene s;
  // The agent goes on the template before the pen is made, so the chickens copied from it have
  // one.
  s.chickenTemplate->AddComponent<engine::NavMeshAgent>().speed = 2.0f;
  Pen pen = ReadyPen(s, 2);
  ChickenControl& control = AnimalScene::Control(*pen.field->Chickens.front());
  control.StartCrazy();
  // Start and stop are each called twice because a repeat must change nothing: 2 x 5 = 10, where a
  // second multiplication would give 50 and a second division 0.4.
  control.StartCrazy();
  EXPECT_FLOAT_EQ(control.agent->speed, 10.0f);
  control.StopCrazy();
  control.StopCrazy();
  EXPECT_FLOAT_EQ(control.agent->speed, 2.0f);
}

}  // namespace
