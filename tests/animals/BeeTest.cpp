/*
 * Follows bees round their loop: from the field's swarm onto the player's or a helper's stack,
 * into the hatcher's queue and back to the swarm, with a young bee from each hatching that later
 * joins the swarm too. Numbers are checked both in the live objects and in the saved store, where
 * Saved gives -1 for a key never written. Scenes are stepped by hand, and several waits are chosen
 * to end just before and just after a deadline. A farm is run for a frame or two before bees are
 * taken from it.
 */
#include <gtest/gtest.h>

#include "BeeScene.h"
#include "base/SavedKeys.h"
#include "stations/Trash.h"

using beetest::BeeFarm;
using beetest::BeeScene;
using game::ResourcesType;

namespace {

// Stands the player in the hatcher for `seconds`: one stay event each physics step.
void StandInHatcher(BeeScene& s, BeeFarm& farm, double seconds) {
  // Adding 0.5 rounds to the nearest frame: 1.3 / 0.02 may come out just under 65, and a plain
  // cast would cut it to 64.
  const int frames = static_cast<int>(seconds / animaltest::kFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    farm.hatcher->OnTriggerStay(*s.playerBody);
    s.Run(1);
  }
}

// Copies the bee keys of one run's store into the next run's.
void CarrySaveOver(BeeScene& from, BeeScene& to, int index) {
  for (const auto& prefix : {game::saved::kBeeCount, game::saved::kLittleBeeCount, game::saved::kHatcherQueue}) {
    const std::string key = game::saved::Numbered(prefix, index);
    // A key the first run never wrote stays absent, so the next run sees it as unsaved and not as
    // 0.
    if (from.engine.store().HasKey(key)) to.engine.store().SetInt(key, from.engine.store().GetInt(key, 0));
  }
}

TEST(BeeField, two_fields_numbered_0_and_1_save_their_swarms_under_their_own_keys) {
  BeeScene s;
  BeeFarm first = s.MakeFarm(0, 3);
  BeeFarm second = s.MakeFarm(1, 5, 30.0f);
  s.Run(2);
  s.CatchBee(first);
  s.CatchBee(second);
  s.CatchBee(second);
  EXPECT_EQ(s.Saved("Beenum0"), 3) << "a bee in hand still counts in its swarm";
  EXPECT_EQ(s.Saved("Beenum1"), 5);
  // Sold off the stack, each leaves its own swarm's number.
  for (const auto& bee : s.stack->collectedResources) s.engine.Destroy(*bee);
  // Lets the destroyed bees leave their counts: 3 - 1 = 2 in the first field and 5 - 2 = 3 in the
  // second.
  s.Run(2);
  EXPECT_EQ(s.Saved("Beenum0"), 2);
  EXPECT_EQ(s.Saved("Beenum1"), 3);
}

TEST(BeeField, flowers_make_honey_one_jar_each_and_a_full_shelf_keeps_the_flowers) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 12);
  farm.honeyShelf->Capacity = 2;
  s.Run(1);
  for (int i = 0; i < 6; ++i) farm.field->FlowerFeed->firstInputs.emplace_back(&s.MakeItem(ResourcesType::Flower));
  // 2 s until production starts, then 0.03 x 12 = 0.36 jars a second.
  s.RunSeconds(2.0 + 2.9);
  // 2.9 s at 0.36 a second makes 1.04 jars, just past the first whole one.
  EXPECT_EQ(farm.honeyShelf->currentLoad, 1);
  s.RunSeconds(20.0);
  EXPECT_EQ(farm.honeyShelf->currentLoad, 2);
  // Six flowers less the two that became jars. The 22.9 s of production were enough for all six,
  // so the shelf set the limit.
  EXPECT_EQ(farm.field->FeedCount(), 4) << "no flower goes into a jar the shelf has no room for";
}

TEST(BeeField, a_bee_flies_inside_its_area_with_its_agent_off_and_flees_with_it_on) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 4);
  s.RunSeconds(12.0);
  auto& bee = *farm.field->Bees.front();
  auto* control = bee.GetComponent<game::BeeControl>();
  auto* agent = bee.GetComponent<engine::NavMeshAgent>();
  ASSERT_TRUE(control->isReady);
  EXPECT_FALSE(agent->enabled());
  const engine::Vec3 at = bee.transform().Position();
  // The flight box is 6 wide and centred on the field at x = 0, so its sides lie 3 away.
  EXPECT_LE(std::abs(at.x), 3.0f);
  EXPECT_LE(std::abs(at.z), 3.0f);
  control->StartCrazy();
  EXPECT_TRUE(agent->enabled());
  control->StopCrazy();
  EXPECT_FALSE(agent->enabled());
}

TEST(BeeField, the_last_bee_is_uncatchable_and_brings_an_unsaved_young_bee_ten_seconds_later) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 2);
  s.Run(2);
  s.CatchBee(farm);
  EXPECT_TRUE(farm.field->isAllUncatchable);
  EXPECT_FALSE(farm.field->isAvailable()) << "helpers leave a swarm of one alone";
  s.RunSeconds(9.9);
  EXPECT_EQ(farm.young->YoungCount(), 0);
  s.RunSeconds(0.2);
  EXPECT_EQ(farm.young->YoungCount(), 1);
  EXPECT_EQ(s.Saved("littleBeenum0"), -1) << "the free young bee is not saved";
}

