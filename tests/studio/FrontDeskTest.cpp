// The front desk: how many students it keeps queued, that it sends none without an open spot,
// the player's line capped by the carried stack with its full sign once a visit, and each
// student dressed in its desk's style.
#include <gtest/gtest.h>

#include "studio/StudioScene.h"

namespace {

using game::DanceType;
using game::StudentStatus;
using studiotest::StudioScene;

// Nobody collects here, because the player stays at its start and the stay calls are never made.
// The desk must therefore stop by itself at two students, one for each spot. Counting living
// students as well catches extra ones that were made but never queued.
TEST(FrontDesk, KeepsOneStudentQueuedForEachOpenSpot) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 2, engine::Vec3(-8.0f, 0.0f, 8.0f));
  auto& desk = s.MakeDesk(DanceType::Blue, room, engine::Vec3(6.0f, 0.0f, 0.0f));
  s.RunSeconds(40.0);
  EXPECT_EQ(desk.currentQueueNum, 2);
  EXPECT_EQ(s.StudentsAlive(), 2);
}

TEST(FrontDesk, SendsNobodyWhileAllItsSpotsAreLocked) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 2, engine::Vec3(-8.0f, 0.0f, 8.0f));
  // The spots are switched off before any frame runs, so the desk never sees an open one. The
  // desk's own list refers to these same spots.
  for (const auto& spot : room.danceZones) spot->gameObject().SetActive(false);
  s.MakeDesk(DanceType::Blue, room, engine::Vec3(6.0f, 0.0f, 0.0f));
  s.RunSeconds(30.0);
  EXPECT_EQ(s.StudentsAlive(), 0);
  // Opening a spot brings the first student within a round of the desk's clock.
  room.danceZones[0]->gameObject().SetActive(true);
  s.RunSeconds(20.0);
  EXPECT_EQ(s.StudentsAlive(), 1);
}

TEST(FrontDesk, HandsTheFrontStudentToThePlayerOnceItHasReachedItsPlace) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Green, 1, engine::Vec3(-8.0f, 0.0f, 8.0f));
  auto& desk = s.MakeDesk(DanceType::Green, room, engine::Vec3(6.0f, 0.0f, 0.0f));
  ASSERT_TRUE(s.RunUntil([&] { return !desk.queueList.empty(); }, 3.0));
  // Kept as a reference, because after the handover the student is no longer in queueList to be
  // looked up.
  game::Student& front = *desk.queueList.front();
  desk.PlayerEntered(*s.playerObject);
  // At the template's 8 m/s a student covers at most 3.2 m in 0.4 s, so it is still on its way
  // when the player asks for it.
  s.RunSeconds(0.4);
  desk.PlayerStays(*s.playerObject);
  EXPECT_TRUE(s.player->followedStudents.empty()) << "still walking to its place";
  ASSERT_TRUE(s.RunUntil([&] { return front.studentStatus == StudentStatus::LinningUp; }, 10.0));
  desk.PlayerStays(*s.playerObject);
  ASSERT_EQ(s.player->followedStudents.size(), 1u);
  EXPECT_EQ(front.studentStatus, StudentStatus::Following);
  EXPECT_EQ(front.FollowingObject.Get(), s.playerObject);
  EXPECT_EQ(desk.currentQueueNum, 0);
}

TEST(FrontDesk, ShowsTheFullSignOnceAVisitWhenTheLineIsAsLongAsTheStack) {
  // With a stack of one, the first follower already fills the player's line.
  StudioScene s(1);
  auto& room = s.MakeRoom(DanceType::Blue, 3, engine::Vec3(-8.0f, 0.0f, 8.0f));
  auto& desk = s.MakeDesk(DanceType::Blue, room, engine::Vec3(6.0f, 0.0f, 0.0f));
  // The emptiness check must come first, since front() on an empty list is undefined.
  const auto frontReady = [&] {
    return !desk.queueList.empty() && desk.queueList.front()->studentStatus == StudentStatus::LinningUp;
  };
  ASSERT_TRUE(s.RunUntil(frontReady, 15.0));
  desk.PlayerStays(*s.playerObject);
  ASSERT_EQ(s.player->followedStudents.size(), 1u);
  // The first student has left the queue, so this waits for a second one to reach the front.
  ASSERT_TRUE(s.RunUntil(frontReady, 15.0));
  // Fifty frames are one second of standing at the desk. A sign made on every call would show up
  // as a count above one.
  for (int i = 0; i < 50; ++i) {
    desk.PlayerStays(*s.playerObject);
    s.Run(1);
  }
  EXPECT_EQ(s.player->followedStudents.size(), 1u) << "the line is as long as the stack";
  EXPECT_EQ(s.FullSignsShown(), 1);
  EXPECT_TRUE(desk.isAddedMax);
  desk.PlayerLeft(*s.playerObject);
  s.Run(2);
  EXPECT_EQ(s.FullSignsShown(), 0) << "walking off takes the sign away";
  desk.PlayerEntered(*s.playerObject);
  s.RunSeconds(0.4);
  desk.PlayerStays(*s.playerObject);
  s.Run(1);
  EXPECT_EQ(s.FullSignsShown(), 1) << "a new visit shows it again";
}

TEST(FrontDesk, DressesEachStudentInItsDesksStyle) {
  for (DanceType style : {DanceType::Blue, DanceType::Green, DanceType::Red, DanceType::Purple}) {
    StudioScene s;
    auto& room = s.MakeRoom(style, 1, engine::Vec3(-8.0f, 0.0f, 8.0f));
    auto& desk = s.MakeDesk(style, room, engine::Vec3(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(s.RunUntil([&] { return !desk.queueList.empty(); }, 3.0));
    s.Run(2);
    game::Student& newcomer = *desk.queueList.front();
    EXPECT_EQ(newcomer.danceType, style);
    const auto& skin = newcomer._skinnedMeshRenderer->material().color;
    // The style's number is the index, so kSkins must stay in the order of the DanceType values.
    EXPECT_EQ(skin, StudioScene::kSkins[static_cast<std::size_t>(style)]) << "style " << static_cast<int>(style);
  }
}

}  // namespace
