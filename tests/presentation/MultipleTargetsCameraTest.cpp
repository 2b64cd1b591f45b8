// The game camera: following the player, and the scripted visits that hold the player still.
#include <gtest/gtest.h>

#include "presentation/PresentationScene.h"

using namespace presentationtest;

TEST(MultipleTargetsCamera, starts_on_the_player_with_its_placed_position_as_offset) {
  // The position given here is where the camera is placed, and the camera takes it over as its
  // offset from the player.
  Scene s({0.0f, 20.0f, -20.0f});
  s.playerObject->transform().localPosition = {5.0f, 0.0f, 5.0f};
  s.Run(1);
  EXPECT_EQ(s.camera->offset, engine::Vec3(0.0f, 20.0f, -20.0f));
  EXPECT_EQ(s.OnlyTarget(), s.playerObject);
  const engine::Vec3 at = s.cameraObject->transform().Position();
  // Player plus offset: (5, 0, 5) + (0, 20, -20) = (5, 20, -15). It is reached in the first frame,
  // with no smoothing on the way.
  EXPECT_NEAR(at.x, 5.0f, 1e-4f);
  EXPECT_NEAR(at.y, 20.0f, 1e-4f);
  EXPECT_NEAR(at.z, -15.0f, 1e-4f);
}

TEST(MultipleTargetsCamera, follows_with_smoothing_and_settles_on_the_player) {
  Scene s;
  s.Run(1);
  s.playerObject->transform().localPosition = {10.0f, 0.0f, 0.0f};
  s.Run(1);
  const float afterOne = s.cameraObject->transform().Position().x;
  EXPECT_GT(afterOne, 0.0f);
  // One frame covers less than a fifth of the 10 units.
  EXPECT_LT(afterOne, 2.0f) << "smoothed, not a jump";
  s.RunSeconds(4.0);
  EXPECT_NEAR(s.cameraObject->transform().Position().x, 10.0f, 0.01f);
}

TEST(MultipleTargetsCamera, frames_the_centre_of_several_targets_and_skips_destroyed_ones) {
  Scene s;
  s.Run(1);
  engine::GameObject& a = s.Add("A", {-4.0f, 0.0f, 0.0f});
  engine::GameObject& b = s.Add("B", {8.0f, 0.0f, 2.0f});
  s.camera->targets = {&a, &b};
  engine::Vec3 centre;
  ASSERT_TRUE(s.camera->TargetsCentre(centre));
  // Halfway between the two: (-4 + 8) / 2 = 2 in x and (0 + 2) / 2 = 1 in z.
  EXPECT_EQ(centre, engine::Vec3(2.0f, 0.0f, 1.0f));
  s.e.Destroy(b);
  s.Run(1);
  ASSERT_TRUE(s.camera->TargetsCentre(centre));
  // With B destroyed the centre is A's own position. Counting B as a point at the origin would
  // give -2 in x.
  EXPECT_EQ(centre, engine::Vec3(-4.0f, 0.0f, 0.0f));
}

TEST(MultipleTargetsCamera, a_visit_lasts_three_seconds_and_ends_with_the_player_free_again) {
  Scene s;
  engine::GameObject& pen = s.Add("Pen", {30.0f, 0.0f, 0.0f});
  s.Run(1);
  s.camera->TempZoomTo(pen, 0.0f, 0.0f, false);
  EXPECT_FALSE(s.player->isZooming) << "even no delay waits for the next frame";
  s.Run(1);
  EXPECT_TRUE(s.player->isZooming);
  EXPECT_EQ(s.OnlyTarget(), &pen);
  EXPECT_EQ(s.camera->smoothTime, 0.4f);
  // The first second narrows the view from 14.5 to 13, so after half of it the size must lie in
  // between.
  s.RunSeconds(0.5);
  EXPECT_GT(s.Size(), 13.0f);
  EXPECT_LT(s.Size(), 14.5f);
  s.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(s.Size(), 13.0f) << "held at the visit size";
  EXPECT_TRUE(s.player->isZooming);
  // 2.9 s into the visit. The player is the target again but stays held until the flight back is
  // over at 3 s.
  s.RunSeconds(1.4);
  EXPECT_EQ(s.OnlyTarget(), s.playerObject) << "flying back";
  EXPECT_TRUE(s.player->isZooming);
  s.RunSeconds(0.2);
  EXPECT_FALSE(s.player->isZooming);
  EXPECT_FLOAT_EQ(s.Size(), 14.5f);
  // The visit follows with a slower 0.4 and must put the normal 0.1 back, or the camera would lag
  // behind the player afterwards.
  EXPECT_EQ(s.camera->smoothTime, 0.1f);
}

