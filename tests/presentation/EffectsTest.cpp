// The small effects: pulse, stack sway, scrolling texture, spin, circle walk, mover and the
// box outline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "player/CollectedResources.h"
#include "presentation/BiggerAndSmaller.h"
#include "presentation/BlendEffect.h"
#include "presentation/CircularMovement.h"
#include "presentation/DashedLineBox.h"
#include "presentation/Mover.h"
#include "presentation/PresentationScene.h"
#include "presentation/Rotate.h"
#include "presentation/ScrollingTexture.h"

using namespace presentationtest;

TEST(BiggerAndSmaller, swings_between_small_and_big_and_restores_when_disabled) {
  Scene s;
  engine::GameObject& marker = s.Add("Marker");
  marker.transform().localScale = engine::Vec3(2.0f);
  auto& pulse = marker.AddComponent<game::BiggerAndSmaller>();
  // Checked before a frame has run: adding the component already puts the scale at its small end,
  // 2 x 0.95 = 1.9.
  EXPECT_NEAR(marker.transform().localScale.x, 2.0f * 0.95f, 0.01f) << "starts small";
  // Half a second carries the scale from one end to the other, 1.9 to 2.1, so a full swing takes
  // one second.
  s.RunSeconds(0.5);
  EXPECT_NEAR(marker.transform().localScale.x, 2.0f * 1.05f, 1e-4f);
  s.RunSeconds(0.5);
  EXPECT_NEAR(marker.transform().localScale.x, 2.0f * 0.95f, 1e-4f);
  // A quarter second is half of the way up, where the scale passes the placed 2.
  s.RunSeconds(0.25);
  EXPECT_NEAR(marker.transform().localScale.x, 2.0f, 0.01f);
  pulse.SetEnabled(false);
  // The scale was merely close to 2 a moment ago. Exact equality, with no frame in between, shows
  // that disabling puts the placed scale back at once.
  EXPECT_EQ(marker.transform().localScale, engine::Vec3(2.0f));
  s.RunSeconds(0.3);
  EXPECT_EQ(marker.transform().localScale, engine::Vec3(2.0f)) << "stopped";
}

namespace {

// A player carrying an empty stack, with the sway on the player and the stack on a child object.
// The random numbers are seeded so that the sway is the same in each run.
struct StackScene : Scene {
  game::CollectedResources* stack = nullptr;
  game::BlendEffect* sway = nullptr;
  // `swayOff`: the sway is placed switched off, and `stackAsks` sets the stack's flag for it.
  explicit StackScene(bool swayOff = false, bool stackAsks = false) {
    e.random().Seed(7);
    engine::GameObject& holder = Add("Stack", engine::Vec3(0.0f));
    holder.transform().SetParent(&playerObject->transform());
    stack = &holder.AddComponent<game::CollectedResources>();
    player->collected = stack;
    sway = &playerObject->AddComponent<game::BlendEffect>();
    if (swayOff) sway->SetEnabled(false);
    // Set before the first frame runs, because that frame is where a switched-off sway takes up
    // the stack's request.
    stack->withBlendStackingEffect = stackAsks;
    Run(1);
  }
  // Places an item as a carried one would stand. Name and height use the count before the item
  // joins: the first stands at 0, the fourth at 3 x 0.3 = 0.9.
  engine::GameObject& Push() {
    engine::GameObject& item = Add("Item" + std::to_string(stack->Count()));
    item.transform().SetParent(&stack->transform(), false);
    item.transform().localPosition = {0.0f, 0.3f * static_cast<float>(stack->Count()), 0.0f};
    stack->collectedResources.push_back(&item);
    return item;
  }
  [[nodiscard]] bool AnyLeaning() const {
    for (const auto& h : stack->collectedResources) {
      // Push sets x to exactly 0, so a value other than 0 can only come from the sway and no
      // tolerance is needed.
      if (h->transform().localPosition.x != 0.0f) return true;
    }
    return false;
  }
};

}  // namespace

