/*
 * Checks how the player's movement and load turn into a status, and how that status drives the
 * animator's states and triggers. Each test adds an animator to a PlayerScene and runs a frame or
 * more before looking. It then steers with the stick or calls an action and compares playerStatus
 * with the animator's current state. The two can differ on purpose, as with a stack on the back or
 * a player on wheels.
 */
#include <gtest/gtest.h>

#include "player/PlayerScene.h"

using game::PlayerOutlook;
using game::PlayerStatus;
using playertest::PlayerScene;

namespace {

TEST(PlayerAnimation, walking_stopping_and_carrying_fire_the_matching_triggers) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  s.Run(1);
  EXPECT_EQ(s.player->animator.Get(), &animator) << "found among the children";

  s.Stick(0.0f, 0.6f);
  s.Run(2);
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  // The stick's deflection is passed on as the blend value, here 0.6.
  EXPECT_NEAR(animator.GetFloat("WalkingSpeed"), 0.6f, 1e-5f);

  s.Stick(0.0f, 0.0f);
  s.Run(2);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Idle);

  s.stack->AddResouces(s.MakeItem(false), false);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Idle);
  // Spelled as the controller names the state, so the text has to match it letter for letter.
  EXPECT_EQ(animator.CurrentStateName(), "Holidng");

  // Walking off with items from the holding pose keeps the pose: no new "Holding" trigger.
  s.Stick(1.0f, 0.0f);
  s.Run(1);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Moving);
  EXPECT_FALSE(animator.IsTriggerSet("Holding"));
}

TEST(PlayerAnimation, a_back_stack_walks_and_idles_instead_of_holding) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  s.stack->isBackHoldiing = true;
  s.Run(1);
  s.stack->AddResouces(s.MakeItem(false), false);
  s.Stick(0.0f, 1.0f);
  s.Run(2);
  // The status still tells that items are carried. Only the choice of animation ignores them.
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Moving);
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  s.Stick(0.0f, 0.0f);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Idle);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(PlayerAnimation, a_status_change_during_the_drop_gesture_waits_until_the_frame_after_it) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  s.Run(1);
  s.player->DropAction();
  s.Run(1);
  ASSERT_EQ(animator.CurrentStateName(), "Drop");
  // Pushed while the gesture plays, so the wish to move has to wait in new_playerStatus.
  s.Stick(0.0f, 1.0f);
  int framesInDrop = 0;
  // The limit of 100 ends the loop should the flag stay set, and the frame count below then fails.
  while (s.player->inDropAction && framesInDrop < 100) {
    EXPECT_EQ(s.player->playerStatus, PlayerStatus::Idle);
    s.Run(1);
    ++framesInDrop;
  }
  EXPECT_NEAR(framesInDrop, 15, 2) << "the gesture's 0.3 s";
  EXPECT_EQ(s.player->new_playerStatus, PlayerStatus::Moving);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Idle) << "not in the frame the flag clears";
  s.Run(1);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Moving);
}

TEST(PlayerAnimation, on_wheels_only_the_status_is_tracked) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  s.Run(1);
  s.player->ChangeOutlook(PlayerOutlook::Cart);
  // ChangeOutlook sets this trigger. Clearing it before a frame runs keeps the animator in Idle,
  // so a change of state below could only come from the movement.
  animator.ResetTrigger("Cart");
  s.Stick(1.0f, 0.0f);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Moving);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_FALSE(animator.IsTriggerSet("Walking"));
  s.Stick(0.0f, 0.0f);
  s.Run(1);
  EXPECT_EQ(animator.GetFloat("WalkingSpeed"), 0.0f);
}

TEST(PlayerAnimation, win_plays_the_dance_with_the_walking_blend_at_one) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  s.Run(1);
  s.player->Win();
  // The dance is scheduled by Win rather than started in the call, and 60 frames, or 1.2 s,
  // outlast that wait.
  s.Run(60);
  EXPECT_EQ(animator.CurrentStateName(), "Win");
  EXPECT_EQ(animator.GetFloat("WalkingSpeed"), 1.0f);
}

}  // namespace

namespace {

TEST(PlayerAnimation, skateboard_swaps_to_its_override_controller_and_the_cart_swaps_back) {
  PlayerScene s;
  engine::Animator& animator = s.AddAnimator();
  std::string board(playertest::kCharacterController);
  // Renames the first quoted "Character", 11 characters with its quotes, giving a second
  // controller with the same states. If the text were absent, replace would throw.
  board.replace(board.find("\"Character\""), 11, "\"Board\"");
  // The returned optional holds an error, so an empty one means the controller was loaded.
  ASSERT_FALSE(s.engine.GetService<engine::AnimationService>().LoadControllerJson(board, "board.json").has_value());
  s.player->normalAC = "Character";
  s.player->skateboardAOC = "Board";
  s.Run(1);
  s.player->ChangeOutlook(PlayerOutlook::Skateboard);
  EXPECT_EQ(animator.controller, "Board");
  s.player->ChangeOutlook(PlayerOutlook::Cart);
  EXPECT_EQ(animator.controller, "Character");
  // No frame has run since the change, so the trigger has not been used up yet.
  EXPECT_TRUE(animator.IsTriggerSet("Cart"));
}

}  // namespace