TEST(BeeHatcher, six_bees_fill_it_and_the_first_hatches_after_eight_seconds_leaving_five_of_six) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 8);
  s.Run(2);
  for (int i = 0; i < 7; ++i) s.CatchBee(farm);
  ASSERT_EQ(farm.field->SwarmSize(), 1);
  // The first bee goes in at once and the sixth after about 1.0 s, so 1.3 s also covers the moment
  // at 1.2 s when a seventh would go in.
  StandInHatcher(s, farm, 1.3);  // one bee each 0.2 s pause
  EXPECT_EQ(static_cast<int>(farm.hatcher->QueuingBees.size()), 6);
  EXPECT_TRUE(farm.hatcher->isFull);
  EXPECT_EQ(farm.label->text, "6/6");
  EXPECT_EQ(s.stack->Count(), 1) << "a full hatcher takes no seventh bee";
  EXPECT_EQ(s.Saved("beehatcherqueue0"), 6);

  // Brings the time since the first bee went in to 7.9 s, and the next run brings it to 8.1 s, on
  // either side of the hatching.
  s.RunSeconds(8.0 - 1.3 - 0.1);
  EXPECT_EQ(farm.label->text, "6/6");
  s.RunSeconds(0.2);
  EXPECT_EQ(farm.label->text, "5/6");
  EXPECT_EQ(farm.young->YoungCount(), 1);
  EXPECT_EQ(farm.propolis->currentLoad, 1);
  EXPECT_EQ(farm.field->SwarmSize(), 2) << "the hatched bee counts in its swarm as it sets off home";
  // The saved swarm number leaves out queued bees, which have their own key: 3 here and 5 in the
  // queue make up the original 8.
  EXPECT_EQ(s.Saved("Beenum0"), 3) << "and so does the seventh bee, still in hand";
  EXPECT_EQ(s.Saved("beehatcherqueue0"), 5);
  // The next bee moved up onto the hatching point.
  s.RunSeconds(1.0);
  const engine::Vec3 head = farm.hatcher->QueuingBees.front()->transform().localPosition;
  EXPECT_NEAR(glm::length(head - farm.hatcher->WaitingPlace(0)), 0.0f, 1e-4f);
  EXPECT_FALSE(farm.hatcher->QueuingBees.front()->ActiveSelf()) << "a hatching bee is hidden";
}

TEST(BeeHatcher, a_full_propolis_holder_skips_the_propolis_of_that_hatching) {
  BeeScene s;
  // The holder has room for one propolis. Two of the four bees stay in the field, so no extra
  // young bee for a lone last bee adds to the count.
  BeeFarm farm = s.MakeFarm(0, 4, 0.0f, 1);
  s.Run(2);
  s.CatchBee(farm);
  s.CatchBee(farm);
  StandInHatcher(s, farm, 0.5);
  s.RunSeconds(8.0);
  EXPECT_EQ(farm.propolis->currentLoad, 1);
  // The second bee's eight seconds start when the first has hatched, so it hatches at about 16 s,
  // within this run.
  s.RunSeconds(8.0);
  EXPECT_EQ(farm.propolis->currentLoad, 1);
  EXPECT_EQ(farm.hatcher->propolisCheck, 0) << "the count starts over when the holder was full";
  EXPECT_EQ(farm.young->YoungCount(), 2);
}

TEST(BeeHatcher, a_helper_hands_over_only_a_bee_it_carries) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 4);
  s.Run(2);
  engine::GameObject* helper = nullptr;
  game::CollectedResources* load = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    helper = &s.engine.CreateObject("Helper");
    load = &s.engine.CreateObject("Load", &helper->transform()).AddComponent<game::CollectedResources>();
    load->capacity = 5;
  }
  s.Run(1);
  EXPECT_FALSE(farm.hatcher->DropFromHelper(*helper)) << "an empty helper";
  load->AddResouces(s.MakeItem(ResourcesType::Egg), false);
  EXPECT_FALSE(farm.hatcher->DropFromHelper(*helper)) << "a helper holding an egg";
  EXPECT_EQ(load->Count(), 1);
  farm.field->Bees.back()->GetComponent<game::BeeControl>()->BeingCaughtByHelper(*helper);
  EXPECT_EQ(farm.field->SwarmSize(), 3);
  EXPECT_TRUE(farm.hatcher->DropFromHelper(*helper));
  // The load held the egg and the bee; the bee goes and the egg stays.
  EXPECT_EQ(load->Count(), 1);
  EXPECT_EQ(static_cast<int>(farm.hatcher->QueuingBees.size()), 1);
}

