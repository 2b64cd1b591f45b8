/*
 * Checks how a player catches chickens by looking at them. A VisionPen builds a flock whose
 * chickens can be seen and have a catch bar, and nothing is looked for until Look gives the player
 * its vision. The tests then run the engine for set times and compare how many chickens are found,
 * how many are on the player's stack and how many are left in the pen. A chicken is found first,
 * its bar starts about a second later, and the catch comes about 2.5 s after the finding, so the
 * run times are picked to fall on either side of those moments.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/CatchingBarControl.h"
#include "animals/PlayerVision.h"
#include "animals/VisionTarget.h"
#include "engine/physics/BoxCollider.h"

using animaltest::AnimalScene;
using animaltest::Pen;
using engine::GameObject;
using engine::Vec3;
using game::ChickenControl;

namespace {

// A vision pen: its chickens carry a vision target and a catch bar; the player stands 8 m
// south of them, facing them, and starts looking once `Look` is called.
struct VisionPen {
  AnimalScene s;
  Pen pen;

  explicit VisionPen(int chickens) {
    {
      engine::Engine::BuildScope scope(s.engine);
      // The target and the bar go on the template before MakePen runs, so the chickens made from
      // it have them.
      s.chickenTemplate->AddComponent<game::VisionTarget>();
      GameObject& bar = s.engine.CreateObject("Bar", &s.chickenTemplate->transform());
      bar.AddComponent<game::CatchingBarControl>();
      s.playerObject->transform().SetPosition(Vec3(0.0f, 0.0f, -5.0f));
    }
    pen = s.MakePen(chickens);
    s.Run(1);
  }
  // Call this once per pen, after any walls or flags are set up, since each call adds another
  // PlayerVision.
  void Look() {
    engine::Engine::BuildScope scope(s.engine);
    s.playerObject->AddComponent<game::PlayerVision>();
  }
  [[nodiscard]] ChickenControl& Chicken(int i) { return AnimalScene::Control(*pen.field->Chickens[static_cast<std::size_t>(i)]); }
  // Counts over the chickens still in the pen's list, so a caught one no longer adds to it.
  [[nodiscard]] int Found() {
    int n = 0;
    for (const auto& c : pen.field->Chickens) n += AnimalScene::Control(*c).isBeingFound ? 1 : 0;
    return n;
  }
};

// The checks fall 0.1, 2.4 and 2.6 s after Look, so the catch has to land between the last two.
TEST(VisionCatch, a_chicken_in_view_is_caught_two_and_a_half_seconds_after_it_is_found) {
  VisionPen v(3);
  v.Look();
  v.s.RunSeconds(0.1);
  ASSERT_EQ(v.Found(), 1);
  v.s.RunSeconds(2.3);
  EXPECT_EQ(v.s.stack->Count(), 0) << "the bar is not full yet";
  v.s.RunSeconds(0.2);
  EXPECT_EQ(v.s.stack->Count(), 1);
  EXPECT_EQ(v.pen.field->Chickens.size(), 2u) << "its pen counts it caught";
  EXPECT_EQ(v.s.engine.store().GetInt("chickennum"), 2);
}

// One look catches one hen: walking into the flock while looking does not pick up the hens
// the player brushes past, so only the hen whose bar filled is on the stack.
TEST(VisionCatch, hens_the_player_bumps_into_are_not_caught_and_one_look_catches_one_hen) {
  VisionPen v(3);
  for (int i = 0; i < 3; ++i) v.Chicken(i).OnContact(*v.s.playerBody);
  v.s.RunSeconds(0.1);
  EXPECT_EQ(v.s.stack->Count(), 0) << "a bump catches no hen of a vision pen";
  EXPECT_EQ(v.pen.field->Chickens.size(), 3u);
  v.Look();
  v.s.RunSeconds(0.1);
  ASSERT_EQ(v.Found(), 1);
  // The hens are bumped again while one of them is found, as a bump must not catch the others, nor
  // the found one early.
  for (int i = 0; i < 3; ++i) v.Chicken(i).OnContact(*v.s.playerBody);
  v.s.RunSeconds(2.5);
  EXPECT_EQ(v.s.stack->Count(), 1) << "the hen looked at, and only it";
  EXPECT_EQ(v.pen.field->Chickens.size(), 2u);
}

// The wall stands at z = -1, between the player at z = -5 and the flock. The 4 s run is well past
// the 2.5 s a catch takes, so a late sighting would show up too.
TEST(VisionCatch, an_obstacle_between_the_eye_and_the_chicken_hides_it) {
  VisionPen v(3);
  {
    engine::Engine::BuildScope scope(v.s.engine);
    GameObject& wall = v.s.engine.CreateObject("Wall");
    wall.transform().SetPosition(Vec3(0.0f, 0.0f, -1.0f));
    wall.AddComponent<engine::BoxCollider>().size = Vec3(12.0f, 3.0f, 0.2f);
  }
  v.s.Run(2);
  v.Look();
  v.s.RunSeconds(4.0);
  EXPECT_EQ(v.Found(), 0);
  EXPECT_EQ(v.s.stack->Count(), 0);
}

TEST(VisionCatch, the_players_own_body_and_carried_items_never_hide_a_chicken) {
  VisionPen v(3);
  {
    engine::Engine::BuildScope scope(v.s.engine);
    // A carried crate right in front of the eye, as wide as the wall above.
    GameObject& crate = v.s.engine.CreateObject("Crate", &v.s.stack->transform());
    crate.transform().localPosition = Vec3(0.0f, 0.0f, 0.6f);
    crate.AddComponent<engine::BoxCollider>().size = Vec3(12.0f, 3.0f, 0.2f);
  }
  v.s.Run(2);
  v.Look();
  v.s.RunSeconds(0.1);
  EXPECT_EQ(v.Found(), 1);
  v.s.RunSeconds(2.5);
  EXPECT_EQ(v.s.stack->Count(), 1) << "caught through the player's own load";
}

TEST(VisionCatch, a_full_stack_or_one_with_heavy_items_refuses_the_catch) {
  for (const bool heavy : {false, true}) {
    VisionPen v(3);
    (heavy ? v.s.stack->withHeavyItem : v.s.stack->isFull) = true;
    v.Look();
    v.s.RunSeconds(4.0);
    EXPECT_EQ(v.s.stack->Count(), 0) << (heavy ? "heavy" : "full");
    EXPECT_EQ(v.pen.field->Chickens.size(), 3u);
    EXPECT_TRUE(v.s.stack->IsMaxShown);
  }
}

TEST(VisionCatch, a_chicken_the_view_leaves_for_another_is_lost_and_its_bar_resets) {
  VisionPen v(3);
  v.Look();
  // 1.5 s is long enough for the bar to start, after about 1 s, and too short for it to fill at
  // about 2.5 s.
  v.s.RunSeconds(1.5);
  ASSERT_EQ(v.Found(), 1);
  int first = 0;
  while (!v.Chicken(first).isBeingFound) ++first;
  ASSERT_TRUE(v.Chicken(first).catching->started);
  v.Chicken(first).GetComponent<game::VisionTarget>()->visible = false;
  v.s.RunSeconds(0.1);
  EXPECT_FALSE(v.Chicken(first).isBeingFound) << "the view moved on to another chicken";
  EXPECT_FALSE(v.Chicken(first).catching->started);
  EXPECT_EQ(v.Found(), 1) << "the other one is found now";
}

TEST(VisionCatch, a_chicken_found_again_within_a_second_waits_its_full_second_for_the_bar) {
  // With a single chicken the view has no other to turn to, so hiding the target leaves nothing
  // found.
  VisionPen v(1);
  ChickenControl& chicken = v.Chicken(0);
  auto* target = chicken.GetComponent<game::VisionTarget>();
  v.Look();
  v.s.RunSeconds(0.5);
  ASSERT_TRUE(chicken.isBeingFound);
  target->visible = false;
  v.s.RunSeconds(0.3);
  ASSERT_FALSE(chicken.isBeingFound);
  target->visible = true;
  v.s.RunSeconds(0.5);  // 1.3 s after the first sighting, 0.5 s after the second
  EXPECT_FALSE(chicken.catching->started) << "the first sighting's bar was called off";
  v.s.RunSeconds(0.6);
  EXPECT_TRUE(chicken.catching->started);
}

}  // namespace
