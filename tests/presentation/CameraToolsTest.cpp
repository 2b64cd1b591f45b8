// The promotional-footage tools: the keyboard camera move, the slow zoom-out and the override
// of the player's speed and capacities.
#include <gtest/gtest.h>

#include "player/CollectedResources.h"
#include "presentation/CreativeOverrider.h"
#include "presentation/CreativeZoom.h"
#include "presentation/DevKeys.h"
#include "presentation/FakeZoom.h"
#include "presentation/PresentationScene.h"

using namespace presentationtest;

namespace {

// Has no behaviour of its own: the test looks at its enabled flag, which the A key flips.
class PlayerVision : public engine::Component {
  HAYSTACK_COMPONENT(PlayerVision)
};

}  // namespace

TEST(CreativeZoom, space_flies_the_camera_to_its_pose_then_hands_back_to_the_follow) {
  Scene s;
  auto& tool = s.Add("Tools").AddComponent<game::CreativeZoom>();
  tool.targetPos = {5.0f, 30.0f, -10.0f};
  tool.targetRot = {60.0f, 350.0f, 0.0f};
  tool.targetZoom = 9.0f;
  s.Run(1);
  // A press is acted on in the next frame, so one frame has to run before its result can be
  // checked.
  s.e.GetService<game::DevKeys>().Press(game::DevKeys::Key::Space);
  s.Run(1);
  EXPECT_TRUE(tool.Zoomed);
  EXPECT_FALSE(s.camera->enabled()) << "the follow is off while flying";
  // Time enough for the whole flight, after which the follow must be on again.
  s.RunSeconds(2.1);
  EXPECT_TRUE(s.camera->enabled());
  EXPECT_FLOAT_EQ(s.Size(), 9.0f);
  // The place where the flight ends becomes the follow's new offset, so the pose is kept as the
  // framing from then on.
  EXPECT_EQ(s.camera->offset, s.cameraObject->transform().Position());
  EXPECT_EQ(s.camera->smoothTime, 0.1f);
  const engine::Vec3 angles = s.cameraObject->transform().EulerAngles();
  EXPECT_NEAR(angles.x, 60.0f, 0.01f);
  // The same turn may be reported as 350 or as -10. Adding 360 and taking the remainder makes both
  // 350: -10 + 360 = 350, and 350 + 360 = 710, which leaves 350.
  EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), 350.0f, 0.01f);
  // A press is heard once, and a second Space does nothing.
  s.e.GetService<game::DevKeys>().Press(game::DevKeys::Key::Space);
  // A second flight would switch the follow off within this frame, as the first one did.
  s.Run(1);
  EXPECT_TRUE(s.camera->enabled());
}

TEST(CreativeZoom, a_toggles_the_players_vision) {
  Scene s;
  // The component type is local to this test, so it's registered with the scene's types before it
  // is used.
  s.e.types().Register<PlayerVision>();
  auto& vision = s.playerObject->AddComponent<PlayerVision>();
  auto& tool = s.Add("Tools").AddComponent<game::CreativeZoom>();
  s.Run(1);
  s.e.GetService<game::DevKeys>().Press(game::DevKeys::Key::A);
  s.Run(1);
  EXPECT_FALSE(vision.enabled());
  // The A key records its state in the same Zoomed flag that Space sets, so the flag is true while
  // the vision is off.
  EXPECT_TRUE(tool.Zoomed);
  s.e.GetService<game::DevKeys>().Press(game::DevKeys::Key::A);
  s.Run(1);
  EXPECT_TRUE(vision.enabled());
  EXPECT_FALSE(tool.Zoomed);
}

TEST(FakeZoom, waits_then_widens_from_8_to_20_6_over_ten_seconds) {
  Scene s;
  auto& zoom = s.Add("Fake").AddComponent<game::FakeZoom>();
  (void)zoom;
  // Still inside the wait, so the scene's own size of 14.5 is untouched. By 2.6 s the size has
  // dropped to 8 and the widening has begun.
  s.RunSeconds(2.4);
  EXPECT_FLOAT_EQ(s.Size(), 14.5f);
  s.RunSeconds(0.2);
  EXPECT_NEAR(s.Size(), 8.0f, 0.2f);
  s.RunSeconds(5.0);
  // About 5 of the 10 seconds have passed, so half of the 12.6 between 8 and 20.6 is added: 14.3.
  EXPECT_NEAR(s.Size(), 8.0f + 12.6f * 0.5f, 0.2f);
  s.RunSeconds(5.5);
  EXPECT_FLOAT_EQ(s.Size(), 20.6f);
}

TEST(CreativeOverrider, sets_speed_and_capacities_a_second_after_start_when_active) {
  // The inactive round uses the same values, which shows that isActive alone decides whether they
  // are applied.
  for (const bool active : {true, false}) {
    Scene s;
    auto& stack = s.Add("Stack").AddComponent<game::CollectedResources>();
    // Set beforehand so that clearing it can be seen: with the capacity raised to 40 the stack no
    // longer counts as full.
    stack.isFull = true;
    s.player->collected = &stack;
    auto& overrider = s.Add("Overrider").AddComponent<game::CreativeOverrider>();
    overrider.isActive = active;
    overrider.LightCapacity = 40;
    overrider.HeavyCapacity = 6;
    overrider.speed = 300;
    s.RunSeconds(0.9);
    // Both rounds still have the stack's own capacity of 5 here, since the override waits until a
    // second has passed.
    EXPECT_EQ(stack.capacity, 5);
    s.RunSeconds(0.2);
    EXPECT_EQ(stack.capacity, active ? 40 : 5);
    EXPECT_EQ(stack.heavyCapacity, active ? 6 : 1);
    EXPECT_EQ(stack.isFull, !active);
    EXPECT_EQ(s.player->speed, active ? 300.0f : 0.0f);
  }
}
