/*
 * Checks how a built spot hands on to its followers and how added objects get a camera visit.
 * Followers move from NextSectionHolders to PendingUnlockHolders about a second after the last
 * open spot is completed. Objects passed to AddToZoom gather in ZoomeHolders for half a second and
 * then share one visit, with isPendingZoom set while it runs. A wait for the player's arrival
 * holds such a batch back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "building/BuildScene.h"
#include "presentation/MultipleTargetsCamera.h"

using buildtest::BuildScene;
using game::HolderStatus;
using game::ItemHolder;

namespace {

TEST(UnlockChain, completing_the_last_open_spot_brings_three_followers_into_view_each_once) {
  BuildScene s;
  ItemHolder* made = nullptr;
  std::vector<ItemHolder*> next;
  s.Together([&] {
    made = &s.MakeSpot("door");
    for (const char* key : {"bed", "lamp", "rug"}) next.push_back(&s.MakeSpot(key, 0, false));
    for (ItemHolder* h : next) made->NextSectionHolders.emplace_back(h);
    // The same follower named twice is still listed once.
    made->NextSectionHolders.emplace_back(next[0]);
  });
  ItemHolder& first = *made;
  s.Run(2);
  // Four entries were named, but bed twice, so three are listed.
  EXPECT_EQ(s.unlocks->NextSectionHolders.size(), 3u);

  s.Deliver(first, 1);
  s.RunSeconds(0.5);
  for (ItemHolder* h : next) EXPECT_FALSE(h->gameObject().ActiveSelf()) << "a second later";
  // 0.5 + 0.6 = 1.1 s, just past the second that the followers wait.
  s.RunSeconds(0.6);
  for (ItemHolder* h : next) {
    EXPECT_TRUE(h->gameObject().ActiveSelf());
    EXPECT_EQ(h->holderStatus, HolderStatus::Available);
  }
  EXPECT_EQ(s.unlocks->PendingUnlockHolders.size(), 3u);
  EXPECT_TRUE(s.unlocks->NextSectionHolders.empty());
}

TEST(UnlockChain, a_follower_completed_in_an_earlier_run_is_never_listed_or_shown_again) {
  BuildScene s;
  // Saved before the spot is made, so that sink starts as already built.
  s.engine.store().SetInt("sink", 2);
  ItemHolder* made[2] = {nullptr, nullptr};
  s.Together([&] {
    made[0] = &s.MakeSpot("tap");
    made[1] = &s.MakeSpot("sink", 0, false);
    made[0]->NextSectionHolders.emplace_back(made[1]);
  });
  ItemHolder& first = *made[0];
  ItemHolder& done = *made[1];
  s.Run(2);
  EXPECT_TRUE(done.isUnlock);
  EXPECT_TRUE(s.unlocks->NextSectionHolders.empty());
  s.Deliver(first, 1);
  s.RunSeconds(1.5);
  EXPECT_EQ(s.Saved("sink"), 2);
  EXPECT_TRUE(s.unlocks->PendingUnlockHolders.empty());
}

TEST(UnlockChain, spots_hidden_with_their_section_leave_the_open_list) {
  BuildScene s;
  ItemHolder& a = s.MakeSpot("a");
  ItemHolder& b = s.MakeSpot("b");
  s.Run(2);
  ASSERT_EQ(s.unlocks->PendingUnlockHolders.size(), 2u);
  b.gameObject().SetActive(false);
  s.Run(1);
  EXPECT_EQ(s.unlocks->PendingUnlockHolders.size(), 1u);
  // With b off the list, a is the last open spot, so building it empties the list. If b still
  // counted, its entry would remain here and hold up whatever follows.
  s.Deliver(a, 1);
  EXPECT_TRUE(s.unlocks->PendingUnlockHolders.empty()) << "the chain does not stall on a hidden spot";
}

struct CameraScene : BuildScene {
  game::MultipleTargetsCamera* camera = nullptr;
  CameraScene() {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Main Camera");
    o.tag = "MainCamera";
    auto& lens = o.AddComponent<engine::Camera>();
    lens.orthographic = true;
    camera = &o.AddComponent<game::MultipleTargetsCamera>();
    camera->cam = &lens;
    camera->targets.emplace_back(playerObject);
  }
};

TEST(UnlockChain, objects_added_within_half_a_second_share_one_camera_visit) {
  CameraScene s;
  s.Run(2);
  auto& a = s.engine.CreateObject("A");
  auto& b = s.engine.CreateObject("B");
  s.unlocks->AddToZoom(a);
  s.RunSeconds(0.3);
  s.unlocks->AddToZoom(b);
  EXPECT_EQ(s.unlocks->ZoomeHolders.size(), 2u);
  // This is 0.6 s after A but only 0.3 s after B: the half second runs from the first object and
  // is not started anew by a later one.
  s.RunSeconds(0.3);
  EXPECT_TRUE(s.unlocks->ZoomeHolders.empty()) << "the visit took both";
  EXPECT_TRUE(s.unlocks->isPendingZoom);
}

TEST(UnlockChain, an_object_added_while_a_visit_runs_gets_the_next_visit) {
  CameraScene s;
  s.Run(2);
  auto& a = s.engine.CreateObject("A");
  auto& late = s.engine.CreateObject("Late");
  s.unlocks->AddToZoom(a);
  // One second is past the half second of gathering, so the visit for A has begun and Late falls
  // into a new batch.
  s.RunSeconds(1.0);
  s.unlocks->AddToZoom(late);
  EXPECT_EQ(s.unlocks->ZoomeHolders.size(), 1u);
  s.RunSeconds(6.0);
  EXPECT_TRUE(s.unlocks->ZoomeHolders.empty()) << "shown in a visit of its own";
  s.RunSeconds(6.0);
  EXPECT_FALSE(s.unlocks->isPendingZoom);
}

TEST(UnlockChain, after_a_section_is_passed_the_batch_waits_for_the_player_to_arrive) {
  CameraScene s;
  s.Run(2);
  s.unlocks->InWaitTargetPosArrive();
  auto& a = s.engine.CreateObject("A");
  s.unlocks->AddToZoom(a);
  // Six times the half second that would otherwise send the camera off, so it is the wait that
  // holds A back.
  s.RunSeconds(3.0);
  EXPECT_EQ(s.unlocks->ZoomeHolders.size(), 1u) << "still waiting";
  EXPECT_FALSE(s.unlocks->isPendingZoom);
  s.unlocks->TargetPosArrived();
  s.RunSeconds(0.6);
  EXPECT_TRUE(s.unlocks->ZoomeHolders.empty());
}

}  // namespace