TEST(BeeHatcher, queued_bees_swarms_and_grown_young_bees_are_counted_again_after_a_restart) {
  BeeScene first;
  BeeFarm farm = first.MakeFarm(0, 6);
  first.Run(2);
  for (int i = 0; i < 3; ++i) first.CatchBee(farm);
  StandInHatcher(first, farm, 0.7);
  ASSERT_EQ(static_cast<int>(farm.hatcher->QueuingBees.size()), 3);

  BeeScene second;
  // Must come before the farm is built and run, so that the saved 3 bees are used in place of the
  // startup number of 6.
  CarrySaveOver(first, second, 0);
  BeeFarm again = second.MakeFarm(0, 6);
  second.Run(2);
  EXPECT_EQ(again.field->SwarmSize(), 3);
  EXPECT_EQ(static_cast<int>(again.hatcher->QueuingBees.size()), 3);
  EXPECT_EQ(again.label->text, "3/6");
  second.RunSeconds(8.0);
  EXPECT_EQ(again.field->SwarmSize(), 4) << "a restored bee hatches and flies home";
  EXPECT_EQ(again.young->YoungCount(), 1);
  // Young bees grow after 80 to 89 s; the count is written when one grows.
  second.RunSeconds(90.0);
  EXPECT_EQ(second.Saved("littleBeenum0"), again.young->YoungCount());
  // Three from the save, three hatched and at least one grown: the first young bee came at about 8
  // s and is grown by 97 s, while about 98 s have passed.
  EXPECT_GE(again.field->SwarmSize(), 7);
}

// Every bee of a farm, wherever it is: in the swarm, carried, queued at the hatcher, young.
int BeesOnTheFarm(BeeScene& s, BeeFarm& farm) {
  int carried = 0;
  for (const auto& item : s.stack->collectedResources) carried += item ? 1 : 0;
  return farm.field->SwarmSize() + carried + static_cast<int>(farm.hatcher->QueuingBees.size()) + farm.young->YoungCount();
}

TEST(BeeField, bees_dropped_into_the_trash_fly_back_into_their_field_and_are_saved_there) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 6);
  engine::GameObject* can = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    can = &s.engine.CreateObject("Trash");
    can->AddComponent<game::Trash>();
  }
  s.Run(2);
  for (int i = 0; i < 5; ++i) s.CatchBee(farm);
  ASSERT_EQ(farm.field->SwarmSize(), 1);
  ASSERT_EQ(BeesOnTheFarm(s, farm), 6);

  // The cap of 50 ends the loop if the stack never empties; the check after it then fails.
  for (int i = 0; i < 50 && s.stack->HasItems(); ++i) {
    can->GetComponent<game::Trash>()->PlayerStays(*s.playerObject);
    s.Run(1);
  }
  EXPECT_FALSE(s.stack->HasItems());
  EXPECT_EQ(farm.field->SwarmSize(), 6) << "each bee counts in its swarm again as it sets off home";
  EXPECT_EQ(s.Saved("Beenum0"), 6);
  s.RunSeconds(6.0);
  EXPECT_EQ(BeesOnTheFarm(s, farm), 6) << "none was thrown away";
  for (const auto& bee : farm.field->Bees) {
    ASSERT_TRUE(bee);
    // A bee counts in the swarm before it has arrived, so its parent is what shows that it is
    // home.
    EXPECT_EQ(&bee->transform().Parent()->gameObject(), &farm.field->gameObject()) << "home, in its own field";
    EXPECT_FALSE(bee->GetComponent<game::BeeControl>()->isBeingCaught);
  }
}

TEST(LittleBeeField, a_young_bee_stands_up_scurries_from_the_player_and_grows_into_a_bee_of_its_swarm) {
  BeeScene s;
  BeeFarm farm = s.MakeFarm(0, 3);
  s.Run(2);
  engine::GameObject* young = farm.young->AddWalkingYoung();
  ASSERT_NE(young, nullptr);
  auto* control = young->GetComponent<game::YoungAnimal>();
  EXPECT_FALSE(control->isReady) << "it stands up first";
  EXPECT_EQ(s.Saved("littleBeenum0"), -1) << "young bees are saved when one grows up, not as they come";
  // Switched off and on while standing up, it stands up anew.
  young->SetActive(false);
  s.RunSeconds(0.2);
  young->SetActive(true);
  s.RunSeconds(0.6);
  EXPECT_TRUE(control->isReady);
  control->PlayerEntered(*s.playerObject);
  EXPECT_TRUE(control->IsCrazy);
  s.RunSeconds(10.1);
  EXPECT_FALSE(control->IsCrazy) << "it scurries for 10 s";
  // Grown 80 to 89 s after it came in.
  s.RunSeconds(80.0);
  // About 90.9 s have passed since it came in, more than the longest growth time of 89 s.
  EXPECT_EQ(farm.young->YoungCount(), 0);
  EXPECT_EQ(farm.field->SwarmSize(), 4) << "the grown bee counts in its swarm as it flies home";
  EXPECT_EQ(s.Saved("littleBeenum0"), 0);
  EXPECT_EQ(s.Saved("Beenum0"), 4);
}

}  // namespace
