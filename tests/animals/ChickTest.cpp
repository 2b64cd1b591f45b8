/*
 * Follows a chick from the request to hatch, through growing up, to its place as a chicken in the
 * pen. MakeNursery wires a ChickField to a pen, a bubble and two path points, and the tests call
 * BornChick and advance the clock. The timings build on each other: 3 s to hatch, 45 s to grow,
 * then a walk that must end before the new chicken can become ready. Presentation mode is tested
 * apart, as its chicks stay outside this chain.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/ChickControl.h"
#include "animals/ChickField.h"

using animaltest::AnimalScene;
using animaltest::Pen;
using engine::GameObject;
using engine::Vec3;
using game::ChickControl;
using game::ChickField;

namespace {

// Plain pointers into the scene's engine, which owns the objects, so a Nursery must not outlive
// its AnimalScene.
struct Nursery {
  ChickField* field = nullptr;
  GameObject* bubble = nullptr;
  GameObject* pointA = nullptr;
  GameObject* pointB = nullptr;
  Pen pen;
};

// The pen is made first because the field needs its chickenField as the place grown chicks go to.
Nursery MakeNursery(AnimalScene& s, int chickensInPen = 3) {
  Nursery n;
  n.pen = s.MakePen(chickensInPen);
  engine::Engine::BuildScope scope(s.engine);
  GameObject& chick = s.engine.CreateTemplate("Chick");
  chick.AddComponent<ChickControl>();
  GameObject& o = s.engine.CreateObject("ChickField");
  o.transform().localPosition = Vec3(-10.0f, 0.0f, 0.0f);
  n.field = &o.AddComponent<ChickField>();
  n.field->ChickObj = &chick;
  n.field->ChickenObj = s.chickenTemplate;
  n.field->chickenField = n.pen.field;
  n.bubble = &s.engine.CreateObject("Bubble", &o.transform());
  n.field->bubble = n.bubble;
  n.pointA = &s.engine.CreateObject("PointA");
  n.pointA->transform().localPosition = Vec3(-5.0f, 0.0f, 0.0f);
  n.pointB = &s.engine.CreateObject("PointB");
  n.pointB->transform().localPosition = Vec3(0.0f, 0.0f, 2.0f);
  n.field->transformA = n.pointA;
  n.field->transformB = n.pointB;
  return n;
}

TEST(ChickField, queued_chicks_hatch_three_seconds_apart_and_the_bubble_returns_after_the_last) {
  AnimalScene s;
  Nursery n = MakeNursery(s);
  s.Run(1);
  for (int i = 0; i < 3; ++i) {
    n.field->BornChick();
    EXPECT_FALSE(n.bubble->ActiveSelf());
    s.RunSeconds(0.1);
  }
  EXPECT_EQ(n.field->pendingChicks, 3);
  const int expected[] = {1, 2, 3};
  for (int hatched : expected) {
    // The three requests above took 0.3 s, so these checks fall at 3.3, 6.3 and 9.3 s, each 0.3 s
    // after a hatching is due at 3, 6 and 9 s.
    s.RunSeconds(3.0);
    EXPECT_EQ(n.field->Chicks.size(), static_cast<std::size_t>(hatched));
    EXPECT_EQ(n.bubble->ActiveSelf(), hatched == 3) << hatched;
  }
  // Two more hatching periods pass to show that the queue is empty.
  s.RunSeconds(6.0);
  EXPECT_EQ(n.field->Chicks.size(), 3u);
}

TEST(ChickField, grown_chick_becomes_a_chicken_that_walks_into_the_pen) {
  AnimalScene s;
  Nursery n = MakeNursery(s, 3);
  s.Run(1);
  n.field->BornChick();
  s.RunSeconds(3.0);
  ASSERT_EQ(n.field->Chicks.size(), 1u);
  // A handle turns false once its object is destroyed, which lets the test ask about the chick
  // after it has grown up.
  engine::Handle<GameObject> chick = n.field->Chicks.front();
  s.RunSeconds(5.0);
  EXPECT_TRUE(AnimalScene::Control(*n.pen.field->Chickens.front()).isReady);
  ChickControl& control = *chick->GetComponent<ChickControl>();
  EXPECT_TRUE(control.isReady) << "walking 2 to 4 s after hatching";
  control.PlayerEntered(*s.playerObject);
  EXPECT_TRUE(control.IsCrazy) << "a panicking chick still grows on time";

  // Together with the 5 s already run this reaches 44.9 s after hatching; the next 0.2 s crosses
  // the 45 s mark.
  s.RunSeconds(45.0 - 5.0 - 0.1);
  ASSERT_TRUE(chick);
  s.RunSeconds(0.2);
  EXPECT_FALSE(chick);
  EXPECT_TRUE(n.field->Chicks.empty());
  ASSERT_EQ(n.pen.field->Chickens.size(), 4u);
  EXPECT_EQ(s.engine.store().GetInt("chickennum"), 4);
  GameObject& chicken = *n.pen.field->Chickens.back();
  game::ChickenControl& grown = AnimalScene::Control(chicken);
  EXPECT_FALSE(grown.isReady) << "ignores the player during the walk";

  // Long enough for the walk to end at pointB, (0, 0, 2). The readiness wait of up to 3 s is
  // covered by the later 3.1 s.
  s.RunSeconds(3.0 + 2.0 + 0.1);
  EXPECT_NEAR(glm::length(chicken.transform().Position() - Vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
  EXPECT_EQ(&chicken.transform().Parent()->gameObject(), &n.pen.field->gameObject());
  s.RunSeconds(3.1);
  EXPECT_TRUE(grown.isReady);
}

TEST(ChickField, presentation_mode_spawns_free_chicks_that_never_grow) {
  AnimalScene s;
  Nursery n = MakeNursery(s);
  n.field->isCreative = true;
  s.Run(1);
  const std::size_t before = s.engine.FindComponents<ChickControl>().size();
  n.field->BornChick();
  // Comparing before and after cancels out whatever chicks the search already found.
  const std::size_t spawned = s.engine.FindComponents<ChickControl>().size() - before;
  EXPECT_GE(spawned, 1u);
  EXPECT_LE(spawned, 5u);
  EXPECT_TRUE(n.field->Chicks.empty());
  EXPECT_EQ(n.field->pendingChicks, 0);
  // Longer than the 45 s a normal chick needs to grow.
  s.RunSeconds(50.0);
  EXPECT_EQ(s.engine.FindComponents<ChickControl>().size(), before + spawned);
  EXPECT_EQ(n.pen.field->Chickens.size(), 3u);
}

}  // namespace