TEST(MultipleTargetsCamera, a_visit_waits_its_delay_and_zooms_out_for_the_big_map) {
  Scene s;
  engine::GameObject& farm = s.Add("Farm", {0.0f, 0.0f, 40.0f});
  s.Run(1);
  // A delay of 1 s, then 0.5 s added to the hold, with the last argument choosing the wide size of
  // 20 in place of 13.
  s.camera->TempZoomTo(farm, 1.0f, 0.5f, true);
  s.RunSeconds(0.9);
  EXPECT_FALSE(s.player->isZooming);
  s.RunSeconds(0.2);
  EXPECT_TRUE(s.player->isZooming);
  s.RunSeconds(1.5);
  EXPECT_FLOAT_EQ(s.Size(), 20.0f);
  s.RunSeconds(1.2);
  EXPECT_TRUE(s.player->isZooming) << "the wait time adds to the hold";
  s.RunSeconds(1.0);
  // The visit ends 1 + 3 + 0.5 = 4.5 s after the call, and it is now 4.8 s.
  EXPECT_FALSE(s.player->isZooming);
}

TEST(MultipleTargetsCamera, a_double_visit_shows_both_objects_then_follows_rigidly) {
  Scene s;
  engine::GameObject& first = s.Add("First", {10.0f, 0.0f, 0.0f});
  engine::GameObject& second = s.Add("Second", {-10.0f, 0.0f, 0.0f});
  s.Run(1);
  s.camera->TempZoomToDouble(first, second, 0.0f);
  s.RunSeconds(1.5);
  // At 1.5 s the first object is in view, at 2.5 s the second, and by 5.1 s the player is free.
  EXPECT_EQ(s.OnlyTarget(), &first);
  s.RunSeconds(1.0);
  EXPECT_EQ(s.OnlyTarget(), &second);
  s.RunSeconds(2.6);
  EXPECT_FALSE(s.player->isZooming);
  EXPECT_EQ(s.camera->smoothTime, 0.0f);
  s.playerObject->transform().localPosition = {3.0f, 0.0f, 3.0f};
  s.Run(1);
  // With a smoothTime of 0 a single frame carries the camera the whole way: z is 3 - 20 = -17.
  const engine::Vec3 at = s.cameraObject->transform().Position();
  EXPECT_NEAR(at.x, 3.0f, 1e-3f) << "no smoothing until another visit sets it";
  EXPECT_NEAR(at.z, -17.0f, 1e-3f);
}

TEST(MultipleTargetsCamera, a_list_visit_walks_each_object_and_reports_back) {
  Scene s;
  auto& manager = s.Add("UnlockManager").AddComponent<FakeUnlockManager>();
  engine::GameObject& a = s.Add("A", {10.0f, 0.0f, 0.0f});
  engine::GameObject& b = s.Add("B", {20.0f, 0.0f, 0.0f});
  s.Run(1);
  // Each object takes 1 s to reach plus the 0.5 s hold, and the way back takes 1 s: 2 x 1.5 + 1 =
  // 4 s. Hence no report at 3.5 s, and one at 4.2 s.
  s.camera->ZoomToObjs({&a, &b}, 0.0f, 0.5f, &manager);
  s.RunSeconds(0.5);
  EXPECT_EQ(s.OnlyTarget(), &a);
  s.RunSeconds(1.5);
  EXPECT_EQ(s.OnlyTarget(), &b) << "1 s to reach the first object, then its 0.5 s hold";
  EXPECT_FLOAT_EQ(s.Size(), 13.0f) << "only the first object changes the size";
  s.RunSeconds(1.5);
  EXPECT_EQ(manager.completed, 0);
  EXPECT_TRUE(s.player->isZooming);
  s.RunSeconds(0.7);
  EXPECT_EQ(manager.completed, 1);
  EXPECT_FALSE(s.player->isZooming);
  EXPECT_FLOAT_EQ(s.Size(), 14.5f);
}

