/*
 * Covers the pig and cow fields: how large a herd starts, how it is saved, what it produces and
 * what happens at its smallest and largest size. HerdScene builds the fields, and the first frame
 * spawns the animals from the saved count or from the default. Catching and adding animals then
 * writes the new count under a key made of scene, field and animal name. The tests mostly compare
 * the live herd with that saved number. Cows on birth places belong to the saved number though
 * they are away from the field.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "HerdScene.h"
#include "base/SavedKeys.h"

using animaltest::Herd;
using animaltest::HerdScene;
using engine::GameObject;
using game::HerdAnimal;
using game::HerdKind;

namespace {

TEST(HerdField, a_field_with_nothing_saved_starts_with_its_kinds_herd) {
  struct Case {
    HerdKind kind;
    int startup;
    int expected;
  };
  // A startup of -1 leaves the default for the kind, 4 pigs or 10 cows; another number replaces
  // it.
  for (const Case c : {Case{HerdKind::Pig, -1, 4}, Case{HerdKind::Cow, -1, 10}, Case{HerdKind::Pig, 6, 6}}) {
    HerdScene s;
    Herd herd = s.MakeHerd(c.kind, c.startup);
    s.Run(1);
    EXPECT_EQ(herd.field->HerdSize(), c.expected);
    for (const auto& animal : herd.field->Animals) {
      EXPECT_EQ(&animal->transform().Parent()->gameObject(), &herd.field->gameObject());
      EXPECT_LE(glm::length(animal->transform().localPosition), 2.0001f) << "scattered within 2 m";
    }
  }
}

TEST(HerdField, herd_sizes_are_saved_by_scene_and_field_so_fields_never_overwrite_each_other) {
  HerdScene s;
  Herd pigs = s.MakeHerd(HerdKind::Pig, 3, "PigField");
  Herd otherPigs = s.MakeHerd(HerdKind::Pig, 5, "SecondPigField");
  s.RunSeconds(3.1);
  s.Catch(*pigs.field->Animals[0]);
  EXPECT_EQ(pigs.field->CountKey(), "/PigField/pignum");
  EXPECT_EQ(s.Saved("/PigField/pignum"), 2);
  // Saved returns -1 for a key nobody has written, so starting up a herd does not store its count;
  // a change to the herd does.
  EXPECT_EQ(s.Saved("/SecondPigField/pignum"), -1) << "untouched";
  EXPECT_EQ(s.Saved("pignum"), -1) << "the one shared key is gone";
  EXPECT_EQ(otherPigs.field->HerdSize(), 5);
  // Two farms' fields of the same name differ by the scene.
  EXPECT_NE(game::saved::FieldKey("Level2", "CowField", "cownum"), game::saved::FieldKey("Level3", "CowField", "cownum"));
}

TEST(HerdField, a_saved_herd_comes_back_and_the_cows_lying_on_birth_places_with_it) {
  HerdScene s;
  // Stored before the first frame, in which the field reads it.
  s.engine.store().SetInt("/Field/cownum", 3);
  Herd cows = s.MakeHerd(HerdKind::Cow);
  game::BirthPlaceReceiver& places = s.MakeBirthPlaces(cows, 2);
  s.RunSeconds(3.1);
  ASSERT_EQ(cows.field->HerdSize(), 3);
  s.Catch(*cows.field->Animals[0]);
  EXPECT_EQ(s.Saved("/Field/cownum"), 2) << "a carried cow is not in the herd";
  EXPECT_TRUE(places.CheckResources(*s.playerObject));
  s.RunSeconds(1.0);
  // The saved number is the herd in the field plus the cows away: 2 + 1 = 3.
  EXPECT_EQ(s.Saved("/Field/cownum"), 3) << "lying on a birth place, it counts again";
  EXPECT_EQ(cows.field->awayCount, 1);
}

TEST(HerdField, pigs_rest_asleep_in_two_poses_or_idle_in_their_shares) {
  std::map<std::string, int> counts;
  constexpr int kDraws = 20000;
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Engine e;
    e.random().Seed(static_cast<std::uint32_t>(seed));
    // Twenty seeds with 1000 draws each give 20000. At a share of 0.3 the standard deviation is
    // about 0.003, so the tolerance of 0.02 is wide enough for chance.
    for (int i = 0; i < kDraws / 20; ++i) ++counts[HerdAnimal::PigRestPose(e.random().Value()).state];
  }
  EXPECT_NEAR(counts["Sleep_1"] / double(kDraws), 0.3, 0.02);
  EXPECT_NEAR(counts["Sleep_2"] / double(kDraws), 0.3, 0.02);
  EXPECT_NEAR(counts["Idle"] / double(kDraws), 0.4, 0.02);
  // The draw picks the pose by ranges: 0.1 falls into a sleeping share, while 0.9 lies in the idle
  // one.
  EXPECT_FLOAT_EQ(HerdAnimal::PigRestPose(0.1f).fade, 1.0f) << "sleep fades in over a second";
  EXPECT_FLOAT_EQ(HerdAnimal::PigRestPose(0.9f).fade, 0.1f);
}

TEST(HerdField, fed_pigs_put_piglet_items_on_the_shelf_one_feed_each) {
  HerdScene s;
  Herd pigs = s.MakeHerd(HerdKind::Pig, 12);
  s.Run(1);
  for (int i = 0; i < 10; ++i) pigs.feed->firstInputs.emplace_back(&s.MakeItem(game::ResourcesType::PigFood));
  // 2 s before production starts, then 0.03 per pig per second: one item every 2.78 s.
  s.RunSeconds(2.0 + 3 * 2.78 + 0.1);
  // Twelve pigs make 0.36 items a second. Three items need 8.34 s after the 2 s start, and the
  // fourth would need 2.78 s more. One feed item goes into each, so 10 - 3 = 7 stay.
  EXPECT_EQ(pigs.shelf->currentLoad, 3);
  EXPECT_EQ(pigs.field->FeedCount(), 7);
}

TEST(HerdField, the_last_animal_is_uncatchable_and_a_cow_field_gets_one_free_calf_per_shortage) {
  HerdScene s;
  Herd cows = s.MakeHerd(HerdKind::Cow, 2);
  s.RunSeconds(3.1);
  // Both references are taken before any catch, since the first catch shifts the positions in
  // Animals.
  GameObject& first = *cows.field->Animals[0];
  GameObject& last = *cows.field->Animals[1];
  s.Catch(first);
  EXPECT_TRUE(HerdScene::Animal(last).isUncatchable);
  s.Catch(last);
  EXPECT_FALSE(HerdScene::Animal(last).isBeingCaught) << "the last cow stays";
  // A second shortage event during the same wait asks for no second calf.
  cows.field->AnimalBeingCaught(first);
  // The calf is due 10 s after the shortage: none at 9.9 s, one at 10.1 s.
  s.RunSeconds(9.9);
  EXPECT_EQ(cows.young->YoungCount(), 0);
  s.RunSeconds(0.2);
  EXPECT_EQ(cows.young->YoungCount(), 1);
  // More than another full wait, so a calf asked for by the second event would have appeared by
  // now.
  s.RunSeconds(12.0);
  EXPECT_EQ(cows.young->YoungCount(), 1) << "one calf per shortage";
}

TEST(HerdField, at_the_cap_the_oldest_animal_makes_room) {
  HerdScene s;
  Herd cows = s.MakeHerd(HerdKind::Cow, 30);
  s.Run(1);
  const engine::Handle<GameObject> oldest = cows.field->Animals.front();
  GameObject& newcomer = s.engine.Instantiate(*s.cowTemplate, &cows.field->transform());
  cows.field->AddAnimal(newcomer);
  // The removed cow is destroyed by the end of this frame, and only then does its handle read
  // false.
  s.Run(1);
  EXPECT_EQ(cows.field->HerdSize(), 30);
  EXPECT_FALSE(oldest) << "the oldest cow is gone";
  EXPECT_EQ(cows.field->Animals.back().Get(), &newcomer);
  EXPECT_EQ(s.Saved("/Field/cownum"), 30);
}

TEST(HerdField, the_herds_of_two_farms_with_fields_of_one_name_are_saved_apart) {
  HerdScene s;
  // Declared outside the builder, which assigns it again on each load, so that it refers to the
  // field of the scene now running.
  Herd cows;
  // Each farm's scene builds the player and a cow field named alike.
  const engine::SceneBuilder farm = [&](engine::Engine&) -> std::optional<std::string> {
    s.AddPlayer(20);
    s.playerBody = &s.playerObject->AddComponent<engine::CapsuleCollider>();
    cows = s.MakeHerd(HerdKind::Cow, -1, "CowPen");
    return std::nullopt;
  };
  s.engine.scenes().SetBuildList({{"Level2", farm}, {"Level3", farm}});
  struct Visit {
    int scene;
    int herdOnArrival;
    int caught;
  };
  // Farm 2 loses two cows, farm 3 one; back on farm 2 its own herd of eight returns.
  for (const Visit v : {Visit{0, 10, 2}, Visit{1, 10, 1}, Visit{0, 8, 0}}) {
    // Loading runs the farm builder, which also replaces the player and its body; pointers from
    // the scene before must not be used after this.
    ASSERT_TRUE(s.engine.scenes().LoadSceneImmediately(v.scene));
    s.RunSeconds(3.1);
    EXPECT_EQ(cows.field->HerdSize(), v.herdOnArrival) << "scene " << v.scene;
    // Index 0 is a new cow each time because the caught one leaves the list: 10 - 2 = 8 on the
    // first farm and 10 - 1 = 9 on the second.
    for (int i = 0; i < v.caught; ++i) s.Catch(*cows.field->Animals[0]);
  }
  EXPECT_EQ(s.Saved("Level2/CowPen/cownum"), 8);
  EXPECT_EQ(s.Saved("Level3/CowPen/cownum"), 9);
}

}  // namespace
