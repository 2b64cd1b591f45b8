/*
 * Checks the box that holds items for build spots: a spot's request raises requestCount, the items
 * light up after a delay, and a player standing at the box receives them one at a time on the
 * carried stack. The tests drive this by calling PlayerStays once per frame and running the engine
 * between calls, at 50 frames to the second. They also cover when the box goes away, what happens
 * while it is hidden, and a stack with too little room.
 */
#include <gtest/gtest.h>

#include "building/BuildScene.h"

using buildtest::BuildScene;
using buildtest::kSecond;
using game::BoxStockControl;
using game::ItemHolder;

namespace {

// Reads each item's own active flag, so an item that is switched on counts even when a parent
// hides it. Empty handles are skipped.
int ShownItems(const BoxStockControl& box) {
  int n = 0;
  for (const auto& item : box.stocksList) n += item && item->ActiveSelf() ? 1 : 0;
  return n;
}

// Stands at the box for `frames` frames and returns how many hand-overs each frame saw.
std::vector<int> TakeFrom(BuildScene& s, BoxStockControl& box, int frames) {
  // Each entry is the stack's total right after that frame's stay, before the frame runs, so the
  // list is a running count in which a hand-over shows as a step of one.
  std::vector<int> carried;
  for (int i = 0; i < frames; ++i) {
    box.PlayerStays(*s.playerObject);
    carried.push_back(s.stack->Count());
    s.Run(1);
  }
  return carried;
}

TEST(BoxStock, a_box_with_three_requests_hands_out_three_items_at_most_one_each_tenth_of_a_second) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  // MakeBox links the box to the spot after MakeSpot has returned. One shared scope delays their
  // start until that link is set, so the spot's first request can reach the box.
  s.Together([&] {
    madeSpot = &s.MakeSpot("shelf", 3);
    madeBox = &s.MakeBox(5, {madeSpot});
  });
  BoxStockControl& box = *madeBox;
  s.Run(2);
  EXPECT_EQ(box.requestCount, 3);
  EXPECT_EQ(ShownItems(box), 0) << "items show a second after the request";
  s.RunSeconds(1.0);
  EXPECT_EQ(ShownItems(box), 3);

  const std::vector<int> carried = TakeFrom(s, box, 30);
  EXPECT_EQ(carried.back(), 3);
  int last = 0;
  // Far enough in the past that the first hand-over always passes the gap check.
  int lastChange = -100;
  for (int i = 0; i < static_cast<int>(carried.size()); ++i) {
    if (carried[i] == last) continue;
    EXPECT_EQ(carried[i], last + 1);
    // Five frames of 0.02 s make the 0.1 s gap.
    EXPECT_GE(i - lastChange, 5) << "0.1 s apart";
    last = carried[i];
    lastChange = i;
  }
  EXPECT_EQ(box.requestCount, 0);
}

TEST(BoxStock, the_box_stays_while_its_spot_is_open_and_goes_two_seconds_after_it_is_built) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  s.Together([&] {
    madeSpot = &s.MakeSpot("desk", 2);
    madeBox = &s.MakeBox(2, {madeSpot});
  });
  ItemHolder& spot = *madeSpot;
  BoxStockControl& box = *madeBox;
  s.RunSeconds(1.1);
  TakeFrom(s, box, 20);
  ASSERT_EQ(s.stack->Count(), 2);
  s.RunSeconds(3.0);
  EXPECT_TRUE(box.gameObject().ActiveSelf()) << "its spot still waits for the items";

  s.BuildUp(spot);
  ASSERT_TRUE(spot.isUnlock);
  // The two checks bracket the two-second delay, at 1.9 s and 2.1 s after the spot is built.
  s.RunSeconds(1.9);
  EXPECT_TRUE(box.gameObject().ActiveSelf());
  s.RunSeconds(0.2);
  EXPECT_FALSE(box.gameObject().ActiveSelf());
}

TEST(BoxStock, a_box_serving_two_spots_stays_until_the_later_one_is_built) {
  BuildScene s;
  ItemHolder* made[2] = {nullptr, nullptr};
  BoxStockControl* madeBox = nullptr;
  s.Together([&] {
    made[0] = &s.MakeSpot("chairA");
    // Not open at the start, so for now only the first chair requests an item.
    made[1] = &s.MakeSpot("chairB", 0, false);
    madeBox = &s.MakeBox(2, {made[0], made[1]});
  });
  ItemHolder& first = *made[0];
  ItemHolder& second = *made[1];
  BoxStockControl& box = *madeBox;
  s.RunSeconds(1.1);
  TakeFrom(s, box, 10);
  s.StandAt(first, 10);
  ASSERT_TRUE(first.isUnlock);
  second.SetAppear(false);
  // Longer than the two-second delay after the first chair was built, so a box that watched only
  // that chair would be gone by now.
  s.RunSeconds(3.0);
  EXPECT_TRUE(box.gameObject().ActiveSelf()) << "the second chair still needs its item";
  EXPECT_EQ(box.requestCount, 1);
  s.RunSeconds(1.0);
  TakeFrom(s, box, 10);
  s.BuildUp(second);
  ASSERT_TRUE(second.isUnlock);
  s.RunSeconds(2.1);
  EXPECT_FALSE(box.gameObject().ActiveSelf());
}