TEST(BlendEffect, three_items_stand_still_and_the_fourth_starts_the_sway) {
  StackScene s;
  for (int i = 0; i < 3; ++i) s.Push();
  // A full second without movement, five times as long as the fourth item needs below to show a
  // lean.
  s.RunSeconds(1.0);
  EXPECT_FALSE(s.AnyLeaning());
  s.Push();
  s.RunSeconds(0.2);
  EXPECT_TRUE(s.AnyLeaning());
  EXPECT_EQ(s.stack->collectedResources[0]->transform().localPosition.x, 0.0f) << "the bottom item never moves";
}

TEST(BlendEffect, a_switched_off_sway_starts_only_when_the_stack_asks_for_it_by_its_flag) {
  for (const bool asks : {false, true}) {
    StackScene s(/*swayOff=*/true, asks);
    // The constructor's one frame has already settled this: the flag switches the component on,
    // and without the flag it stays off.
    EXPECT_EQ(s.sway->enabled(), asks);
    // Five items are more than the four that start a sway, so the height of the stack can't be
    // what keeps it still.
    for (int i = 0; i < 5; ++i) s.Push();
    s.RunSeconds(0.2);
    EXPECT_EQ(s.AnyLeaning(), asks);
  }
}

TEST(BlendEffect, items_drift_no_faster_than_the_blend_speed_and_keep_their_height) {
  StackScene s;
  for (int i = 0; i < 6; ++i) s.Push();
  std::vector<engine::Vec3> before;
  // Copies taken before a frame runs, one for each item, as the starting point for the per-frame
  // comparison.
  for (const auto& h : s.stack->collectedResources) before.push_back(h->transform().localPosition);
  for (int frame = 0; frame < 100; ++frame) {
    s.Run(1);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const engine::Vec3 now = s.stack->collectedResources[i]->transform().localPosition;
      // At 2.2 units a second, a frame of 0.02 s allows 0.044 units sideways. The extra 1e-5
      // covers rounding.
      EXPECT_LE(std::abs(now.x - before[i].x), 2.2f * 0.02f + 1e-5f);
      // Compared exactly, because the sway must not write heights: a small error each frame would
      // slowly close or open the stack.
      EXPECT_EQ(now.y, before[i].y);
      // The next frame is measured from here, so the limit holds for single steps and not for the
      // whole drift.
      before[i] = now;
    }
  }
  // Each target leans at most 0.2 x blendMaxDistance past the one below.
  for (std::size_t i = 1; i < s.sway->noises.size(); ++i) {
    // With a blendMaxDistance of 2.8 two neighbours may differ by 0.56. The bound is between
    // neighbours, so higher items can lean further from the bottom one.
    EXPECT_LE(std::abs(s.sway->noises[i] - s.sway->noises[i - 1]), 2.8f * 0.2f + 1e-5f);
  }
}

TEST(ScrollingTexture, moves_its_material_offset_while_the_renderer_is_enabled) {
  Scene s;
  engine::GameObject& water = s.Add("Water");
  auto& renderer = water.AddComponent<engine::MeshRenderer>();
  // Two materials, so that index 1 exists and material 0 can show that the others are left alone.
  renderer.materials.resize(2);
  auto& scroll = water.AddComponent<game::ScrollingTexture>();
  scroll.materialIndex = 1;
  scroll.uvAnimationRate = {0.5f, 0.25f};
  s.RunSeconds(1.0);
  EXPECT_NEAR(renderer.materials[1].textureOffset.x, 0.5f, 1e-4f);
  EXPECT_NEAR(renderer.materials[1].textureOffset.y, 0.25f, 1e-4f);
  EXPECT_EQ(renderer.materials[0].textureOffset, engine::Vec2(0.0f));
  renderer.SetEnabled(false);
  s.RunSeconds(1.0);
  // The effect's own offset goes on counting while the renderer is off: two seconds at 0.5 make
  // 1.0. The material keeps the 0.5 it had when it was hidden.
  EXPECT_NEAR(scroll.uvOffset.x, 1.0f, 1e-4f);
  EXPECT_NEAR(renderer.materials[1].textureOffset.x, 0.5f, 1e-4f) << "a hidden renderer keeps its offset";
}

