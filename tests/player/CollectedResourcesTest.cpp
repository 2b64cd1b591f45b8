/*
 * Checks the carried stack: which items it accepts, where they land, how it closes up when one is
 * taken, and how it drops everything. Items enter through AddResouces or by touching the player,
 * fly to their place over several frames and then stay as children of the stack. Stations edit
 * collectedResources directly, so the full flags and the positions are correct again only after
 * the follow-up calls made here. The later tests record sounds and haptics to tell the player's
 * stack from a worker's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/AudioService.h"
#include "engine/present/AudioSource.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/RecordingAudioBackend.h"
#include "frame/SoundManager.h"
#include "player/PlayerScene.h"

using engine::GameObject;
using engine::Vec3;
using playertest::PlayerScene;

namespace {

// What a station does when it takes one item out of a carrier's stack.
engine::GameObject& StationTakes(PlayerScene& s, std::size_t index, engine::Transform& station) {
  // Fetched before the erase, because afterwards the same index names the next item or nothing at
  // all.
  GameObject& item = *s.stack->collectedResources[index];
  s.stack->collectedResources.erase(s.stack->collectedResources.begin() + static_cast<long>(index));
  item.transform().SetParent(&station);
  // Clears isFull but leaves withLightItem and the heavy flags alone. That leftover is what the
  // test of an emptied stack depends on.
  s.stack->isFull = false;
  // Comes after the erase, so the remaining items are placed by their new indexes.
  s.stack->RepositionResource();
  return item;
}

// Adds the items without running a frame, so with normal stacking they are still in flight on
// return. The pointers come back in pickup order, which is also their order in the stack.
std::vector<GameObject*> Collect(PlayerScene& s, int count, bool heavy) {
  std::vector<GameObject*> out;
  for (int i = 0; i < count; ++i) {
    GameObject& item = s.MakeItem(heavy, Vec3(3.0f, 0.0f, 2.0f));
    s.stack->AddResouces(item, heavy);
    out.push_back(&item);
  }
  return out;
}

TEST(CarriedStack, fifth_light_item_fills_it_and_a_station_taking_one_clears_full) {
  PlayerScene s;
  Collect(s, 4, false);
  EXPECT_FALSE(s.stack->isFull);
  Collect(s, 1, false);
  EXPECT_TRUE(s.stack->isFull);
  EXPECT_TRUE(s.stack->withLightItem);

  auto& sixth = s.MakeItem(false);
  // A refused touch leaves the item where it is and also brings up the full indicator.
  s.Touch(sixth);
  EXPECT_FALSE(s.ItemOf(sixth).isCollected);
  EXPECT_TRUE(s.stack->IsMaxShown);

  auto& station = s.engine.CreateObject("Station");
  // Index 4 is the top item, so nothing has to slide down and the test is about the flag alone.
  StationTakes(s, 4, station.transform());
  EXPECT_FALSE(s.stack->isFull);
  s.Touch(sixth);
  EXPECT_TRUE(s.ItemOf(sixth).isCollected);
}

TEST(CarriedStack, one_heavy_item_fills_it_and_refuses_every_light_item) {
  PlayerScene s;
  Collect(s, 1, true);
  EXPECT_TRUE(s.stack->isFullWithHeavy);
  EXPECT_TRUE(s.stack->withHeavyItem);
  // Heavy and light items have separate full flags. The light item below is therefore refused
  // although isFull is false.
  EXPECT_FALSE(s.stack->isFull);
  auto& light = s.MakeItem(false);
  s.Touch(light);
  EXPECT_FALSE(s.ItemOf(light).isCollected);
}

TEST(CarriedStack, emptied_without_a_capacity_check_still_refuses_the_other_kind) {
  PlayerScene s;
  Collect(s, 1, false);
  auto& station = s.engine.CreateObject("Station");
  StationTakes(s, 0, station.transform());
  ASSERT_FALSE(s.stack->HasItems());
  // The station took the last item, but the kind flag still says light, and that is enough to
  // refuse a heavy item until the capacity check runs.
  EXPECT_TRUE(s.stack->withLightItem);
  auto& heavy = s.MakeItem(true);
  s.Touch(heavy);
  EXPECT_FALSE(s.ItemOf(heavy).isCollected);

  s.stack->CheckCapacityAfterReduce();
  EXPECT_FALSE(s.stack->withLightItem);
  s.Touch(heavy);
  EXPECT_TRUE(s.ItemOf(heavy).isCollected);
}

// One row of the table: what is stacked, how much stays, and the two flags expected after the
// check.
struct ReduceCase {
  const char* name;
  bool heavy;
  int keep;  // items left after the station took one
  bool fullAfter;
  bool kindFlagAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const ReduceCase& c, std::ostream* os) { *os << c.name; }

class CapacityAfterReduce : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(CapacityAfterReduce, clears_the_full_flag_and_the_kind_only_when_empty) {
  const ReduceCase& c = GetParam();
  PlayerScene s;
  // Sized so that the stack is exactly full before one item goes. With keep 2, the capacity is 3,
  // three items are added and two remain. Setting both capacities lets light and heavy rows share
  // the code.
  s.stack->capacity = c.keep + 1;
  s.stack->heavyCapacity = c.keep + 1;
  Collect(s, c.keep + 1, c.heavy);
  s.stack->collectedResources.pop_back();  // a build spot takes the top item
  s.stack->CheckCapacityAfterReduce();
  // Each kind has its own pair of flags, so the row's kind picks which one to read.
  EXPECT_EQ(c.heavy ? s.stack->isFullWithHeavy : s.stack->isFull, c.fullAfter);
  EXPECT_EQ(c.heavy ? s.stack->withHeavyItem : s.stack->withLightItem, c.kindFlagAfter);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CarriedStack, CapacityAfterReduce,
                         ::testing::Values(ReduceCase{"light_some_left", false, 2, false, true},
                                           ReduceCase{"light_emptied", false, 0, false, false},
                                           ReduceCase{"heavy_some_left", true, 1, false, true},
                                           ReduceCase{"heavy_emptied", true, 0, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CarriedStack, items_fly_through_an_apex_and_land_one_unit_apart) {
  PlayerScene s;
  auto items = Collect(s, 3, false);  // each starts at y 0
  // The midpoint of start and landing height plus 2: 0.4 + 2 = 2.4.
  const float apexY = (0.0f + 0.8f) * 0.5f + 2.0f;
  float highest = -100.0f;
  for (int i = 0; i < 60; ++i) {
    s.Run(1);
    // The height is sampled once a frame and can miss the exact peak, which is why the check below
    // allows 0.05.
    highest = std::max(highest, items[0]->transform().localPosition.y);
  }
  EXPECT_NEAR(highest, apexY, 0.05f);
  for (int i = 0; i < 3; ++i) {
    const Vec3 p = items[static_cast<std::size_t>(i)]->transform().localPosition;
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    // The first item rests at 0.8 and each further one sits 1 higher: 0.8, 1.8, 2.8.
    EXPECT_NEAR(p.y, 0.8f + static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->transform().Parent(), &s.stackObject->transform());
  }
}

TEST(CarriedStack, restacking_after_the_middle_item_was_taken_slides_the_upper_ones_down) {
  PlayerScene s;
  auto items = Collect(s, 4, false);
  s.Run(60);
  auto& station = s.engine.CreateObject("Station");
  // Takes the item at 1.8. Those at 2.8 and 3.8 should each come down by one place, while the
  // bottom one stays at 0.8.
  GameObject& taken = StationTakes(s, 1, station.transform());
  s.Run(30);
  // The restack must not pull the taken item back to the carrier.
  EXPECT_EQ(taken.transform().Parent(), &station.transform());
  const float expected[] = {0.8f, 1.8f, 2.8f};
  const GameObject* left[] = {items[0], items[2], items[3]};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(left[i]->transform().localPosition.y, expected[i], 1e-5f) << i;
}

TEST(CarriedStack, back_stack_piles_at_its_own_spacing_and_never_restacks) {
  PlayerScene s;
  s.stack->isBackHoldiing = true;
  auto items = Collect(s, 3, false);
  s.Run(60);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(items[static_cast<std::size_t>(i)]->transform().localPosition.y, 0.3f + 0.6f * static_cast<float>(i), 1e-5f);
  // With the bottom item gone, a restack would lower the top one from 1.5 to 0.9. It has to stay
  // at 1.5.
  s.stack->collectedResources.erase(s.stack->collectedResources.begin());
  s.stack->RepositionResource();
  s.Run(30);
  EXPECT_NEAR(items[2]->transform().localPosition.y, 1.5f, 1e-5f);
}

TEST(CarriedStack, fast_stacking_places_each_item_at_once) {
  PlayerScene s;
  s.stack->isFastStacking = true;
  auto items = Collect(s, 2, false);
  // No frame has run since the items were added, so the second must have been put at 0.8 + 1
  // directly, without a flight.
  EXPECT_EQ(items[1]->transform().localPosition, Vec3(0.0f, 1.8f, 0.0f));
}

TEST(CarriedStack, real_height_stacking_piles_by_each_items_height_and_restacks_the_same_way) {
  PlayerScene s;
  s.stack->withAcutalHeight = true;
  const float heights[] = {0.5f, 1.0f, 2.0f};
  std::vector<GameObject*> items;
  for (float h : heights) {
    GameObject& item = s.MakeItem(false);
    item.transform().localScale = Vec3(1.0f, h, 0.8f);
    // True only for the item of height 2, which then gets the sideways offset checked below.
    s.ItemOf(item).isSideHolding = h > 1.5f;
    // The tall one is drawn by a child model, as imported furniture is.
    GameObject& drawn = h > 1.5f ? s.engine.CreateObject("Model", &item.transform()) : item;
    drawn.AddComponent<engine::MeshRenderer>();
    s.stack->AddResouces(item, false);
    items.push_back(&item);
  }
  s.Run(60);
  // The pile starts at 0.2 and each item rests on the heights beneath it: 0.2, then 0.2 + 0.5 =
  // 0.7, then 0.7 + 1.0 = 1.7. objectsHeight is the plain sum of 0.5, 1.0 and 2.0, without the
  // 0.2.
  EXPECT_NEAR(items[0]->transform().localPosition.y, 0.2f, 1e-5f);
  EXPECT_NEAR(items[1]->transform().localPosition.y, 0.7f, 1e-5f);
  EXPECT_NEAR(items[2]->transform().localPosition.y, 1.7f, 1e-5f);
  EXPECT_NEAR(items[2]->transform().localPosition.z, 0.2f, 1e-5f) << "a quarter of its depth forward";
  EXPECT_NEAR(s.stack->objectsHeight, 3.5f, 1e-5f);

  auto& station = s.engine.CreateObject("Station");
  StationTakes(s, 0, station.transform());
  s.Run(30);
  // With the item of height 0.5 gone, everything moves down by that much and the total falls from
  // 3.5 to 3.0.
  EXPECT_NEAR(items[1]->transform().localPosition.y, 0.2f, 1e-5f);
  EXPECT_NEAR(items[2]->transform().localPosition.y, 1.2f, 1e-5f);
  EXPECT_NEAR(items[2]->transform().localPosition.z, 0.0f, 1e-5f) << "restacking drops the side offset";
  EXPECT_NEAR(s.stack->objectsHeight, 3.0f, 1e-5f);
}

TEST(CarriedStack, indicator_is_shown_once_and_follows_the_stack) {
  PlayerScene s;
  auto& maxTemplate = s.engine.CreateTemplate("Max");
  s.stack->MaxObj = &maxTemplate;
  s.stack->AddMax();
  // Held as a handle, so it can still be tested after the indicator is gone, when a plain pointer
  // would dangle.
  engine::Handle<GameObject> first = s.stack->MaxIndicator;
  s.stack->AddMax();
  EXPECT_EQ(s.stack->MaxIndicator, first);

  s.playerObject->transform().SetPosition(Vec3(5.0f, 0.0f, 5.0f));
  // The indicator is not a matter of AddMax alone: it is moved along with the stack as frames run,
  // here to 3 above and 1 behind.
  s.Run(1);
  ASSERT_TRUE(first);
  const Vec3 at = first->transform().Position();
  EXPECT_NEAR(glm::length(at - (s.stackObject->transform().Position() + Vec3(0.0f, 3.0f, -1.0f))), 0.0f, 1e-5f);

  s.stack->RemoveMax();
  // Removing it a second time must do no harm, since nothing is shown any more.
  s.stack->RemoveMax();
  s.Run(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(s.stack->IsMaxShown);
}

TEST(CarriedStack, the_players_full_indicator_sounds_once_and_a_workers_stays_silent) {
  PlayerScene s;
  auto recorder = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before the recorder is moved into the service. The service owns it from then on, and the
  // reference stays valid while it remains the service's backend.
  const engine::RecordingAudioBackend& heard = *recorder;
  auto& audio = s.engine.GetService<engine::AudioService>();
  audio.SetBackend(std::move(recorder));
  audio.Clips().Add({"bonk", 0.2f});
  auto& soundObject = s.engine.CreateObject("SoundManager");
  auto& sound = soundObject.AddComponent<game::SoundManager>();
  sound.efxSource = &soundObject.AddComponent<engine::AudioSource>();
  sound.audio_full = "bonk";
  // Effects are still heard after this call with false, as the counts below require.
  sound.SetSound(false);

  s.stack->AddMax();
  s.stack->AddMax();  // still shown: no second sound
  EXPECT_EQ(heard.Count("bonk"), 1);
  s.stack->RemoveMax();
  s.stack->AddMax();
  EXPECT_EQ(heard.Count("bonk"), 2) << "walking back to a giver while full sounds again";

  auto& worker = s.engine.CreateObject("Worker");
  // This stack does not belong to the player, so its indicator appears without raising the count.
  worker.AddComponent<game::CollectedResources>().AddMax();
  EXPECT_EQ(heard.Count("bonk"), 2);
}

TEST(CarriedStack, an_item_destroyed_mid_flight_is_simply_dropped_from_the_flight) {
  PlayerScene s;
  auto items = Collect(s, 2, false);
  s.Run(2);
  // Two frames in, the item is still on its way up. Its pointer must not be used after this.
  s.engine.Destroy(*items[0]);
  s.Run(60);
  // The entry stays in the list as an empty handle, so the second item keeps index 1 and lands at
  // 1.8 rather than 0.8.
  EXPECT_FALSE(s.stack->collectedResources[0]);
  EXPECT_NEAR(items[1]->transform().localPosition.y, 1.8f, 1e-5f);
  s.stack->RepositionResource();  // a stale entry is skipped, not restacked
  s.Run(30);
  EXPECT_NEAR(items[1]->transform().localPosition.y, 1.8f, 1e-5f);
}

}  // namespace

namespace {

TEST(CarriedStack, falling_drops_every_item_loose_in_the_level_ahead_of_the_carrier_and_frees_them_after_3_s) {
  PlayerScene s;
  // Without gravity, the descent to y 0 checked below has to come from the drop itself, and
  // nothing pulls the items further down afterwards.
  s.engine.GetService<engine::Physics>().SetGravity(Vec3(0.0f));  // no ground to land on here
  auto items = Collect(s, 3, false);
  // Triggers before the fall, so the checks can see them turn solid for the drop and back into
  // triggers at the end.
  for (GameObject* item : items) item->AddComponent<engine::BoxCollider>().isTrigger = true;
  s.Run(60);
  // Switched off beforehand, so finding them enabled at the end shows that the drop switched them
  // on again.
  for (GameObject* item : items) s.ItemOf(*item).SetEnabled(false);
  s.stack->ObjectFall();
  for (GameObject* item : items) {
    ASSERT_NE(item->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(item->GetComponent<engine::Rigidbody>()->mass, 10.0f);
    EXPECT_FALSE(item->GetComponent<engine::BoxCollider>()->isTrigger) << "solid while it falls";
  }
  EXPECT_TRUE(s.stack->collectedResources.empty());
  EXPECT_TRUE(s.stack->withLightItem) << "the flags are left as they are";
  // The carrier walks on: the dropped items stay where they fell.
  const Vec3 stackAt = s.stackObject->transform().Position();
  s.playerObject->transform().localPosition += Vec3(5.0f, 0.0f, 0.0f);
  // 60 frames are 1.2 s: the items have come down, but they are not yet free to be picked up.
  s.Run(60);
  for (GameObject* item : items) {
    EXPECT_EQ(item->transform().Parent(), nullptr) << "loose in the level, not on the carrier";
    // Only x and z are relative to the stack. The height stays absolute, so 0 is the level's floor
    // height.
    const Vec3 p = item->transform().Position() - Vec3(stackAt.x, 0.0f, stackAt.z);
    // Solid while they fall, so they may nudge one another a little.
    EXPECT_NEAR(p.y, 0.0f, 0.2f);
    EXPECT_NEAR(p.z, 4.0f, 2.2f) << "ahead of the carrier, within the scatter";
    EXPECT_LE(std::abs(p.x), 2.2f);
    EXPECT_FALSE(s.ItemOf(*item).enabled());
  }
  // Brings the total to 160 frames, or 3.2 s, just past the 3 s after which the items are freed.
  s.Run(100);
  for (GameObject* item : items) {
    EXPECT_TRUE(s.ItemOf(*item).enabled());
    EXPECT_FALSE(s.ItemOf(*item).isCollected) << "walking into it picks it up again";
    EXPECT_EQ(item->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(item->GetComponent<engine::BoxCollider>()->isTrigger);
  }
}

}  // namespace

#include "engine/present/RecordingHapticsBackend.h"

namespace {

// Installs the recorder on the first call and afterwards just counts. The first call must come
// before the haptics of interest, or they are not recorded. The service owns the recorder, and the
// caller's pointer only watches it.
int LightHaptics(PlayerScene& s, engine::RecordingHapticsBackend*& backend) {
  if (backend == nullptr) {
    auto made = std::make_unique<engine::RecordingHapticsBackend>();
    backend = made.get();
    s.engine.GetService<engine::HapticsService>().SetBackend(std::move(made));
  }
  return backend->Count(engine::HapticPreset::LightSelection);
}

TEST(CarriedStack, the_players_stack_marks_each_landing_with_a_light_haptic_and_others_stay_silent) {
  PlayerScene s;
  engine::RecordingHapticsBackend* backend = nullptr;
  EXPECT_EQ(LightHaptics(s, backend), 0);
  Collect(s, 2, false);
  s.Run(2);
  EXPECT_EQ(LightHaptics(s, backend), 0) << "nothing before the items land";
  s.Run(60);
  EXPECT_EQ(LightHaptics(s, backend), 2);

  auto& worker = s.engine.CreateObject("Worker");
  auto& workerStack = worker.AddComponent<game::CollectedResources>();
  // Fast stacking lands the item within the call, so both stacks can be compared without running
  // frames.
  workerStack.isFastStacking = true;
  workerStack.AddResouces(s.MakeItem(false), false);
  s.stack->isFastStacking = true;
  s.stack->AddResouces(s.MakeItem(false), false);
  // Two landings from before plus the player's new one. The worker's landing adds nothing.
  EXPECT_EQ(LightHaptics(s, backend), 3);
}

}  // namespace

namespace {

TEST(CarriedStack, an_item_taken_mid_flight_is_left_where_the_new_holder_puts_it) {
  PlayerScene s;
  Collect(s, 1, false);  // flying onto the stack
  // One frame into the flight, so the stack is still moving the item when the station takes it.
  s.engine.RunFrame(playertest::kFrame);
  GameObject& station = s.engine.CreateObject("station");
  station.transform().localPosition = Vec3(20.0f, 0.0f, 0.0f);
  GameObject& item = StationTakes(s, 0, station.transform());
  // Written after the station has taken the item. A flight that went on would overwrite it during
  // the 50 frames below, which make up a full second.
  item.transform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
  for (int i = 0; i < 50; ++i) s.engine.RunFrame(playertest::kFrame);
  EXPECT_EQ(item.transform().localPosition, Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
