/*
 * Checks a build spot from opening to payment. The player's items fill its pieces, the last one
 * unlocks it, and a reward follows after a delay, with progress kept in the engine's store under
 * the spot's key. The tests read the spot's status, the store and the money counter between runs
 * of frames. Further tests cover repeated activation, hidden, ending and nested spots, and
 * pushable ones, which are completed by moving their piece into place instead of by handing over
 * items.
 */
#include <gtest/gtest.h>

#include "building/BuildScene.h"
#include "building/PushableControl.h"
#include "frame/GameManager.h"
#include "presentation/GroundMarking.h"

using buildtest::BuildScene;
using buildtest::kBrick;
using buildtest::kSecond;
using game::HolderStatus;
using game::ItemHolder;
using game::ResourcesType;

namespace {

// An empty handle counts as not shown, so a missing object cannot pass for a visible one.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->ActiveSelf(); }

TEST(BuildSpot, a_three_piece_spot_fills_in_list_order_and_pays_once_after_the_third_item) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("shelf", 3);
  // Differs from the 10 that the other tests see by default, so the payment must come from this
  // field.
  spot.MoneyAmount = 40;
  s.Run(2);
  ASSERT_EQ(spot.holderStatus, HolderStatus::Available);
  for (const auto& piece : spot.holderObjs) EXPECT_FALSE(Shown(piece)) << "pieces hide while open";

  for (int i = 0; i < 3; ++i) {
    s.Deliver(spot, 1);
    // After item i, pieces 0 to i are shown: after the second item, pieces 0 and 1 but not 2.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Shown(spot.holderObjs[j]), j <= i) << "after item " << i << ", piece " << j;
    if (i < 2) {
      EXPECT_FALSE(spot.isUnlock);
    }
  }
  EXPECT_TRUE(spot.isUnlock);
  // A completed spot is stored as 2 and an opened one as 1, while Saved returns -1 for a key that
  // was never written.
  EXPECT_EQ(s.Saved("shelf"), 2);
  EXPECT_EQ(s.Money(), 0) << "the reward waits 0.8 s";
  s.RunSeconds(1.0);
  EXPECT_EQ(s.Money(), 40);
  s.RunSeconds(3.0);
  EXPECT_EQ(s.Money(), 40) << "paid once";
  EXPECT_FALSE(Shown(spot.FrameObj));
}

TEST(BuildSpot, a_built_spot_loses_its_marking_and_the_pile_it_drew_on) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("bench");
  engine::GameObject* pile = nullptr;
  game::GroundMarking* marking = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    // The marking sits on the spot's own object, so it is judged by its enabled flag; the pile is
    // a separate object and is judged by its active flag.
    marking = &spot.gameObject().AddComponent<game::GroundMarking>();
    pile = &s.engine.CreateObject("Pile");
    spot.itemGroup = pile;
  }
  s.Run(2);
  ASSERT_EQ(spot.holderStatus, HolderStatus::Available);
  EXPECT_TRUE(marking->enabled());
  EXPECT_TRUE(pile->ActiveSelf()) << "the pile shows while the spot is open";
  s.Deliver(spot, 1);
  ASSERT_TRUE(spot.isUnlock);
  EXPECT_FALSE(marking->enabled()) << "a built spot no longer looks like one that wants material";
  EXPECT_FALSE(pile->ActiveSelf());
}

TEST(BuildSpot, the_reward_is_paid_eight_tenths_of_a_second_after_the_last_item_is_given) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("fridge");
  s.Run(2);
  s.Carry({kBrick});
  s.Run(25);
  s.StandAt(spot, 1);
  ASSERT_TRUE(spot.isUnlock);
  // 0.8 s is 40 frames. StandAt has already run one, so 38 more make 39 with nothing paid, and the
  // next three must bring the payment by frame 42.
  s.Run(static_cast<int>(0.8 * kSecond) - 2);
  EXPECT_EQ(s.Money(), 0);
  s.Run(3);
  EXPECT_EQ(s.Money(), 10);
}

TEST(BuildSpot, a_player_carrying_other_kinds_gives_nothing) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("table");
  s.Run(2);
  s.Carry({ResourcesType::Chicken, ResourcesType::Corn});
  s.Run(25);
  s.StandAt(spot, 30);
  EXPECT_FALSE(spot.isUnlock);
  // An unchanged count shows that the wrong kinds were neither used nor thrown away.
  EXPECT_EQ(s.stack->Count(), 2);
}