TEST(MultipleTargetsCamera, an_empty_list_visit_zooms_straight_back_and_reports) {
  Scene s;
  auto& manager = s.Add("UnlockManager").AddComponent<FakeUnlockManager>();
  s.Run(1);
  // Set by hand, since with no object to visit nothing else would have moved the size away from
  // 14.5.
  s.lens->orthographicSize = 13.0f;
  s.camera->ZoomToObjs({}, 0.0f, 0.5f, &manager);
  s.Run(1);
  // Even with nothing to show, the player is held while the camera zooms back.
  EXPECT_TRUE(s.player->isZooming);
  s.RunSeconds(1.1);
  EXPECT_EQ(manager.completed, 1);
  EXPECT_FLOAT_EQ(s.Size(), 14.5f);
  EXPECT_FALSE(s.player->isZooming);
}

TEST(MultipleTargetsCamera, the_win_camera_stops_where_it_is_and_drops_blocks_only_then) {
  Scene s;
  engine::GameObject& block = s.Add("Block", {5.0f, 0.0f, 0.0f});
  s.Run(1);
  s.camera->targets = {s.playerObject, &block};
  s.camera->RemoveBlock(block);
  EXPECT_EQ(s.camera->targets.size(), 2u) << "outside end-of-level mode blocks stay";
  s.camera->StartWinCamera(99.0f);
  EXPECT_TRUE(s.camera->isWin);
  // Ending the follow works by emptying the target list: with no target the camera has nothing to
  // move towards.
  EXPECT_TRUE(s.camera->targets.empty());
  const engine::Vec3 at = s.cameraObject->transform().Position();
  s.playerObject->transform().localPosition = {50.0f, 0.0f, 0.0f};
  s.RunSeconds(1.0);
  // Compared exactly although the player jumped 50 units, since the camera must not move at all.
  EXPECT_EQ(s.cameraObject->transform().Position(), at);
  // Put back by hand because StartWinCamera cleared the list. The same call that was ignored
  // before now removes the block.
  s.camera->targets = {&block};
  s.camera->RemoveBlock(block);
  EXPECT_TRUE(s.camera->targets.empty());
  s.camera->ZoomBack();
  EXPECT_EQ(s.OnlyTarget(), s.playerObject);
  // The return from end-of-level mode is smoothed by 0.2, more softly than the 0.1 a visit ends
  // with.
  EXPECT_EQ(s.camera->smoothTime, 0.2f);
}

TEST(MultipleTargetsCamera, the_close_up_lands_exactly_on_its_pose) {
  Scene s;
  s.Run(1);
  // StartCloseUp makes the coroutine, and handing it to the camera's StartCoroutine is what
  // carries it on over the following frames.
  s.camera->StartCoroutine(s.camera->StartCloseUp());
  EXPECT_EQ(s.camera->smoothTime, 0.1f);
  s.RunSeconds(0.75);
  // Still on the way at 0.75 s. At 1.75 s the size, offset and angles must stand on their end
  // values, not just near them.
  EXPECT_GT(s.Size(), 7.6f);
  s.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(s.Size(), 7.6f);
  EXPECT_FLOAT_EQ(s.camera->offset.x, -1.87f);
  EXPECT_FLOAT_EQ(s.camera->offset.y, 8.38f);
  EXPECT_FLOAT_EQ(s.camera->offset.z, -20.0f);
  const engine::Vec3 angles = s.cameraObject->transform().EulerAngles();
  EXPECT_NEAR(angles.x, 28.2f, 1e-3f);
  EXPECT_NEAR(angles.y, 4.38f, 1e-3f);
}

TEST(MultipleTargetsCamera, the_distance_zoom_widens_with_the_targets_spread) {
  Scene s;
  engine::GameObject& far = s.Add("Far", {25.0f, 0.0f, 0.0f});
  s.Run(1);
  s.camera->targets = {s.playerObject, &far};
  for (int i = 0; i < 400; ++i) {
    // The test calls Zoom itself once a frame. Each call moves the size part of the way, so many
    // frames are run to let it settle.
    s.camera->Zoom();
    s.Run(1);
  }
  EXPECT_NEAR(s.Size(), 20.0f, 0.01f) << "a spread of zoomLimiter or more asks for minZoon";
  s.camera->targets = {s.playerObject};
  for (int i = 0; i < 400; ++i) {
    s.camera->Zoom();
    s.Run(1);
  }
  // A single target has no spread, which asks for the narrow end of the range.
  EXPECT_NEAR(s.Size(), 5.0f, 0.01f);
}