TEST(BoxStock, a_request_made_while_the_box_is_off_lights_its_items_only_once_it_is_shown) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  s.Together([&] {
    madeSpot = &s.MakeSpot("rack", 2);
    madeBox = &s.MakeBox(3, {madeSpot});
  });
  BoxStockControl& box = *madeBox;
  s.Run(2);
  // The request has been made by now, but its one-second delay has not run out, so no item is lit
  // yet.
  box.gameObject().SetActive(false);
  s.RunSeconds(1.5);
  EXPECT_EQ(ShownItems(box), 0);
  TakeFrom(s, box, 10);
  EXPECT_EQ(s.stack->Count(), 0) << "nothing unseen is handed over";
  box.gameObject().SetActive(true);
  // One frame is enough: the delay is not started again when the box comes back.
  s.Run(1);
  EXPECT_EQ(ShownItems(box), 2);
}

TEST(BoxStock, a_box_bought_after_its_spot_opened_shows_what_the_spot_still_needs) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  engine::GameObject* delivery = nullptr;
  s.Together([&] {
    madeSpot = &s.MakeSpot("rack", 3);
    madeBox = &s.MakeBox(4, {madeSpot});
    // The box arrives with a purchase: hidden under its delivery until then.
    delivery = &s.engine.CreateObject("Delivery");
    // The box's own active flag stays on and only its parent hides it, unlike a box that is
    // switched off itself.
    madeBox->transform().SetParent(&delivery->transform(), true);
    delivery->SetActive(false);
  });
  BoxStockControl& box = *madeBox;
  s.RunSeconds(2.0);
  EXPECT_EQ(ShownItems(box), 0);
  delivery->SetActive(true);
  s.RunSeconds(1.5);
  // The box holds four items but the spot has three pieces, so the fourth stays dark.
  EXPECT_EQ(ShownItems(box), 3) << "one item for each piece still to build";
  TakeFrom(s, box, kSecond);
  EXPECT_EQ(s.stack->Count(), 3);
}

TEST(BoxStock, a_full_stack_takes_nothing_and_shows_the_full_sign) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  s.Together([&] {
    madeSpot = &s.MakeSpot("stool");
    madeBox = &s.MakeBox(1, {madeSpot});
  });
  BoxStockControl& box = *madeBox;
  s.RunSeconds(1.1);
  s.stack->isFull = true;
  TakeFrom(s, box, 10);
  // The refused item stays owed, so the request is not lost while the player has no room.
  EXPECT_EQ(box.requestCount, 1);
  EXPECT_TRUE(s.stack->IsMaxShown);
}

TEST(BoxStock, a_nearly_full_stack_takes_what_fits_and_the_rest_stays_in_the_box_even_when_the_player_touches_it) {
  BuildScene s;
  ItemHolder* madeSpot = nullptr;
  BoxStockControl* madeBox = nullptr;
  s.Together([&] {
    madeSpot = &s.MakeSpot("bench", 4);
    madeBox = &s.MakeBox(4, {madeSpot});
  });
  ItemHolder& spot = *madeSpot;
  BoxStockControl& box = *madeBox;
  // Three bricks already carried leave room for two of the four requested items.
  s.stack->capacity = 5;
  s.Carry({buildtest::kBrick, buildtest::kBrick, buildtest::kBrick});
  s.RunSeconds(1.1);
  ASSERT_EQ(ShownItems(box), 4);
  // The player's capsule touches every item lying in the box while it stands there.
  const auto touchAndTake = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      for (const auto& item : box.stocksList)
        if (item && item->ActiveInHierarchy())
          if (auto* loose = item->GetComponent<game::ResourcesItem>()) loose->PlayerEntered(*s.playerObject);
      // The touches come before the box's own stay, so an item that could be picked up by touch
      // would leave without being counted by the box.
      box.PlayerStays(*s.playerObject);
      s.Run(1);
    }
  };
  touchAndTake(kSecond);
  EXPECT_EQ(s.stack->Count(), 5);
  EXPECT_EQ(ShownItems(box), 2) << "what did not fit is still in the box";
  EXPECT_EQ(box.requestCount, 2);
  // Whatever the list still holds must remain a child of the box, which shows that touching did
  // not move it to the stack.
  for (const auto& item : box.stocksList) EXPECT_EQ(item->transform().Parent(), &box.transform());

  // The spot takes four of the five carried; the two left in the box come after.
  s.StandAt(spot, kSecond);
  // The player keeps 5 - 4 = 1 item, so the two left in the box now fit.
  EXPECT_EQ(spot.requiredCount, 0);
  touchAndTake(kSecond);
  for (const auto& item : s.stack->collectedResources) EXPECT_EQ(item->transform().Parent(), &s.stack->transform());
  EXPECT_EQ(ShownItems(box), 0);
  EXPECT_EQ(box.requestCount, 0);
}

}  // namespace
