/*
 * Tests the pen as a producer and as a keeper of its flock. On the production side feed and flock
 * size drive a progress value that turns into eggs on one of two shelves, and the tests advance
 * time by computed amounts to count them. On the flock side the first frame reads the saved count
 * and spawns the chickens, so keys and flags must be set before the first Run. Later additions
 * write the count back, drop the oldest chicken at the cap and decide who may be caught.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "AnimalScene.h"

using animaltest::AnimalScene;
using animaltest::Pen;
using game::ChickenType;

namespace {

// Eggs laid in `seconds` of feeding, counted from the moment feed first arrives.
int EggsLaidIn(int chickens, double seconds, bool speedUp = false) {
  AnimalScene s;
  Pen pen = s.MakePen(chickens);
  s.Run(1);
  // Far more feed than the largest expected yield of 23 eggs, so time alone limits the result.
  s.Feed(pen, 200);
  if (speedUp) pen.field->StartRVSpeedUp();
  s.RunSeconds(seconds);
  return AnimalScene::Eggs(pen);
}

TEST(ChickenField, laying_rate_grows_with_the_flock_up_to_twelve_chickens) {
  // 2 s before production starts, then 0.05 eggs per chicken per second (at most 12).
  // Progress is reset after each egg, so an egg takes a whole number of frames: 84 frames
  // (1.68 s) for 12 chickens or more, 167 frames (3.34 s) for 6.
  struct Case {
    int chickens;
    int expected;
  };
  // Of the 22 s, 20 are productive. Twelve chickens lay every 1.68 s, and 20 / 1.68 = 11.9 gives
  // 11 eggs; six lay every 3.34 s, and 20 / 3.34 = 5.99 gives 5. Twenty chickens count as twelve.
  for (const Case c : {Case{12, 11}, Case{20, 11}, Case{6, 5}, Case{0, 0}}) {
    EXPECT_EQ(EggsLaidIn(c.chickens, 2.0 + 20.0), c.expected) << c.chickens << " chickens";
  }
}

TEST(ChickenField, speed_up_doubles_the_laying_rate) {
  // Doubled, the rate is 1.2 eggs per second, or 0.833 s an egg, rounded up to 42 frames (0.84 s).
  // 20 / 0.84 = 23.8 gives 23, one more than twice 11 because of the rounding to frames.
  EXPECT_EQ(EggsLaidIn(12, 2.0 + 20.0, true), 23);
  EXPECT_EQ(EggsLaidIn(12, 2.0 + 20.0, false), 11);
}

TEST(ChickenField, each_egg_uses_one_feed_item_and_goes_to_the_second_shelf_when_the_first_is_full) {
  AnimalScene s;
  Pen pen = s.MakePen(12, 2);
  s.Run(1);
  s.Feed(pen, 10);
  // Time for four eggs, two for each shelf of capacity 2; the fifth would come 1.68 s later. Four
  // of the ten feed items are used.
  s.RunSeconds(2.0 + 4 * 1.68 + 0.1);
  EXPECT_EQ(pen.shelf->currentLoad, 2);
  EXPECT_EQ(pen.secondShelf->currentLoad, 2);
  EXPECT_EQ(pen.field->FeedCount(), 6);
}

TEST(ChickenField, full_shelves_keep_the_feed_and_discard_the_progress) {
  AnimalScene s;
  Pen pen = s.MakePen(12, 1);
  // Leaves a single free place in the whole pen, so the second egg has nowhere to go.
  pen.secondShelf->gameObject().SetActive(false);
  s.Run(1);
  s.Feed(pen, 10);
  s.RunSeconds(2.0 + 1.7);
  ASSERT_EQ(pen.shelf->currentLoad, 1);
  ASSERT_EQ(pen.field->FeedCount(), 9);
  // Time for eleven more eggs if there were room. Feed is spent when an egg is placed, so the nine
  // items must still be there.
  s.RunSeconds(20.0);
  EXPECT_EQ(pen.shelf->currentLoad, 1);
  EXPECT_EQ(pen.secondShelf->currentLoad, 0) << "an inactive second shelf takes nothing";
  EXPECT_EQ(pen.field->FeedCount(), 9);
  // Progress stays below one egg, so no backlog of eggs builds up while the shelves are full.
  EXPECT_LT(pen.field->eatingCount, 1.0f);
}

TEST(ChickenField, production_stops_when_feed_runs_out_and_restarts_two_seconds_after_it_returns) {
  AnimalScene s;
  Pen pen = s.MakePen(12);
  s.Run(1);
  s.Feed(pen, 1);
  s.RunSeconds(2.0 + 1.7);
  ASSERT_EQ(AnimalScene::Eggs(pen), 1);
  // The empty feed is noticed on a frame update, so one more is run.
  s.Run(1);
  EXPECT_FALSE(pen.field->isInProduction);
  s.Feed(pen, 5);
  s.RunSeconds(2.0);  // the pen still sits out the delay after running dry
  EXPECT_EQ(AnimalScene::Eggs(pen), 1);
  s.RunSeconds(2.0 + 1.7);
  EXPECT_EQ(AnimalScene::Eggs(pen), 2);
}

TEST(ChickenField, startup_flock_comes_from_the_saved_count_of_its_breed) {
  struct Case {
    ChickenType type;
    const char* key;
    int saved;
    bool fake;
    int expected;
  };
  // A saved 0 counts as nothing saved and gives the pen's own 10. Black and Brown share one key, a
  // fake pen ignores the store, and a Brown pen does not read the White key.
  for (const Case c : {Case{ChickenType::White, "chickennum", 0, false, 10},
                       Case{ChickenType::White, "chickennum", 7, false, 7},
                       Case{ChickenType::Black, "chickennum_brown", 7, false, 7},
                       Case{ChickenType::Brown, "chickennum_brown", 4, false, 4},
                       Case{ChickenType::White, "chickennum", 7, true, 10},
                       Case{ChickenType::Brown, "chickennum", 7, false, 10},
                       // A damaged count is not believed: the content's flock, and a line in the log.
                       Case{ChickenType::White, "chickennum", 100000, false, 10},
                       Case{ChickenType::White, "chickennum", -5, false, 10},
                       Case{ChickenType::White, "chickennum", 1000, false, 1000}}) {
    AnimalScene s;
    s.engine.store().SetInt(c.key, c.saved);
    Pen pen = s.MakePen(10, 100, c.type);
    pen.field->fakeNum = c.fake;
    std::ostringstream log;
    // The log is captured for the one frame that reads the count. The old buffer must be put back
    // before the string stream goes out of scope, or std::clog would write to a destroyed buffer.
    std::streambuf* const before = std::clog.rdbuf(log.rdbuf());
    s.Run(1);
    std::clog.rdbuf(before);
    // The upper limit is inclusive: 1000 is accepted, while 100000 and -5 are reported and
    // replaced.
    const bool damaged = c.saved < 0 || c.saved > game::kMostChickens;
    EXPECT_EQ(log.str().find("outside 0 to 1000") != std::string::npos, damaged) << log.str();
    EXPECT_EQ(pen.field->Chickens.size(), static_cast<std::size_t>(c.expected)) << c.key << " " << c.saved;
    EXPECT_EQ(pen.field->StartupChicken, c.expected);
    for (const auto& chicken : pen.field->Chickens) {
      EXPECT_EQ(&chicken->transform().Parent()->gameObject(), &pen.field->gameObject());
      const engine::Vec3 local = chicken->transform().localPosition;
      // Chickens appear within 1 m of the point 3 m along the pen's own z axis; the extra 0.0001
      // allows for rounding.
      EXPECT_LE(glm::length(local - engine::Vec3(0.0f, 0.0f, 3.0f)), 1.0001f);
    }
  }
}

TEST(ChickenField, a_flock_of_one_starts_uncatchable) {
  AnimalScene s;
  Pen pen = s.MakePen(1);
  s.Run(1);
  EXPECT_TRUE(pen.field->isAllUncatchable);
  EXPECT_TRUE(AnimalScene::Control(*pen.field->Chickens.front()).isUncatchable);
}

TEST(ChickenField, adding_past_the_cap_drops_the_oldest_and_saves_the_count) {
  AnimalScene s;
  Pen pen = s.MakePen(30);
  s.Run(1);
  engine::Handle<engine::GameObject> oldest = pen.field->Chickens.front();
  engine::GameObject& newcomer = s.engine.Instantiate(*s.chickenTemplate, &pen.field->transform());
  pen.field->AddChicken(newcomer);
  // The frame lets the destruction take effect before the handle is read.
  s.Run(1);
  EXPECT_EQ(pen.field->Chickens.size(), 30u);
  EXPECT_FALSE(oldest) << "the oldest chicken is destroyed";
  EXPECT_EQ(pen.field->Chickens.back().Get(), &newcomer);
  EXPECT_EQ(s.engine.store().GetInt("chickennum"), 30);
}

TEST(ChickenField, a_pen_with_a_flock_of_its_own_reads_and_saves_under_its_scene_and_pen_leaving_the_breed_key_alone) {
  AnimalScene s;
  s.engine.store().SetInt("chickennum", 9);
  s.engine.store().SetInt("/ChickenField/chickennum", 4);
  Pen pen = s.MakePen(6);
  // Must be set before the first frame, when the pen chooses the key it reads.
  pen.field->flockOfItsOwn = true;
  s.Run(1);
  ASSERT_EQ(pen.field->Chickens.size(), 4u) << "its own count, not the first farm's";
  engine::GameObject& newcomer = s.engine.Instantiate(*s.chickenTemplate, &pen.field->transform());
  pen.field->AddChicken(newcomer);
  s.Run(1);
  // Four loaded plus one added are saved under the pen's key, and the breed key keeps its 9.
  EXPECT_EQ(s.engine.store().GetInt("/ChickenField/chickennum"), 5);
  EXPECT_EQ(s.engine.store().GetInt("chickennum"), 9);
}

TEST(ChickenField, outline_width_follows_the_flock_size_and_switches_off_above_fifteen) {
  struct Case {
    int n;
    float shift;
  };
  for (const Case c : {Case{0, 1.0f}, Case{10, 0.53f}, Case{15, 0.30f}, Case{1, 0.95f}}) {
    EXPECT_NEAR(game::ChickenField::OutlineShift(c.n), c.shift, 1e-5f) << c.n;
  }
  AnimalScene s;
  Pen small = s.MakePen(10);
  // Sixteen is the first flock size above the limit of fifteen.
  Pen big = s.MakePen(16);
  s.Run(1);
  auto* smallOutline = small.field->Chickens.front()->GetComponent<engine::Outline>();
  EXPECT_TRUE(smallOutline->enabled());
  EXPECT_NEAR(smallOutline->width, 0.53f, 1e-5f);
  EXPECT_FALSE(big.field->Chickens.front()->GetComponent<engine::Outline>()->enabled());
}

TEST(ChickenField, opening_the_pen_shows_the_door_and_hides_the_fence) {
  AnimalScene s;
  Pen pen = s.MakePen(3);
  auto& door = s.engine.CreateObject("Door");
  auto& path = s.engine.CreateObject("PathWay");
  auto& wood = s.engine.CreateObject("DoorWood");
  // The door starts hidden and the fence parts visible, so each of the three checks sees a change.
  door.SetActive(false);
  pen.field->Door = &door;
  pen.field->PathWay = &path;
  pen.field->DoorWood = &wood;
  pen.field->SetCatchChickenAvaviable();
  EXPECT_TRUE(door.ActiveSelf());
  EXPECT_FALSE(path.ActiveSelf());
  EXPECT_FALSE(wood.ActiveSelf());
}

}  // namespace
