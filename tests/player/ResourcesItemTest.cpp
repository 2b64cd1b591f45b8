/*
 * Checks a loose item from first contact to its flight. Touch and Leave call the item's enter and
 * leave methods directly, so no colliders are involved; the item then asks the stack, which either
 * takes it as a child or shows the full indicator. The movement tests start the slide, jump and
 * scale routines and run frames until they should have finished. They compare landings exactly,
 * because a routine must end on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include "engine/present/Outline.h"
#include "player/PlayerScene.h"

using engine::Vec3;
using playertest::PlayerScene;

namespace {

enum class Held { Nothing, OneLight, FullLight, OneHeavy, FullHeavy };

struct PickUpCase {
  const char* name;
  Held held;
  bool itemHeavy;
  bool picked;
};

void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }

class PickUp : public ::testing::TestWithParam<PickUpCase> {};

TEST_P(PickUp, takes_the_item_or_refuses_it_by_the_stack_flags) {
  const PickUpCase& c = GetParam();
  PlayerScene s;
  // The two capacities differ so that applying the wrong limit to a weight would fail a row.
  s.stack->capacity = 3;
  s.stack->heavyCapacity = 2;
  // The full counts, 3 light and 2 heavy, have to match the capacities set above.
  const int already = c.held == Held::Nothing                                  ? 0
                      : (c.held == Held::OneLight || c.held == Held::OneHeavy) ? 1
                      : c.held == Held::FullLight                              ? 3
                                                                               : 2;
  const bool heldHeavy = c.held == Held::OneHeavy || c.held == Held::FullHeavy;
  // The stack is filled by the same touch being tested. The assertion that follows stops a row
  // whose starting state is wrong.
  for (int i = 0; i < already; ++i) s.Touch(s.MakeItem(heldHeavy));
  ASSERT_EQ(s.stack->Count(), already);

  auto& item = s.MakeItem(c.itemHeavy);
  s.Touch(item);
  EXPECT_EQ(s.ItemOf(item).isCollected, c.picked);
  EXPECT_EQ(s.stack->Count(), already + (c.picked ? 1 : 0));
  // The indicator goes with any refusal, including a wrong weight while there is still room.
  EXPECT_EQ(s.stack->IsMaxShown, !c.picked);
  if (c.picked) {
    EXPECT_EQ(item.transform().Parent(), &s.stackObject->transform());
  }
}

// Items are refused for two reasons: the stack is full, or it already holds the other weight. One
// light item on one heavy is refused although only one of two heavy places is taken.
INSTANTIATE_TEST_SUITE_P(
    LooseItem, PickUp,
    ::testing::Values(PickUpCase{"light_into_empty", Held::Nothing, false, true},
                      PickUpCase{"heavy_into_empty", Held::Nothing, true, true},
                      PickUpCase{"light_onto_light", Held::OneLight, false, true},
                      PickUpCase{"heavy_onto_heavy", Held::OneHeavy, true, true},
                      PickUpCase{"light_onto_heavy", Held::OneHeavy, false, false},
                      PickUpCase{"heavy_onto_light", Held::OneLight, true, false},
                      PickUpCase{"light_onto_full_light", Held::FullLight, false, false},
                      PickUpCase{"heavy_onto_full_light", Held::FullLight, true, false},
                      PickUpCase{"heavy_onto_full_heavy", Held::FullHeavy, true, false},
                      PickUpCase{"light_onto_full_heavy", Held::FullHeavy, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LooseItem, refused_item_shows_the_indicator_until_the_player_walks_off) {
  PlayerScene s;
  auto& maxTemplate = s.engine.CreateTemplate("Max");
  s.stack->MaxObj = &maxTemplate;
  // A single heavy item is enough to have the light one refused, without filling the stack.
  s.Touch(s.MakeItem(true));
  auto& light = s.MakeItem(false);
  s.Touch(light);
  ASSERT_TRUE(s.stack->IsMaxShown);
  ASSERT_TRUE(s.stack->MaxIndicator);
  // The separate handle keeps watching the shown copy whatever happens to the stack's own field.
  engine::Handle<engine::GameObject> shown = s.stack->MaxIndicator;

  s.Leave(light);
  s.Run(1);
  EXPECT_FALSE(s.stack->IsMaxShown);
  EXPECT_FALSE(shown) << "the indicator's copy is destroyed";
  EXPECT_FALSE(s.ItemOf(light).isCollected);
}

// An item that is already collected must not hide the warning when it leaves the player. Only the
// two carried items leave here; the refused third is still being touched.
TEST(LooseItem, the_indicator_stays_while_carried_items_fly_out_of_the_players_reach) {
  PlayerScene s;
  auto& maxTemplate = s.engine.CreateTemplate("Max");
  s.stack->MaxObj = &maxTemplate;
  s.stack->capacity = 2;
  auto& first = s.MakeItem(false);
  auto& second = s.MakeItem(false);
  s.Touch(first);
  s.Touch(second);
  s.Touch(s.MakeItem(false));
  ASSERT_TRUE(s.stack->IsMaxShown);
  // Both carried eggs rise out of the player's capsule onto the stack.
  s.Leave(first);
  s.Leave(second);
  s.Run(1);
  EXPECT_TRUE(s.stack->IsMaxShown) << "the full warning went before the player walked off";
}

TEST(LooseItem, is_ignored_once_collected_and_by_anything_not_tagged_player) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  auto& stranger = s.engine.CreateObject("Worker");
  stranger.tag = "Worker";
  s.ItemOf(item).PlayerEntered(stranger);
  EXPECT_FALSE(s.ItemOf(item).isCollected);

  s.Touch(item);
  // A second contact with a collected item is ignored; otherwise the count would reach 2.
  s.Touch(item);
  EXPECT_EQ(s.stack->Count(), 1);
  EXPECT_TRUE(s.ItemOf(item).player) << "the player is looked up on first contact";
}

TEST(LooseItem, a_switched_off_item_is_not_picked_up_until_it_is_switched_on_again) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  // Touch calls the item directly, so the item itself must check that it is enabled. It neither
  // joins the stack nor raises the indicator.
  s.ItemOf(item).SetEnabled(false);
  s.Touch(item);
  EXPECT_FALSE(s.ItemOf(item).isCollected);
  EXPECT_EQ(s.stack->Count(), 0);
  EXPECT_FALSE(s.stack->IsMaxShown);

  s.ItemOf(item).SetEnabled(true);
  s.Touch(item);
  EXPECT_TRUE(s.ItemOf(item).isCollected);
  EXPECT_EQ(s.stack->Count(), 1);
}

TEST(LooseItem, set_assigned_marks_it_collected_without_a_player) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  // The handle is kept to see the outline destroyed, which is checked after a frame has run.
  engine::Handle<engine::Outline> outline = &item.AddComponent<engine::Outline>();
  s.ItemOf(item).SetAssigned();
  s.Run(1);
  EXPECT_FALSE(outline) << "the highlight goes with the loose state";
  // The item already counts as collected, so a touch no longer adds it to the stack.
  s.Touch(item);
  EXPECT_TRUE(s.ItemOf(item).isCollected);
  EXPECT_EQ(s.stack->Count(), 0);
}

TEST(ItemMovement, slide_moves_at_its_speed_per_physics_second_and_lands_exactly) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  const Vec3 target(3.0f, 0.0f, 4.0f);  // 5 units away
  s.ItemOf(item).MoveToPosition(5.0f, target);
  // Two frames get the slide under way, so that start-up is not part of the measured distance.
  // Then 5 frames of 0.02 s at speed 5 cover 0.5 units.
  s.Run(2);
  const Vec3 early = item.transform().localPosition;
  s.Run(5);  // 0.1 s of steps
  EXPECT_NEAR(glm::length(item.transform().localPosition - early), 0.5f, 1e-4f);

  s.Run(50);
  EXPECT_EQ(item.transform().localPosition, target);
}

TEST(ItemMovement, a_second_slide_cancels_the_first_and_starts_where_the_item_is) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  s.ItemOf(item).MoveToPosition(1.0f, Vec3(10.0f, 0.0f, 0.0f));
  s.Run(10);
  const float reached = item.transform().localPosition.x;
  ASSERT_GT(reached, 0.1f);
  // The new target keeps the x reached so far. If the first slide were still running, it would go
  // on pushing x towards 10 and the exact comparison would fail.
  s.ItemOf(item).MoveToPosition(1.0f, Vec3(reached, 0.0f, 1.0f));
  s.Run(100);
  EXPECT_EQ(item.transform().localPosition, Vec3(reached, 0.0f, 1.0f));
}

TEST(ItemMovement, slide_to_where_the_item_already_is_ends_on_its_second_pass) {
  PlayerScene s;
  auto& item = s.MakeItem(false, Vec3(1.0f, 2.0f, 3.0f));
  auto& r = s.ItemOf(item);
  // Starting the routine by hand gives the handle needed to see when it ends. Even with no
  // distance to cover it is still running after the start, and it finishes in the next frame.
  const engine::RoutineHandle h = r.StartCoroutine(r.Positioning(4.0f, Vec3(1.0f, 2.0f, 3.0f)));
  EXPECT_TRUE(r.IsRunning(h));
  s.Run(1);
  EXPECT_FALSE(r.IsRunning(h));
  EXPECT_EQ(item.transform().localPosition, Vec3(1.0f, 2.0f, 3.0f));
}

TEST(ItemMovement, jump_rises_to_the_apex_above_the_midpoint_and_lands_on_the_target) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  const Vec3 target(4.0f, 0.0f, 0.0f);
  s.ItemOf(item).MoveWithJump(10.0f, target);
  float highest = 0.0f;
  float xAtHighest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    s.Run(1);
    const Vec3 p = item.transform().localPosition;
    if (p.y > highest) {
      highest = p.y;
      xAtHighest = p.x;
    }
  }
  // The midpoint of the 4-unit jump is x 2, and the apex lies 2 units above it. Positions are
  // sampled once per frame, so the highest one seen can miss the true peak slightly.
  EXPECT_NEAR(highest, 2.0f, 0.1f);
  EXPECT_NEAR(xAtHighest, 2.0f, 0.1f);
  EXPECT_EQ(item.transform().localPosition, target);
}

TEST(ItemMovement, scale_in_grows_one_unit_per_second_and_stops_after_its_time) {
  PlayerScene s;
  auto& item = s.MakeItem(false);
  s.ItemOf(item).StartScaleOne(0.5f);
  // The scale drops to zero at once, before a frame has run, so the item does not flash at full
  // size.
  EXPECT_EQ(item.transform().localScale, Vec3(0.0f));
  s.Run(10);  // 0.2 s
  EXPECT_NEAR(item.transform().localScale.x, 0.2f, 0.03f);
  s.Run(40);
  // The full second of frames would give a scale of 1 if growth went on. It stops near 0.5, with
  // the last step carrying it slightly over.
  EXPECT_NEAR(item.transform().localScale.y, 0.52f, 0.03f) << "stops growing once 0.5 s passed";
}

}  // namespace