TEST(Rotate, turns_by_its_angles_times_speed_each_second) {
  Scene s;
  engine::GameObject& fan = s.Add("Fan");
  auto& spin = fan.AddComponent<game::Rotate>();
  spin.eulerAngles = {0.0f, 45.0f, 0.0f};
  spin.speed = 2.0f;
  s.RunSeconds(0.5);
  // 45 degrees x speed 2 x 0.5 s = 45 degrees.
  EXPECT_NEAR(fan.transform().LocalEulerAngles().y, 45.0f, 0.05f);
}

TEST(CircularMovement, starts_on_its_circle_and_walks_round_it_facing_ahead) {
  Scene s;
  engine::GameObject& centre = s.Add("Centre", {2.0f, 0.0f, 3.0f});
  engine::GameObject& walker = s.Add("Walker");
  walker.SetActive(false);  // placed on its circle when first active, with these values
  walker.transform().SetParent(&centre.transform(), false);
  auto& circle = walker.AddComponent<game::CircularMovement>();
  // The parent stands at the same point that center names, (2, 0, 3), so both ways of giving the
  // centre agree.
  circle.isParentCenter = true;
  circle.center = {2.0f, 0.0f, 3.0f};
  circle.radius = 4.0f;
  circle.startAngle = 90.0f;
  circle.angularSpeed = 90.0f;
  walker.SetActive(true);
  s.Run(1);
  // Angles count from the z axis towards x: x = 2 + 4 x sin 90 = 6 and z = 3 + 4 x cos 90 = 3.
  EXPECT_NEAR(walker.transform().Position().x, 6.0f, 1e-4f) << "90 degrees round from the forward axis";
  EXPECT_NEAR(walker.transform().Position().z, 3.0f, 1e-4f);
  s.RunSeconds(1.0);
  EXPECT_NEAR(walker.transform().Position().x, 6.0f, 1e-4f) << "waits for StartWalking";
  circle.StartWalking();
  s.RunSeconds(1.0);
  // One second at 90 degrees a second takes the start angle of 90 to 180, which is the point (2,
  // -1): x is back at the centre's and z is 3 - 4.
  EXPECT_NEAR(circle.angle, 180.0f, 0.5f);
  const engine::Vec3 p = walker.transform().Position();
  EXPECT_NEAR(glm::length(p - centre.transform().Position()), 4.0f, 1e-3f);
  EXPECT_NEAR(p.x, 2.0f, 0.05f);
  EXPECT_NEAR(p.z, -1.0f, 0.05f);
  // At 180 degrees a growing angle leads towards negative x, so that is the way the walker must
  // face.
  EXPECT_NEAR(walker.transform().Forward().x, -1.0f, 0.05f) << "heading on round the circle";
}