TEST(BuildSpot, a_restart_half_way_through_a_multi_piece_spot_keeps_the_built_pieces) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("fence", 3);
  s.Run(2);
  s.Deliver(spot, 2);
  ASSERT_EQ(spot.requiredCount, 1);
  // Destroying the spot while the engine lives on imitates a restart: a new spot with the same key
  // can learn of the built pieces only from the store. The old reference must not be used after
  // this.
  s.engine.Destroy(spot.gameObject());
  s.Run(2);

  ItemHolder& again = s.MakeSpot("fence", 3);
  s.Run(2);
  EXPECT_EQ(again.requiredCount, 1) << "only the missing piece is asked for";
  EXPECT_TRUE(Shown(again.holderObjs[0]));
  EXPECT_TRUE(Shown(again.holderObjs[1]));
  EXPECT_FALSE(Shown(again.holderObjs[2]));
  s.Deliver(again, 1);
  EXPECT_TRUE(again.isUnlock);
  EXPECT_TRUE(Shown(again.holderObjs[2]));
}

TEST(BuildSpot, a_restart_between_completion_and_payment_still_pays_once) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("sofa");
  s.Run(2);
  s.Carry({kBrick});
  s.Run(25);
  s.StandAt(spot, 1);
  ASSERT_TRUE(spot.isUnlock);
  // Only one frame has passed since completion, so the 0.8 s delay is still running and the reward
  // is owed but not paid.
  s.engine.Destroy(spot.gameObject());
  s.Run(2);
  EXPECT_EQ(s.Money(), 0);

  ItemHolder& again = s.MakeSpot("sofa");
  s.RunSeconds(2.0);
  EXPECT_TRUE(again.isUnlock);
  EXPECT_EQ(s.Money(), 10);
  s.engine.Destroy(again.gameObject());
  s.Run(2);
  // A third spot with the same key must find the reward marked as paid, or the total would become
  // 20.
  s.MakeSpot("sofa");
  s.RunSeconds(2.0);
  EXPECT_EQ(s.Money(), 10) << "paid once";
}

TEST(BuildSpot, switching_an_open_spot_off_and_on_lists_it_once_and_orders_its_material_once) {
  BuildScene s;
  ItemHolder* made = nullptr;
  game::ItemCaller* madeCaller = nullptr;
  s.Together([&] {
    made = &s.MakeSpot("lamp", 2);
    madeCaller = &s.MakeCaller(*made);
  });
  ItemHolder& spot = *made;
  game::ItemCaller& caller = *madeCaller;
  s.Run(2);
  ASSERT_EQ(s.unlocks->PendingUnlockHolders.size(), 1u);
  EXPECT_EQ(caller.requestCount, 2);
  // Each round enables the spot again. If every enabling placed a new order, the three rounds
  // would raise the count from 2 to 8 and the pending list from 1 to 4.
  for (int i = 0; i < 3; ++i) {
    spot.gameObject().SetActive(false);
    s.Run(1);
    spot.gameObject().SetActive(true);
    s.Run(1);
  }
  EXPECT_EQ(s.unlocks->PendingUnlockHolders.size(), 1u);
  EXPECT_EQ(caller.requestCount, 2);
}

TEST(BuildSpot, a_spot_without_saved_state_stays_hidden_until_it_comes_into_view) {
  BuildScene s;
  ItemHolder& spot = s.MakeSpot("bench", 0, false);
  s.Run(2);
  EXPECT_FALSE(spot.gameObject().ActiveSelf());
  EXPECT_EQ(spot.holderStatus, HolderStatus::Hide);
  // The store changes at once, but the object is checked only after 1.1 s because its appearance
  // is delayed.
  spot.SetAppear(true);
  EXPECT_EQ(s.Saved("bench"), 1);
  s.RunSeconds(1.1);
  EXPECT_TRUE(spot.gameObject().ActiveSelf());
  EXPECT_EQ(spot.holderStatus, HolderStatus::Available);
}

TEST(BuildSpot, an_ending_spot_wins_the_level_when_it_opens_and_saves_it_completed) {
  BuildScene s;
  // A known starting value makes the change visible. The later read also falls back to 3, so a
  // missing entry would fail the check rather than pass it.
  s.engine.store().SetInt("lastbuildindex", 3);
  ItemHolder* made = nullptr;
  s.Together([&] {
    made = &s.MakeSpot("gate");
    // The flag has to be set before the spot starts, because the spot completes on opening and no
    // item is ever delivered.
    made->isEndingHolder = true;
  });
  ItemHolder& spot = *made;
  s.Run(2);
  EXPECT_TRUE(spot.isUnlock);
  EXPECT_EQ(s.Saved("gate"), 2);
  EXPECT_NE(s.engine.store().GetInt("lastbuildindex", 3), 3) << "the win chose the next scene";
}

