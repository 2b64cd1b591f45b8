/*
 * Drives a receiver station by hand and checks what it takes, where items land and when it opens
 * again. A test builds a level, loads the stack of the player, a helper or a worker, then reports
 * contact with a direct call; the call itself moves no time, so steps are run in between. An item
 * joins the input list the moment it is taken, while its flight and the flags isCollecting,
 * blocking and inEffect decide when the next may follow. Later tests cover consumption, bubbles,
 * count text, haptics and outlines.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/present/Outline.h"
#include "frame/GameManager.h"
#include "stations/StationScene.h"

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using game::Receiver;
using game::ResourcesType;
using stationtest::StationScene;

namespace {

constexpr ResourcesType kReceivedEgg = ResourcesType::Egg;
constexpr ResourcesType kMilk = ResourcesType::Milk;
constexpr ResourcesType kCorn = ResourcesType::Corn;

// Two legs of 2.5 / 15 s each at 0.02 s steps: nine steps a leg.
constexpr int kFlightSteps = 18;

// Reports one contact with the player and advances no time. Flights and pauses move on only
// through Run, so a test that wants several items has to alternate the two.
void Stay(StationScene& s, Receiver& r) { r.PlayerStays(*s.playerObject); }

// Reads the bubble object's own switch, so a parent that is switched off would not make this
// false.
bool Shown(const Handle<engine::Image>& bubble) { return bubble->gameObject().ActiveSelf(); }

// Degrees between the object's local rotation and a turn of `yaw` about the up axis.
float OffYaw(const GameObject& o, float yaw) {
  // Compares whole rotations rather than yaw angles, so a tilted item fails as well as a wrongly
  // turned one, and 180 and -180 degrees count as the same turn.
  return engine::AngleBetween(o.transform().localRotation, engine::QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
}

// Lets the flights onto the carried stack finish, as they have by the time a player walks
// over to a station.
constexpr int kSettle = 30;

TEST(Receiver, takes_the_matching_item_from_the_middle_of_the_players_stack) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kMilk);
  s.Carry({kReceivedEgg, kMilk, kReceivedEgg});
  // Set by hand so that the later check shows the take clearing the flag, rather than the flag
  // having been false from the start.
  s.stack->isFull = true;
  s.Run(kSettle);
  // Fetched before the take: once the milk leaves, index 1 holds the upper egg.
  GameObject* milk = s.stack->collectedResources[1].Get();

  Stay(s, r);
  ASSERT_EQ(r.firstInputs.size(), 1u);
  EXPECT_EQ(r.firstInputs[0].Get(), milk);
  // The item changes parent within the call that takes it, before its flight, so its local
  // position is from then on measured from the receiver.
  EXPECT_EQ(milk->transform().Parent(), &r.transform());
  ASSERT_EQ(s.stack->Count(), 2);
  EXPECT_EQ(s.CarriedType(0), kReceivedEgg);
  EXPECT_EQ(s.CarriedType(1), kReceivedEgg);
  EXPECT_FALSE(s.stack->isFull);
  EXPECT_TRUE(s.player->inDropAction) << "taking from the player plays the drop gesture";

  s.Run(60);
  // The eggs close the gap: the upper one slides down to the second slot.
  EXPECT_NEAR(s.stack->collectedResources[1]->transform().localPosition.y, 2.0f - s.stack->spaceYAdj, 1e-4f);
}

// A refusal must leave no trace: nothing moves, and the drop gesture does not start either.
TEST(Receiver, leaves_a_stack_without_a_wanted_kind_alone) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kMilk);
  s.Carry({kReceivedEgg, kCorn});
  s.Run(1);
  Stay(s, r);
  EXPECT_TRUE(r.firstInputs.empty());
  EXPECT_EQ(s.stack->Count(), 2);
  EXPECT_FALSE(s.player->inDropAction);
}

TEST(Receiver, gives_the_item_to_the_second_input_when_the_first_is_full) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg, kCorn);
  // With room for one egg, the first call takes the top egg and fills the first input. The second
  // call must then pass over the remaining egg and reach the corn at the bottom.
  r.firstInputCap = 1;
  r.isFastStacking = true;
  s.Carry({kCorn, kReceivedEgg, kReceivedEgg});
  s.Run(1);

  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 1u);
  EXPECT_TRUE(r.secondInputs.empty());
  s.Run(1);
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 1u) << "the first input is full";
  ASSERT_EQ(r.secondInputs.size(), 1u);
  EXPECT_EQ(r.secondInputs[0]->GetComponent<game::ResourcesItem>()->resourcesType, kCorn);
  EXPECT_EQ(s.stack->Count(), 1);
  // The egg above the corn was skipped, not dropped, and moves down to index 0.
  EXPECT_EQ(s.CarriedType(0), kReceivedEgg);
}

TEST(Receiver, with_unlimited_capacity_holds_up_to_a_thousand_per_input) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg, kCorn);
  // Set before the first step, because the capacities are checked after just one step and no call
  // to the receiver is made in between.
  r.isUnlimited = true;
  s.Run(1);
  EXPECT_EQ(r.firstInputCap, 1000);
  EXPECT_EQ(r.secondInputCap, 1000);
}

TEST(Receiver, takes_the_next_item_only_after_the_one_in_flight_has_landed) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg, kReceivedEgg});
  s.Run(1);

  Stay(s, r);
  // Without fast stacking the receiver closes as soon as it takes an item and stays closed until
  // the landing.
  ASSERT_TRUE(r.isCollecting);
  GameObject& first = *r.firstInputs[0];
  int steps = 0;
  // The bound of 100 ends the loop if the receiver never reopens, so a broken flight fails the
  // step count instead of hanging the run.
  while (r.isCollecting && steps < 100) {
    // Contact goes on during the flight, as it does for a player who stands still. The list must
    // stay at one item although a second egg is on offer.
    Stay(s, r);
    EXPECT_EQ(r.firstInputs.size(), 1u);
    s.Run(1);
    ++steps;
  }
  // A leg of 2.5 / 15 = 0.167 s needs 8.33 steps of 0.02 s, which rounds up to nine. Two legs make
  // 18, not the 17 that rounding the whole 0.333 s would give.
  EXPECT_EQ(steps, kFlightSteps);
  // An ordinary kind lands exactly on its column slot, upright.
  EXPECT_EQ(first.transform().localPosition, Vec3(1.0f, 0.5f, 0.0f));
  EXPECT_NEAR(OffYaw(first, 0.0f), 0.0f, 1e-2f);
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 2u);
}

TEST(Receiver, flies_through_an_apex_two_above_the_higher_end) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg});
  s.Run(30);
  GameObject& egg = *s.stack->collectedResources[0];
  // Taken off the stack first, so that the position set next is a world position. The egg then
  // starts at height 1 whatever height the stack has.
  egg.transform().SetParent(nullptr);
  egg.transform().localPosition = Vec3(5.0f, 1.0f, 4.0f);
  egg.transform().SetParent(&s.stack->transform());

  Stay(s, r);
  float highest = 0.0f;
  for (int i = 0; i < kFlightSteps; ++i) {
    // Sampled before the step. The first leg ends with the ninth step, so the sample at i = 9 is
    // the one that catches the apex, where the legs meet.
    highest = std::max(highest, egg.transform().localPosition.y);
    s.Run(1);
  }
  // Start height 1, target 0.5: the apex sits at 3.
  EXPECT_NEAR(highest, 3.0f, 1e-4f);
}

TEST(Receiver, with_an_interval_pauses_after_each_item) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  r.isFastStacking = true;
  r.withInterval = true;
  // Not a whole number of 0.02 s steps: after 12 steps 0.24 s have passed and the receiver is
  // still blocked, and the 13th step reaches 0.26 s and opens it.
  r.interval = 0.25f;
  s.Carry({kReceivedEgg, kReceivedEgg, kReceivedEgg});
  s.Run(1);

  Stay(s, r);
  EXPECT_TRUE(r.blocking);
  // The two gates are separate: isCollecting follows the flight, which fast stacking leaves out,
  // while blocking follows the pause and is set all the same.
  EXPECT_FALSE(r.isCollecting) << "a fast-stacked item is in place at once";
  s.Run(12);
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 1u) << "still blocked after 0.24 s";
  s.Run(1);
  EXPECT_FALSE(r.blocking);
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 2u);
}

TEST(Receiver, without_an_interval_and_fast_stacking_takes_one_item_per_step) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  r.isFastStacking = true;
  s.Carry({kReceivedEgg, kReceivedEgg, kReceivedEgg});
  s.Run(1);
  for (int i = 1; i <= 3; ++i) {
    // One contact moves one item even when nothing holds the receiver back, so three eggs take
    // three calls.
    Stay(s, r);
    EXPECT_EQ(r.firstInputs.size(), static_cast<std::size_t>(i));
    s.Run(1);
  }
}

TEST(Receiver, takes_nothing_while_in_effect_or_from_anything_but_the_player) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg});
  s.Run(1);
  r.inEffect = true;
  Stay(s, r);
  EXPECT_TRUE(r.firstInputs.empty());
  r.inEffect = false;
  GameObject& stranger = s.engine.CreateObject("Cow");
  // The stranger is offered while the receiver is open and the player still carries an egg. The
  // list stays empty because the caller is not the player.
  r.PlayerStays(stranger);
  EXPECT_TRUE(r.firstInputs.empty());
  // The same egg is accepted once the player stays again, which shows that the earlier refusals
  // came from the gate and the caller and not from the item.
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 1u);
}

TEST(Receiver, fast_stacking_places_at_once_turned_about_the_up_axis) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  r.isFastStacking = true;
  r.isBulkAlign = true;
  s.Carry({kReceivedEgg, kReceivedEgg, kReceivedEgg, kReceivedEgg});
  s.Run(kSettle);
  for (int i = 0; i < 4; ++i) {
    Stay(s, r);
    // One step is far less than the 18 of a flight, so the fourth egg can only be at its exact
    // place if it was put there directly.
    s.Run(1);
  }
  GameObject& fourth = *r.firstInputs[3];
  EXPECT_EQ(fourth.transform().localPosition, Vec3(0.65f, 0.0f, 0.0f));
  EXPECT_NEAR(OffYaw(fourth, 180.0f), 0.0f, 1e-2f);
}

TEST(Receiver, a_trough_turns_its_feed_on_landing) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kCorn);
  r.isCorn = true;
  s.Carry({kCorn, kCorn});
  s.Run(kSettle);
  Stay(s, r);
  // The receiver is closed while the first corn flies, so the second contact has to wait for a
  // whole flight. The second corn then needs its own 18 steps before its place and turn can be
  // read.
  s.Run(kFlightSteps);
  Stay(s, r);
  s.Run(kFlightSteps);
  GameObject& second = *r.firstInputs[1];
  EXPECT_EQ(second.transform().localPosition, Vec3(1.25f, 0.0f, 0.0f));
  EXPECT_NEAR(OffYaw(second, -90.0f), 0.0f, 1e-2f);
}

TEST(Receiver, an_item_destroyed_in_flight_still_reopens_the_receiver) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg, kReceivedEgg});
  s.Run(1);
  Stay(s, r);
  // The landing cannot touch the egg any more, yet isCollecting must still be cleared at the usual
  // time, or the station would stay closed for good.
  s.engine.Destroy(*r.firstInputs[0]);
  s.Run(kFlightSteps);
  EXPECT_FALSE(r.isCollecting);
  Stay(s, r);
  // The destroyed egg's entry still counts: two is the dead entry plus the egg just taken.
  EXPECT_EQ(r.firstInputs.size(), 2u);
}

TEST(Receiver, deactivated_mid_flight_is_not_left_closed) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg, kReceivedEgg});
  s.Run(1);
  Stay(s, r);
  ASSERT_TRUE(r.isCollecting);
  r.gameObject().SetActive(false);
  // Two steps are far short of the 18 of a flight, so the receiver cannot have reopened by an
  // ordinary landing. Being switched off and on has to do it.
  s.Run(2);
  r.gameObject().SetActive(true);
  EXPECT_FALSE(r.isCollecting);
  Stay(s, r);
  EXPECT_EQ(r.firstInputs.size(), 2u);
}

TEST(Receiver, feeds_from_a_worker_through_the_same_gates) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  r.isFastStacking = true;
  GameObject& worker = s.engine.CreateObject("Worker");
  auto& load = worker.AddComponent<game::CollectedResources>();
  // The corn goes in first and lies under the egg, so the wanted item is on top.
  load.AddResouces(s.MakeItem(kCorn), false);
  load.AddResouces(s.MakeItem(kReceivedEgg), false);
  // The player holds a matching egg as well, so a receiver that looked at the wrong stack would be
  // noticed.
  s.Carry({kReceivedEgg});
  s.Run(1);

  // Set by hand to test the gate without waiting for an interval. The worker's load must stay as
  // it is while the flag is up.
  r.blocking = true;
  r.CheckResourcesFromWorker(worker);
  EXPECT_TRUE(r.firstInputs.empty());
  r.blocking = false;
  r.CheckResourcesFromWorker(worker);
  ASSERT_EQ(r.firstInputs.size(), 1u);
  EXPECT_EQ(load.Count(), 1);
  EXPECT_EQ(s.stack->Count(), 1) << "the player's stack is not touched";
  EXPECT_FALSE(s.player->inDropAction);
}

// What a helper's load of an egg under a corn gives an egg stack, by the room it has.
TEST(Receiver, takes_the_topmost_item_a_helper_carries_that_it_wants_while_it_has_room) {
  // A case gives the capacity, the items already held and whether a hand-over is expected. With
  // capacity 2 and two held the answer is no; with capacity 1 and none held the egg moves and
  // fills the stack.
  struct Case {
    const char* name;
    int cap;
    int alreadyHeld;
    bool moved;
  };
  const Case cases[] = {
      {"room for several", 8, 0, true},
      {"room for one", 1, 0, true},
      {"full", 2, 2, false},
      {"no room at all", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationScene s;
    Receiver& r = s.MakeReceiver(kReceivedEgg);
    r.firstInputCap = c.cap;
    r.isFastStacking = true;
    // Put straight into the list, past the checks under test, so the stack can begin at its
    // capacity.
    for (int i = 0; i < c.alreadyHeld; ++i) r.firstInputs.emplace_back(&s.MakeItem(kReceivedEgg));
    GameObject& helper = s.engine.CreateObject("Helper");
    // The load sits on a child of the helper, so the receiver has to search below the object it is
    // given.
    GameObject& hands = s.engine.CreateObject("Hands", &helper.transform());
    auto& load = hands.AddComponent<game::CollectedResources>();
    // Two items fill this load and set isFull. Giving the egg away must clear the flag, and a
    // refusal must leave it set.
    load.capacity = 2;
    load.AddResouces(s.MakeItem(kReceivedEgg), false);
    load.AddResouces(s.MakeItem(kCorn), false);
    s.Run(1);

    EXPECT_EQ(r.ReceiveFromHelper(helper), c.moved);
    EXPECT_EQ(static_cast<int>(r.firstInputs.size()), c.alreadyHeld + (c.moved ? 1 : 0));
    EXPECT_LE(static_cast<int>(r.firstInputs.size()), std::max(c.cap, c.alreadyHeld)) << "never past its capacity";
    ASSERT_EQ(load.Count(), c.moved ? 1 : 2);
    EXPECT_EQ(load.collectedResources.back()->GetComponent<game::ResourcesItem>()->resourcesType, kCorn)
        << "the corn it does not take stays";
    EXPECT_EQ(load.isFull, !c.moved) << "a lighter load is no longer full";
  }
}

TEST(Receiver, answers_a_helper_no_while_paced_or_when_nothing_it_carries_fits) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  r.isFastStacking = true;
  GameObject& helper = s.engine.CreateObject("Helper");
  GameObject& hands = s.engine.CreateObject("Hands", &helper.transform());
  auto& load = hands.AddComponent<game::CollectedResources>();
  load.AddResouces(s.MakeItem(kReceivedEgg), false);
  load.AddResouces(s.MakeItem(kReceivedEgg), false);
  s.Run(1);

  // The flags are raised one at a time, so the two refusals each have a single cause.
  r.isCollecting = true;
  EXPECT_FALSE(r.ReceiveFromHelper(helper));
  r.isCollecting = false;
  r.inEffect = true;
  EXPECT_FALSE(r.ReceiveFromHelper(helper));
  r.inEffect = false;
  EXPECT_TRUE(r.ReceiveFromHelper(helper));
  // No step is needed between the two hand-overs, since a fast-stacked item has no flight and no
  // interval is set.
  EXPECT_TRUE(r.ReceiveFromHelper(helper));
  EXPECT_FALSE(r.ReceiveFromHelper(helper)) << "an empty helper hands nothing over";
  EXPECT_EQ(r.firstInputs.size(), 2u);
  load.AddResouces(s.MakeItem(kCorn), false);
  EXPECT_FALSE(r.ReceiveFromHelper(helper)) << "corn is not for an egg stack";
}

TEST(Receiver, consumes_one_of_each_input_only_when_both_hold_items) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg, kCorn);
  r.isFastStacking = true;
  s.Carry({kReceivedEgg, kReceivedEgg});
  s.Run(1);
  Stay(s, r);
  s.Run(1);
  Stay(s, r);
  ASSERT_EQ(r.firstInputs.size(), 2u);

  // Despite its name this call also consumes. It must check both inputs before it removes
  // anything, otherwise a lack of corn would cost an egg.
  EXPECT_FALSE(r.CheckEnoughMatToProduce()) << "no corn";
  EXPECT_EQ(r.firstInputs.size(), 2u);

  s.Carry({kCorn});
  s.Run(1);
  Stay(s, r);
  ASSERT_EQ(r.secondInputs.size(), 1u);
  EXPECT_FALSE(Shown(r.secondBubble));
  // Handles are kept because the entries leave the lists on consumption. A handle also turns false
  // once its object is destroyed, which the last checks rely on.
  Handle<GameObject> newestEgg = r.firstInputs[1];
  Handle<GameObject> oldestEgg = r.firstInputs[0];
  Handle<GameObject> corn = r.secondInputs[0];

  EXPECT_TRUE(r.CheckEnoughMatToProduce());
  EXPECT_EQ(r.firstInputs.size(), 1u);
  EXPECT_EQ(r.firstInputs[0], oldestEgg);
  EXPECT_TRUE(r.secondInputs.empty());
  EXPECT_TRUE(Shown(r.secondBubble)) << "an emptied input asks again";
  // A consumed item is hidden at once but destroyed only later, so it is out of sight while it
  // still exists.
  EXPECT_FALSE(newestEgg->ActiveSelf());
  // The two runs reach 2.9 s and 3.1 s, one on either side of the 3 s delay.
  s.RunSeconds(2.9);
  EXPECT_TRUE(newestEgg) << "consumed items linger for 3 s";
  s.RunSeconds(0.2);
  EXPECT_FALSE(newestEgg);
  EXPECT_FALSE(corn);
}

TEST(Receiver, with_one_input_consumes_the_newest_and_with_another_count_nothing) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  EXPECT_FALSE(r.CheckEnoughMatToProduce());
  r.isFastStacking = true;
  s.Carry({kReceivedEgg});
  s.Run(1);
  Stay(s, r);
  EXPECT_TRUE(r.CheckHaveNextEgg());
  EXPECT_FALSE(Shown(r.firstBubble));
  EXPECT_TRUE(r.CheckEnoughMatToProduce());
  EXPECT_FALSE(r.CheckHaveNextEgg());
  EXPECT_TRUE(Shown(r.firstBubble));

  s.Carry({kReceivedEgg});
  s.Run(1);
  Stay(s, r);
  // Neither one input nor two, so no recipe applies: the answer is no and the egg that is held
  // must not be used up.
  r.numOfInput = 3;
  EXPECT_FALSE(r.CheckEnoughMatToProduce());
  EXPECT_TRUE(r.CheckHaveNextEgg());
}

TEST(Receiver, counts_as_text_with_words_and_keeps_its_bubble) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kCorn);
  r.withWord = true;
  r.firstInputCap = 6;
  r.isFastStacking = true;
  s.Run(1);
  // Called after the first step to have the text written again with the capacity of 6 set above.
  r.SetReceiver(kCorn, ResourcesType::None);
  EXPECT_EQ(r.TextCurrent->text, "0/6");
  s.Carry({kCorn, kCorn, kCorn});
  s.Run(1);
  for (int i = 0; i < 3; ++i) {
    Stay(s, r);
    s.Run(1);
  }
  EXPECT_EQ(r.TextCurrent->text, "3/6");
  // With words the bubble stays up although items are held; without them the first item hides it.
  EXPECT_TRUE(Shown(r.firstBubble));
  EXPECT_FALSE(r.CheckIfCornFull());

  Handle<GameObject> newest = r.firstInputs[2];
  // Takes from the newest end, so three items become one. Unlike consumed items these do not
  // linger for 3 s and are gone after a step.
  r.RemoveMat(2);
  EXPECT_EQ(r.TextCurrent->text, "1/6");
  EXPECT_EQ(r.firstInputs.size(), 1u);
  s.Run(1);
  EXPECT_FALSE(newest);
  // Asks for more than is there. With one item left the removal stops at an empty list, and the
  // text shows 0 rather than a negative number.
  r.RemoveMat(5);
  EXPECT_EQ(r.TextCurrent->text, "0/6");
  EXPECT_TRUE(r.firstInputs.empty());
}

TEST(Receiver, is_full_of_feed_at_its_first_capacity) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kCorn);
  r.firstInputCap = 2;
  r.isFastStacking = true;
  s.Carry({kCorn, kCorn, kCorn});
  s.Run(1);
  Stay(s, r);
  s.Run(1);
  Stay(s, r);
  s.Run(1);
  // A third contact at capacity 2 has to be refused, which leaves one corn with the player.
  Stay(s, r);
  EXPECT_TRUE(r.CheckIfCornFull());
  EXPECT_EQ(r.firstInputs.size(), 2u);
  EXPECT_EQ(s.stack->Count(), 1);
}

TEST(Receiver, set_receiver_makes_one_or_two_inputs_and_asks_for_their_kinds) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Run(1);
  r.SetReceiver(kReceivedEgg, kMilk);
  EXPECT_EQ(r.numOfInput, 2);
  EXPECT_TRUE(Shown(r.secondBubble));
  EXPECT_EQ(r.firstBubble->sprite, "") << "no game manager, no sprites";

  {
    engine::Engine::BuildScope scope(s.engine);
    GameObject& managerObject = s.engine.CreateObject("GameManager");
    managerObject.tag = "GameManager";
    auto& manager = managerObject.AddComponent<game::GameManager>();
    manager.BubbleWithoutSpace.resize(20);
    // Sprites are looked up by the kind's value less one, so the list needs an entry for the
    // highest kind in use.
    manager.BubbleWithoutSpace[static_cast<int>(kCorn) - 1] = "bubble_corn";
    manager.BubbleWithoutSpace[static_cast<int>(kMilk) - 1] = "bubble_milk";
    manager.BubbleWithoutSpace[static_cast<int>(kReceivedEgg) - 1] = "bubble_egg";
  }
  r.SetReceiver(kCorn, kMilk);
  EXPECT_EQ(r.firstBubble->sprite, "bubble_corn");
  EXPECT_EQ(r.secondBubble->sprite, "bubble_milk");

  // None as the second kind turns the second input off: the count drops to one and its bubble is
  // hidden.
  r.SetReceiver(kReceivedEgg, ResourcesType::None);
  EXPECT_EQ(r.numOfInput, 1);
  EXPECT_FALSE(Shown(r.secondBubble));
  EXPECT_EQ(r.firstBubble->sprite, "bubble_egg");
  EXPECT_EQ(r.secondBubble->sprite, "bubble_milk") << "a hidden bubble keeps its sprite";
  EXPECT_EQ(r.firstType, kReceivedEgg);
  EXPECT_EQ(r.secondType, ResourcesType::None);
}

TEST(Receiver, plays_the_light_haptic_when_an_item_from_the_player_lands) {
  StationScene s;
  Receiver& r = s.MakeReceiver(kReceivedEgg);
  s.Carry({kReceivedEgg});
  GameObject& helper = s.engine.CreateObject("Helper");
  helper.AddComponent<game::CollectedResources>().AddResouces(s.MakeItem(kReceivedEgg), false);
  s.Run(kSettle);
  // Flights onto the player's stack buzz too, so they are allowed to land and are then wiped from
  // the record before counting starts.
  s.haptics->Clear();

  Stay(s, r);
  // Stops one step before landing, which ties the haptic to the arrival and not to the take.
  s.Run(kFlightSteps - 1);
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::LightSelection), 0);
  s.Run(1);
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::LightSelection), 1);

  EXPECT_TRUE(r.ReceiveFromHelper(helper));
  s.Run(kFlightSteps);
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::LightSelection), 1) << "helpers hand over silently";
}

TEST(Receiver, switches_off_a_penned_chickens_outline) {
  StationScene s;
  Receiver& r = s.MakeReceiver(ResourcesType::Chicken);
  s.Carry({ResourcesType::Chicken});
  GameObject& chicken = *s.stack->collectedResources[0];
  auto& outline = chicken.AddComponent<engine::Outline>();
  s.Run(kSettle);
  Stay(s, r);
  // Checked before any step has run: the outline goes off at the take, not on landing.
  EXPECT_FALSE(outline.enabled());
  s.Run(kFlightSteps);
  EXPECT_EQ(chicken.transform().localPosition, Vec3(0.0f, 0.2f, 2.0f)) << "at the grid's first place";
}

}  // namespace
