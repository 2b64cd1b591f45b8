/*
 * Checks how a carried tool moves between a hand parent and a back parent, first by calling
 * SetToBack directly, then through the player's stack, which decides where the tool belongs. A
 * Pitchfork is built on the player of a MachineStations scene and then driven frame by frame. The
 * stack takes hold of it through UpdateTool. From then on its item list and its forceToolBack flag
 * determine the side, and both are state that the tests read and change directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "machines/ToolControl.h"
#include "machines/MachineStations.h"

using engine::GameObject;
using engine::Vec3;
using game::ResourcesType;
using game::ToolControl;
using machinetest::MachineStations;

namespace {

// Away from the origin and turned, so a tool that fell back to a zero pose would fail the
// comparisons.
const Vec3 kHandPose(0.3f, 1.0f, 0.4f);
const Vec3 kHandAngles(0.0f, 30.0f, 0.0f);

// A pitchfork in the player's hand, with the hand and back attachment points on the player.
struct Pitchfork {
  GameObject* hand = nullptr;
  GameObject* back = nullptr;
  GameObject* object = nullptr;
  ToolControl* tool = nullptr;

  explicit Pitchfork(MachineStations& s) {
    engine::Engine::BuildScope scope(s.engine);
    hand = &s.engine.CreateObject("Hand", &s.playerObject->transform());
    hand->transform().localPosition = Vec3(0.5f, 1.0f, 0.0f);
    back = &s.engine.CreateObject("Back", &s.playerObject->transform());
    back->transform().localPosition = Vec3(0.0f, 1.5f, -0.5f);
    object = &s.engine.CreateObject("Pitchfork", &hand->transform());
    // The pose is set before ToolControl is added, so it is already in place when the tool records
    // its rest pose.
    object->transform().localPosition = kHandPose;
    object->transform().SetLocalEulerAngles(kHandAngles);
    tool = &object->AddComponent<ToolControl>();
    tool->handParent = hand;
    tool->backParent = back;
  }
  [[nodiscard]] Vec3 LocalPosition() const { return object->transform().localPosition; }
  // Compares rotations by the angle between them rather than by Euler numbers, since different
  // Euler triples can describe the same turn.
  [[nodiscard]] bool PoseIs(const Vec3& position, const Vec3& angles) const {
    const bool at = glm::length(LocalPosition() - position) < 1e-4f;
    const float turn = engine::AngleBetween(object->transform().localRotation, engine::QuatFromEuler(angles));
    return at && turn < 0.01f;
  }
};

TEST(ToolControl, takes_its_pose_in_the_hand_from_where_it_was_when_first_active) {
  MachineStations s;
  Pitchfork f(s);
  EXPECT_EQ(f.tool->restPos, kHandPose);
  // The tool's rest rotation is held as Euler angles, while the transform keeps a rotation, hence
  // a tolerance for the conversion.
  EXPECT_NEAR(f.tool->restRotation.y, 30.0f, 1e-3f);
  EXPECT_FALSE(f.tool->IsOnBack);
}

TEST(ToolControl, moves_to_its_new_parent_at_once_and_slides_into_its_pose_within_0_3_s) {
  MachineStations s;
  Pitchfork f(s);
  const Vec3 worldBefore = f.object->transform().Position();
  f.tool->SetToBack(true);
  EXPECT_TRUE(f.tool->IsOnBack);
  EXPECT_EQ(f.object->transform().Parent(), &f.back->transform());
  EXPECT_EQ(f.LocalPosition(), kHandPose) << "the local pose is kept";
  EXPECT_NE(f.object->transform().Position(), worldBefore) << "so it jumps with its new parent";

  // 0.14 s of a 0.3 s slide is 7 of 15 frames, so the tool should be about 0.47 of the way from
  // the hand pose to backPos.
  s.RunSeconds(0.14);
  const Vec3 halfway = glm::mix(kHandPose, f.tool->backPos, 0.14f / 0.3f);
  EXPECT_LT(glm::length(f.LocalPosition() - halfway), 1e-3f) << "a linear slide";
  s.RunSeconds(0.16);
  EXPECT_TRUE(f.PoseIs(f.tool->backPos, f.tool->backRotation));
  EXPECT_FALSE(f.tool->IsMoving());

  f.tool->SetToBack(false);
  EXPECT_EQ(f.object->transform().Parent(), &f.hand->transform());
  s.RunSeconds(0.3);
  EXPECT_TRUE(f.PoseIs(kHandPose, kHandAngles));
}

TEST(ToolControl, asking_for_the_place_it_is_in_starts_no_move) {
  MachineStations s;
  Pitchfork f(s);
  // Differs from the rest pose, so a move started by mistake would show: after 0.5 s the tool
  // would have slid back to kHandPose.
  const Vec3 nudged(1.0f, 2.0f, 3.0f);
  f.object->transform().localPosition = nudged;
  f.tool->SetToBack(false);
  EXPECT_FALSE(f.tool->IsMoving());
  s.RunSeconds(0.5);
  EXPECT_EQ(f.LocalPosition(), nudged);
  EXPECT_EQ(f.object->transform().Parent(), &f.hand->transform());
}

TEST(ToolControl, an_umbrella_hangs_on_the_back_in_its_own_pose) {
  MachineStations s;
  Pitchfork f(s);
  // With this flag set the back pose comes from the two override fields instead of backPos and
  // backRotation.
  f.tool->isUmbellra = true;
  f.tool->OverideBackPos = Vec3(0.0f, 0.5f, -0.3f);
  f.tool->OveridebackRotation = Vec3(10.0f, 0.0f, 0.0f);
  f.tool->SetToBack(true);
  s.RunSeconds(0.3);
  EXPECT_TRUE(f.PoseIs(f.tool->OverideBackPos, f.tool->OveridebackRotation));
}

TEST(ToolControl, a_new_move_takes_over_from_where_the_last_one_got_to) {
  MachineStations s;
  Pitchfork f(s);
  f.tool->SetToBack(true);
  s.RunSeconds(0.1);
  f.tool->SetToBack(false);
  // Changing parent keeps the local pose, so this is still the point the first move had reached
  // after a third of its time, and the new slide starts from it.
  const Vec3 from = f.LocalPosition();
  // One frame is 0.02 s, or 1/15 of the slide. Had the first move kept running, it would pull the
  // tool towards the back pose and miss this value.
  s.Run(1);
  EXPECT_LT(glm::length(f.LocalPosition() - glm::mix(from, kHandPose, 0.02f / 0.3f)), 1e-3f)
      << "only the newest move writes the pose";
  s.RunSeconds(0.3);
  EXPECT_TRUE(f.PoseIs(kHandPose, kHandAngles));
}

TEST(CarriedTool, is_held_in_the_hand_while_the_stack_is_empty_and_on_the_back_while_it_carries) {
  MachineStations s;
  Pitchfork f(s);
  s.stack->UpdateTool(1, f.object);
  EXPECT_TRUE(s.stack->withTool);
  EXPECT_EQ(s.stack->Tool.Get(), f.tool);
  EXPECT_FALSE(f.tool->IsOnBack);
  EXPECT_FALSE(f.tool->IsMoving()) << "already in the hand";

  s.Carry({ResourcesType::Egg});
  // The stack moves the tool during its own frame, not when items are added, so a frame has to
  // pass first.
  s.Run(1);
  EXPECT_TRUE(f.tool->IsOnBack);
  // A station takes the item straight out of the list, as stations do.
  s.stack->collectedResources.clear();
  // The list was cleared without telling the stack, so it has to notice by itself that it is
  // empty.
  s.Run(1);
  EXPECT_FALSE(f.tool->IsOnBack);
  s.RunSeconds(0.3);
  EXPECT_TRUE(f.PoseIs(kHandPose, kHandAngles));
}

TEST(CarriedTool, a_tool_taken_up_with_items_in_the_stack_goes_to_the_back_at_once) {
  MachineStations s;
  Pitchfork f(s);
  s.Carry({ResourcesType::Egg, ResourcesType::Egg});
  // No frame runs after this call, so UpdateTool itself must look at the carried items and start
  // the move.
  s.stack->UpdateTool(2, f.object);
  EXPECT_TRUE(f.tool->IsOnBack);
  EXPECT_EQ(f.object->transform().Parent(), &f.back->transform());
}

TEST(CarriedTool, index_0_lets_go_of_the_tool_where_it_is) {
  MachineStations s;
  Pitchfork f(s);
  s.stack->UpdateTool(1, f.object);
  s.stack->UpdateTool(0, f.object);
  EXPECT_FALSE(s.stack->withTool);
  EXPECT_TRUE(s.stack->Tool.IsNull());
  s.Carry({ResourcesType::Egg});
  s.Run(2);
  EXPECT_FALSE(f.tool->IsOnBack) << "no longer the stack's concern";
  s.stack->ForceToolToBack();
  EXPECT_FALSE(s.stack->forceToolBack) << "nothing to force without a tool";
}

TEST(CarriedTool, once_forced_to_the_back_it_stays_there_also_for_a_new_tool) {
  MachineStations s;
  Pitchfork first(s);
  Pitchfork second(s);
  s.stack->UpdateTool(1, first.object);
  s.stack->ForceToolToBack();
  EXPECT_TRUE(s.stack->forceToolBack);
  EXPECT_TRUE(first.tool->IsOnBack);
  s.Run(5);
  EXPECT_TRUE(first.tool->IsOnBack) << "an empty stack does not call it back";

  // The new tool starts in the hand and the stack is empty, so the flag left by ForceToolToBack is
  // what sends it to the back.
  s.stack->UpdateTool(2, second.object);
  EXPECT_TRUE(second.tool->IsOnBack);
}

TEST(CarriedTool, riding_the_cart_or_the_liftfork_puts_the_tool_on_the_back_for_good) {
  for (const game::PlayerOutlook outlook : {game::PlayerOutlook::Cart, game::PlayerOutlook::Car}) {
    // Each outlook gets its own scene, because the force flag stays set and would make the second
    // pass succeed by itself.
    MachineStations s;
    Pitchfork f(s);
    s.stack->UpdateTool(1, f.object);
    s.player->ChangeOutlook(outlook);
    EXPECT_TRUE(s.stack->forceToolBack);
    EXPECT_TRUE(f.tool->IsOnBack);
  }
  MachineStations s;
  Pitchfork f(s);
  s.stack->UpdateTool(1, f.object);
  s.player->ChangeOutlook(game::PlayerOutlook::Skateboard);
  EXPECT_FALSE(s.stack->forceToolBack) << "the skateboard leaves the hands free";
}

}  // namespace
