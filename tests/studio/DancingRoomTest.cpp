// Dancing rooms: students led onto spots dance their time and pay, the tutor dances while
// anyone does, a saved room level comes back, and a spot whose style nobody in the line has
// stays empty.
#include <gtest/gtest.h>

#include "engine/content/ContentCalls.h"
#include "studio/RoomPrice.h"
#include "studio/StudioScene.h"

namespace {

using game::DanceType;
using game::DanceZoneStatus;
using game::StudentStatus;
using studiotest::StudioScene;

// The second student is sent three seconds after the first is dancing, so their dances end apart
// and there is a moment with exactly one dancer. That moment shows that pay arrives per dancer, 10
// and then 20, and that the tutor follows the room's count instead of any single student.
TEST(DancingRoom, TwoDancersPayTwiceAndTheTutorStopsAfterTheLast) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 2, engine::Vec3(0.0f, 0.0f, 4.0f));
  s.Run(1);
  game::Student& first = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, -4.0f));
  game::Student& second = s.MakeFollower(DanceType::Blue, engine::Vec3(1.0f, 0.0f, -4.0f));
  room.danceZones[0]->CheckQueue(*s.player);
  // Being sent to a spot only assigns the student; the dance starts after the walk there.
  ASSERT_TRUE(s.RunUntil([&] { return first.studentStatus == StudentStatus::Dancing; }, 10.0));
  s.RunSeconds(3.0);
  room.danceZones[1]->CheckQueue(*s.player);
  ASSERT_TRUE(s.RunUntil([&] { return second.studentStatus == StudentStatus::Dancing; }, 10.0));
  EXPECT_EQ(room.dancingCount, 2);
  EXPECT_TRUE(room.tutor->IsDancing());
  const int price = room.price;
  ASSERT_EQ(price, 10);

  ASSERT_TRUE(s.RunUntil([&] { return room.dancingCount == 1; }, 20.0));
  EXPECT_EQ(room.moneyZone->targetAmount, price);
  EXPECT_TRUE(room.tutor->IsDancing()) << "one still dances";
  EXPECT_EQ(room.danceZones[0]->danceZoneStatus, DanceZoneStatus::Empty);

  ASSERT_TRUE(s.RunUntil([&] { return room.dancingCount == 0; }, 20.0));
  EXPECT_EQ(room.moneyZone->targetAmount, 2 * price);
  EXPECT_FALSE(room.tutor->IsDancing());
  EXPECT_NE(first.studentStatus, StudentStatus::Dancing);
  EXPECT_NE(second.studentStatus, StudentStatus::Dancing);
}

TEST(DancingRoom, ASpotLeavesTheLineAloneWhenNoFollowerDancesItsStyle) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(0.0f, 0.0f, 4.0f));
  s.Run(1);
  game::Student& green = s.MakeFollower(DanceType::Green, engine::Vec3(0.0f, 0.0f, -4.0f));
  room.danceZones[0]->CheckQueue(*s.player);
  // Gives a wrongly chosen student time to set off before the line is checked.
  s.RunSeconds(1.0);
  EXPECT_EQ(room.danceZones[0]->danceZoneStatus, DanceZoneStatus::Empty);
  EXPECT_EQ(green.studentStatus, StudentStatus::Following);
  EXPECT_EQ(s.player->followedStudents.size(), 1u);
}

// The red student stands between two blue ones, so taking it out leaves a gap: the last must now
// follow the first blue instead of the red.
TEST(DancingRoom, TheLineClosesUpBehindAStudentSentToASpot) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Red, 1, engine::Vec3(0.0f, 0.0f, 4.0f));
  s.Run(1);
  game::Student& blue = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, -4.0f));
  game::Student& red = s.MakeFollower(DanceType::Red, engine::Vec3(1.0f, 0.0f, -4.0f));
  game::Student& last = s.MakeFollower(DanceType::Blue, engine::Vec3(2.0f, 0.0f, -4.0f));
  room.danceZones[0]->CheckQueue(*s.player);
  // No frame has run since CheckQueue, so the assignment and the new order of the line have to be
  // done within the call itself.
  EXPECT_EQ(red.studentStatus, StudentStatus::Assigned);
  ASSERT_EQ(s.player->followedStudents.size(), 2u);
  EXPECT_EQ(last.FollowingObject.Get(), &blue.gameObject());
}

