/*
 * Checks how a birth place receiver takes cows from a carrier's stack, refuses other things, and
 * later sends out a calf and the cow. Each test builds a HerdScene and a herd through CowsCarried,
 * then attaches the holders to that herd with MakeBirthPlaces. A frame is run before the label is
 * read. Receiver, herd and saved counts are compared because a cow moves between them.
 */
#include <gtest/gtest.h>

#include "HerdScene.h"

using animaltest::Herd;
using animaltest::HerdScene;
using engine::GameObject;
using game::HerdKind;
using game::ResourcesType;

namespace {

// A cow herd of `herdSize` whose cows are ready, and `carried` of them on the player's stack.
Herd CowsCarried(HerdScene& s, int herdSize, int carried) {
  Herd cows = s.MakeHerd(HerdKind::Cow, herdSize);
  s.RunSeconds(3.1);
  // A caught cow leaves Animals, so front() is a different cow on each pass. Keep carried below
  // herdSize, since the last cow of a herd cannot be caught.
  for (int i = 0; i < carried; ++i) s.Catch(*cows.field->Animals.front());
  return cows;
}

TEST(BirthPlaceReceiver, six_holders_take_six_cows_a_fifth_of_a_second_apart_and_then_refuse) {
  HerdScene s;
  Herd cows = CowsCarried(s, 10, 7);
  s.Carry({ResourcesType::Egg});
  game::BirthPlaceReceiver& places = s.MakeBirthPlaces(cows, 6);
  s.Run(1);
  EXPECT_EQ(places.TextCurrent->text, "0/6");
  int taken = 0;
  for (int frame = 0; frame < 100; ++frame) {
    // At 0.02 s a frame, 100 frames are 2 s, about twice what six takes 0.2 s apart need, so the
    // count stops at six for lack of holders and not of time.
    if (!places.isFull && !places.inDelay && places.CheckResources(*s.playerObject)) ++taken;
    s.Run(1);
  }
  EXPECT_EQ(taken, 6);
  EXPECT_EQ(places.TextCurrent->text, "6/6");
  EXPECT_TRUE(places.isFull);
  EXPECT_FALSE(places.CheckResources(*s.playerObject)) << "no holder free";
  // Seven cows and an egg less six cows leave two. The egg was added last, so the receiver had to
  // reach past it to find the cows.
  ASSERT_EQ(s.stack->Count(), 2) << "one cow and the egg stay";
  EXPECT_EQ(s.stack->collectedResources.back()->GetComponent<game::ResourcesItem>()->resourcesType, ResourcesType::Egg);
}

TEST(BirthPlaceReceiver, the_label_counts_the_real_holders) {
  HerdScene s;
  Herd cows = CowsCarried(s, 4, 0);
  game::BirthPlaceReceiver& places = s.MakeBirthPlaces(cows, 3);
  s.Run(1);
  EXPECT_EQ(places.TextCurrent->text, "0/3");
  game::BirthPlaceReceiver& none = s.MakeBirthPlaces(cows, 0);
  s.Run(1);
  EXPECT_TRUE(none.isFull) << "no holders: nothing to take a cow";
}

TEST(BirthPlaceReceiver, a_helper_with_no_cow_or_a_non_cow_is_refused) {
  HerdScene s;
  Herd cows = CowsCarried(s, 4, 0);
  game::BirthPlaceReceiver& places = s.MakeBirthPlaces(cows, 2);
  engine::GameObject* helper = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    helper = &s.engine.CreateObject("Helper");
    auto& stackObject = s.engine.CreateObject("HelperStack", &helper->transform());
    stackObject.AddComponent<game::CollectedResources>();
  }
  s.Run(1);
  EXPECT_FALSE(places.DropFromHelper(*helper)) << "an empty stack";
  helper->GetComponentInChildren<game::CollectedResources>()->AddResouces(s.MakeItem(ResourcesType::Milk), false);
  EXPECT_FALSE(places.DropFromHelper(*helper)) << "milk is no cow";
  GameObject& pig = s.engine.Instantiate(*s.pigTemplate);
  EXPECT_FALSE(places.CheckFreePlace(pig, false)) << "a pig is no cow";
  EXPECT_EQ(places.currentUsage, 0);
}

TEST(BirthPlaceReceiver, a_cow_gives_birth_to_a_calf_that_counts_at_once_and_walks_home) {
  HerdScene s;
  Herd cows = CowsCarried(s, 4, 1);
  game::BirthPlaceReceiver& places = s.MakeBirthPlaces(cows, 1);
  s.Run(1);
  ASSERT_TRUE(places.CheckResources(*s.playerObject));
  // HerdSize leaves out the cow on the holder: 4 - 1 = 3.
  EXPECT_EQ(cows.field->HerdSize(), 3);
  s.RunSeconds(20.0 + 5.0);
  EXPECT_EQ(cows.young->YoungCount(), 1) << "the calf counts while it walks out";
  EXPECT_EQ(s.Saved("/FieldYoung/littlecownum"), 1);
  s.RunSeconds(4.0);
  EXPECT_EQ(cows.field->HerdSize(), 4) << "the cow has set off home";
  // The cow passes from the away count back into the herd, 3 + 1 becoming 4 + 0, so the saved 4
  // counts her once.
  EXPECT_EQ(cows.field->awayCount, 0);
  EXPECT_EQ(s.Saved("/Field/cownum"), 4);
  EXPECT_FALSE(places.isFull);
  EXPECT_EQ(places.TextCurrent->text, "0/1");
}

}  // namespace