TEST(BuildSpot, a_parent_spot_completed_last_still_plays_its_effect) {
  BuildScene s;
  ItemHolder* made[2] = {nullptr, nullptr};
  s.Together([&] {
    made[0] = &s.MakeSpot("counter");
    made[0]->dropEffect = &s.engine.CreateTemplate("Sparkle");
    made[1] = &s.MakeSpot("drawer", 0, true, &made[0]->transform());
  });
  ItemHolder& parent = *made[0];
  ItemHolder& child = *made[1];
  s.Run(2);
  // The test never sets these flags; they follow from placing one spot's transform under the
  // other's.
  ASSERT_TRUE(parent.isParent);
  ASSERT_TRUE(child.isChild);
  s.Deliver(child, 1);
  s.RunSeconds(0.5);
  // The child is built but its parent is not, so the group is still open. The usual order is
  // turned round here to make the parent the last to finish.
  EXPECT_FALSE(parent.isAllUnlock);
  s.Deliver(parent, 1);
  EXPECT_TRUE(parent.isAllUnlock) << "the group is done with its parent";
}

TEST(BuildSpot, a_hidden_pushable_spot_does_not_count_as_open) {
  BuildScene s;
  ItemHolder* made = nullptr;
  s.Together([&] {
    made = &s.MakeSpot("crate", 0, false);
    made->isPushable = true;
  });
  ItemHolder& spot = *made;
  // This switches the object on directly, without SetAppear, so being active alone must not list
  // the spot or change its status.
  spot.gameObject().SetActive(true);
  s.Run(2);
  EXPECT_TRUE(s.unlocks->PendingUnlockHolders.empty());
  EXPECT_EQ(spot.holderStatus, HolderStatus::Hide);
}

TEST(BuildSpot, a_pushed_spot_is_completed_when_its_piece_reaches_its_place) {
  BuildScene s;
  ItemHolder* made = nullptr;
  s.Together([&] {
    made = &s.MakeSpot("wardrobe");
    made->isPushable = true;
    made->pushSpeed = 2.0f;
    // The piece starts two units from its place, which is the local origin; pushing brings it
    // there.
    made->HolderObj->transform().localPosition = engine::Vec3(0.0f, 0.0f, 2.0f);
  });
  ItemHolder& spot = *made;
  s.Run(2);
  spot.OnPushing();
  s.RunSeconds(0.2);
  spot.OnFinishPushing();
  // Read after the push has ended and compared exactly later, so even a tiny drift in the
  // following half second would fail.
  const float stopped = spot.HolderObj->transform().localPosition.z;
  s.RunSeconds(0.5);
  EXPECT_EQ(spot.HolderObj->transform().localPosition.z, stopped) << "no push without the player";
  spot.OnPushing();
  s.RunSeconds(1.0);
  EXPECT_TRUE(spot.isUnlock);
  EXPECT_EQ(s.Saved("wardrobe"), 2);
  // An exact comparison, so the piece has to end on its place and not merely close to it.
  EXPECT_EQ(spot.HolderObj->transform().localPosition, engine::Vec3(0.0f));
  s.RunSeconds(1.0);
  EXPECT_EQ(s.Money(), 0) << "a pushed piece pays nothing";
}

}  // namespace

namespace {

struct PushCase {
  const char* name;
  // When set, the player leaves after half a second and returns, and the spot must still be
  // finished by the same final wait.
  bool leaveHalfWay;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PushDetector : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushDetector, pushes_while_the_player_is_in_its_volume) {
  BuildScene s;
  ItemHolder* made = nullptr;
  game::PushableControl* detector = nullptr;
  s.Together([&] {
    made = &s.MakeSpot("sideboard");
    made->isPushable = true;
    made->pushSpeed = 1.0f;
    made->HolderObj->transform().localPosition = engine::Vec3(0.0f, 0.0f, 3.0f);
    // The detector sits on the piece itself, so its volume travels along as the piece is pushed.
    detector = &made->HolderObj->AddComponent<game::PushableControl>();
  });
  ItemHolder& spot = *made;
  s.Run(2);
  // The player is already inside when the spot opens: the push starts on the first stay.
  detector->PlayerStays(*s.playerObject);
  EXPECT_TRUE(spot.isPushing);
  // No further stay is reported during this time: one stay starts the push, and it runs on until
  // PlayerLeft ends it.
  s.RunSeconds(0.5);
  if (GetParam().leaveHalfWay) {
    detector->PlayerLeft(*s.playerObject);
    EXPECT_FALSE(spot.isPushing);
    const float stopped = spot.HolderObj->transform().localPosition.z;
    s.RunSeconds(0.5);
    EXPECT_EQ(spot.HolderObj->transform().localPosition.z, stopped);
    // The return is again reported as a stay, with no separate call for entering.
    detector->PlayerStays(*s.playerObject);
    EXPECT_TRUE(spot.isPushing) << "coming back starts the push again";
  }
  s.RunSeconds(2.0);
  EXPECT_TRUE(spot.isUnlock);
}

INSTANTIATE_TEST_SUITE_P(Stays, PushDetector,
                         ::testing::Values(PushCase{"staying", false}, PushCase{"leaving_and_coming_back", true}));

}  // namespace