TEST(DancingRoom, ARoomSavedAtLevelTwoComesBackAtLevelTwo) {
  StudioScene s;
  // Saved the way content does it, through the level manager's bound operation.
  s.Run(1);
  // The level is saved before the room exists, so the room can only get it by reading it back when
  // it starts.
  ASSERT_TRUE(s.engine.types().CallOnObject(s.store->gameObject(), "SetUpgradeStatus",
                                            engine::Json{{"type", "Room_2_Price"}, {"level", 2}}));
  auto& room = s.MakeRoom(DanceType::Green, 1, engine::Vec3(0.0f, 0.0f, 4.0f), 3);
  s.Run(1);
  EXPECT_EQ(room.roomLevel, 2);
  // Level 2 of three decorations shows the first two. The price is 20 + 2 * 10 = 40.
  EXPECT_TRUE(room.Upgrades[0]->ActiveSelf());
  EXPECT_TRUE(room.Upgrades[1]->ActiveSelf());
  EXPECT_FALSE(room.Upgrades[2]->ActiveSelf());
  EXPECT_EQ(room.price, game::RoomPriceAt(20, 2));
  EXPECT_EQ(s.data->Room_2_Price, room.price);
}

TEST(DancingRoom, SetUpgradeStatusFromContentRefusesABadArgumentWithAMessage) {
  StudioScene s;
  s.Run(1);
  // No argument at all, an unknown room, a negative level and a level that is text.
  for (const engine::Json& bad : {engine::Json(), engine::Json{{"type", "Room_9_Price"}, {"level", 1}},
                                  engine::Json{{"type", "Room_1_Price"}, {"level", -1}},
                                  engine::Json{{"type", "Room_1_Price"}, {"level", "two"}}}) {
    const std::uint64_t before = s.engine.diagnostics().Reported();
    // The call still returns true for a bad argument, because the operation was found; the refusal
    // shows only in the diagnostics count, which is read afresh for each case.
    ASSERT_TRUE(s.engine.types().CallOnObject(s.store->gameObject(), "SetUpgradeStatus", bad));
    EXPECT_GT(s.engine.diagnostics().Reported(), before) << bad.dump();
    // A refused call must not leave a saved level behind, or a later room would load it.
    EXPECT_FALSE(s.engine.store().HasKey(s.store->room_1)) << bad.dump();
  }
}

// Four level-ups on a room with two decorations: the level and price go on rising, to 10 + 4 * 5 =
// 30, while the second decoration stays shown.
TEST(DancingRoom, LevelsPastItsDecorationsStayOnTheLast) {
  StudioScene s;
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(0.0f, 0.0f, 4.0f), 2);
  s.Run(1);
  for (int i = 0; i < 4; ++i) {
    room.LevelUp();
    s.RunSeconds(1.2);
  }
  EXPECT_EQ(room.roomLevel, 4);
  EXPECT_TRUE(room.Upgrades[1]->ActiveSelf());
  EXPECT_EQ(room.price, game::RoomPriceAt(10, 4));
}

TEST(DancingRoom, AStudentThatCannotReachItsSpotGivesItBack) {
  StudioScene s;
  // The room stands far off the walkable ground.
  auto& room = s.MakeRoom(DanceType::Blue, 1, engine::Vec3(90.0f, 0.0f, 90.0f));
  s.Run(1);
  game::Student& student = s.MakeFollower(DanceType::Blue, engine::Vec3(0.0f, 0.0f, -4.0f));
  room.danceZones[0]->CheckQueue(*s.player);
  ASSERT_EQ(student.studentStatus, StudentStatus::Assigned);
  // The spot is taken on assignment, before the student arrives, so a failed walk has to free it
  // again or no one else could use it. The student then leaves without having danced or paid.
  ASSERT_TRUE(s.RunUntil([&] { return room.danceZones[0]->danceZoneStatus == DanceZoneStatus::Empty; }, 15.0));
  EXPECT_EQ(student.studentStatus, StudentStatus::Leaving);
  EXPECT_EQ(room.dancingCount, 0);
  EXPECT_EQ(room.moneyZone->targetAmount, 0);
}

TEST(RoomPrice, RisesByHalfTheBaseEachLevelAndUpgradesCostEightBasesALevel) {
  struct Case {
    int base, level, price, upgrade;
  };
  // Price is base + level * base / 2, so base 30 at level 1 gives 45. The upgrade costs 8 * base *
  // (level + 1), so base 20 at level 2 gives 8 * 20 * 3 = 480.
  for (const Case& c : {Case{10, 0, 10, 80}, Case{10, 1, 15, 160}, Case{10, 3, 25, 320}, Case{20, 2, 40, 480},
                        Case{30, 1, 45, 480}, Case{50, 0, 50, 400}, Case{50, 2, 100, 1200}}) {
    EXPECT_EQ(game::RoomPriceAt(c.base, c.level), c.price) << c.base << " at " << c.level;
    EXPECT_EQ(game::RoomUpgradeCost(c.base, c.level), c.upgrade) << c.base << " at " << c.level;
  }
  // A level far past any play stays a price, never a wrapped negative.
  EXPECT_GT(game::RoomPriceAt(50, 1 << 30), 0);
  // The true product is about 4.3e11, beyond an int, so the cost is held at the largest int.
  EXPECT_EQ(game::RoomUpgradeCost(50, 1 << 30), std::numeric_limits<int>::max());
}

}  // namespace