TEST(Mover, with_no_axis_it_never_moves_even_after_its_delay) {
  Scene s;
  engine::GameObject& deco = s.Add("Deco", {1.0f, 2.0f, 3.0f});
  auto& mover = deco.AddComponent<game::Mover>();
  // Short against the two seconds run below, so the delay can't be the reason why nothing moves.
  // The end points are set too; what is missing is an axis flag.
  mover.startDelay = 0.1f;
  mover.tagetX = 10.0f;
  mover.targetX_2 = -10.0f;
  s.RunSeconds(2.0);
  EXPECT_EQ(deco.transform().localPosition, engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST(Mover, goes_between_its_end_points_waiting_at_each) {
  Scene s;
  engine::GameObject& arrow = s.Add("Arrow", {0.0f, 1.0f, 0.0f});
  // Kept off while the fields are set, because activation works out the end points from them.
  arrow.SetActive(false);
  auto& mover = arrow.AddComponent<game::Mover>();
  mover.UpAndDown = true;
  mover.tagetY = 2.0f;
  mover.tagetY_2 = 0.0f;
  mover.pushSpeed = 2.0f;
  mover.unPushSpeed = 1.0f;
  mover.waitTime = 0.2f;
  mover.startDelay = 0.5f;
  arrow.SetActive(true);
  // The y values are heights in themselves and aren't added to the placed height of 1, which would
  // give 3 here. The axes that weren't chosen keep their placed values.
  EXPECT_EQ(mover.targetPos, engine::Vec3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(mover.targetPos_2, engine::Vec3(0.0f, 0.0f, 0.0f));
  s.RunSeconds(0.5);
  EXPECT_NEAR(arrow.transform().localPosition.y, 1.0f, 1e-4f) << "still waiting out the delay";
  s.RunSeconds(0.5);
  // Half a second of travel after the 0.5 s delay: 1.0 - 0.5 x 1 = 0.5.
  EXPECT_NEAR(arrow.transform().localPosition.y, 0.5f, 0.03f) << "toward end point 2 at unPushSpeed";
  s.RunSeconds(0.6);
  // 1.6 s after the start. The unit down to 0 took one second, so the arrow arrived at 1.5 s and
  // has begun its wait of 0.2 s.
  EXPECT_NEAR(arrow.transform().localPosition.y, 0.0f, 1e-4f);
  EXPECT_FALSE(mover.IsPushing) << "waiting at the end point";
  s.RunSeconds(0.2);
  EXPECT_TRUE(mover.IsPushing) << "turned round 0.2 s after arriving at 1.5 s";
  s.RunSeconds(0.5);
  // It turned at 1.7 s and it is now 2.3 s: 0.6 s x 2 = 1.2.
  EXPECT_NEAR(arrow.transform().localPosition.y, 1.2f, 0.05f) << "back up at pushSpeed for 0.6 s";
}

TEST(DashedLineBox, draws_its_last_edge_in_white_on_one_line_object_and_removes_it) {
  Scene s;
  engine::GameObject& box = s.Add("Box", {10.0f, 0.0f, 0.0f});
  auto& mesh = box.AddComponent<engine::MeshRenderer>();
  (void)mesh;
  auto& outline = box.AddComponent<game::DashedLineBox>();
  // Fills the corner fields, which the ends of the drawn line are compared with below.
  outline.ComputeCorners();
  s.Run(1);
  engine::GameObject* lineObj = s.e.FindByName("LineObj");
  ASSERT_NE(lineObj, nullptr);
  const auto* line = lineObj->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  // Two points make one segment: of the box's edges, the one from front to back at the top left is
  // what remains on the line.
  ASSERT_EQ(line->PositionCount(), 2u);
  EXPECT_EQ(line->GetPosition(0), outline.v3FrontTopLeft);
  EXPECT_EQ(line->GetPosition(1), outline.v3BackTopLeft);
  EXPECT_FLOAT_EQ(line->width, 0.2f);
  EXPECT_EQ(line->color(), engine::Vec4(1.0f));
  EXPECT_EQ(line->materials[0].name, "Hidden/Internal-Colored");
  // Fixes the meaning of the corner names: front is the smaller z and left the smaller x.
  EXPECT_LT(outline.v3FrontTopLeft.z, outline.v3BackTopLeft.z);
  EXPECT_LT(outline.v3FrontTopLeft.x, outline.v3FrontTopRight.x);
  outline.Destroy();
  // The line object is looked for after one more frame, which gives the removal time to take
  // effect.
  s.Run(1);
  EXPECT_EQ(s.e.FindByName("LineObj"), nullptr);
}
