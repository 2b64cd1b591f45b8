/*
 * Checks the places in a level that lead to upgrades: the room that opens the menu or grants a
 * fake upgrade, the red dot, the centre that stays hidden until enough money is earned, and the
 * floating label. Each test builds its own UpgradeScene, adds what it needs, advances a counted
 * number of frames and then reads the panel, the store or the component. Most room tests call
 * PlayerEntered and PlayerLeft directly; one moves the player's body through a trigger instead.
 * Waits are tested from both sides, with a frame count just short of the limit and one just past
 * it.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "progression/FirstUpgradeChecker.h"
#include "progression/UpgradeEffect.h"
#include "progression/UpgradeRoom.h"
#include "progression/UpgradeScene.h"

using game::UpgradeRoom;
using game::UpgradeTypeFM;
using progressiontest::UpgradeScene;

namespace {

// The build scope closes on return, after both fields are set, so the room is not enabled with the
// default values. The defaults give a real room that opens the menu.
game::UpgradeRoom& AddRoom(UpgradeScene& s, bool fake = false, int fakeType = 0) {
  engine::Engine::BuildScope scope(s.e);
  auto& room = s.e.CreateObject("UpgradeRoom").AddComponent<UpgradeRoom>();
  room.isFakeUpgrade = fake;
  room.FakeType = fakeType;
  return room;
}

TEST(UpgradeRoom, standing_in_it_for_half_a_second_opens_the_menu_once_per_stay) {
  UpgradeScene s;
  UpgradeRoom& room = AddRoom(s);
  s.Run(1);
  room.PlayerEntered();
  // 20 frames are 0.4 s, short of the half second; the ten that follow bring the stay to 0.6 s.
  s.Run(20);
  EXPECT_FALSE(s.panel->ActiveSelf());
  s.Run(10);
  EXPECT_TRUE(s.panel->ActiveSelf());
  EXPECT_TRUE(room.isMenuShow);
  EXPECT_FLOAT_EQ(s.e.time().timeScale, 1.0f) << "the first upgrade panel does not pause";
  s.gm->CloseUpgradeMenu();
  // Two seconds is four times the contact time, so a wait that started over during the same stay
  // would show up here.
  s.Run(100);
  EXPECT_FALSE(s.panel->ActiveSelf()) << "staying on does not reopen it";
  room.PlayerLeft();
  EXPECT_FALSE(room.isMenuShow);
  room.PlayerEntered();
  s.Run(30);
  EXPECT_TRUE(s.panel->ActiveSelf());
}

TEST(UpgradeRoom, the_players_body_walking_through_its_trigger_opens_and_resets_it) {
  UpgradeScene s;
  // UpgradeScene does not register the physics types, so this has to come before the first
  // collider is added.
  engine::RegisterPhysicsTypes(s.e.types());
  UpgradeRoom* room = nullptr;
  {
    engine::Engine::BuildScope scope(s.e);
    auto& floor = s.e.CreateObject("UpgradeRoom");
    // Ten units from the player's starting place, so the first frames run without contact and the
    // later move is what causes it.
    floor.transform().localPosition = {10.0f, 0.0f, 0.0f};
    auto& volume = floor.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3.0f, 2.0f, 3.0f};
    room = &floor.AddComponent<UpgradeRoom>();
  }
  // Outside the build scope: the player object already exists, and components added to an
  // existing object inside a scope are not enabled when it closes.
  s.player->gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  // With the kinematic body added above, the capsule goes where SetPosition puts it and gravity
  // does not pull it away.
  s.player->gameObject().AddComponent<engine::CapsuleCollider>();
  s.Run(5);
  EXPECT_FALSE(room->isInContact);
  s.player->transform().SetPosition({10.0f, 0.0f, 0.0f});
  // Contact is found by the physics step, not by SetPosition itself, so frames must run before the
  // flag is read.
  s.Run(2);
  EXPECT_TRUE(room->isInContact);
  s.Run(30);
  EXPECT_TRUE(s.panel->ActiveSelf());
  s.player->transform().SetPosition({-10.0f, 0.0f, 0.0f});
  s.Run(2);
  EXPECT_FALSE(room->isInContact);
  EXPECT_FALSE(room->isMenuShow);
}

TEST(UpgradeRoom, leaving_before_the_contact_time_resets_the_wait) {
  UpgradeScene s;
  UpgradeRoom& room = AddRoom(s);
  s.Run(1);
  room.PlayerEntered();
  s.Run(20);
  room.PlayerLeft();
  EXPECT_EQ(room.contactTime, 0.0f);
  room.PlayerEntered();
  // The two stays add up to 0.8 s. A wait carried over from the first would have opened the panel
  // by now; only ten more frames in this stay do.
  s.Run(20);
  EXPECT_FALSE(s.panel->ActiveSelf());
  s.Run(10);
  EXPECT_TRUE(s.panel->ActiveSelf());
}

TEST(UpgradeRoom, a_fake_room_of_type_1_gives_the_skateboard_and_speed_2_once) {
  UpgradeScene s;
  UpgradeRoom& room = AddRoom(s, true, 1);
  s.Run(1);
  room.PlayerEntered();
  s.Run(30);
  EXPECT_FALSE(s.panel->ActiveSelf()) << "a fake room opens no menu";
  EXPECT_EQ(s.Saved("skateboardKey"), 1);
  EXPECT_EQ(s.Saved("speedKey"), 2);
  EXPECT_EQ(s.player->speed, 292.0f);
  EXPECT_EQ(s.player->playerOutlook, game::PlayerOutlook::Skateboard);
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::Success), 1);

  // Overwrites the granted level so that a second grant would be visible: it would put 2 back in
  // place of 0.
  s.e.store().SetInt("speedKey", 0);
  room.PlayerLeft();
  room.PlayerEntered();
  s.Run(30);
  EXPECT_EQ(s.Saved("speedKey"), 0) << "entering again does nothing";
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::Success), 1);
}

TEST(UpgradeRoom, a_fake_room_of_type_2_sets_small_item_capacity_5_and_other_types_do_nothing) {
  // A fresh scene for each type keeps one type's saved keys out of the next. 0 and 3 lie on either
  // side of the two types that grant something.
  for (int type : {2, 0, 3}) {
    UpgradeScene s;
    UpgradeRoom& room = AddRoom(s, true, type);
    s.Run(1);
    room.PlayerEntered();
    s.Run(30);
    if (type == 2) {
      EXPECT_EQ(s.Saved("lightcapacitykey"), 5);
      // Saved level 5 gives room for 6 items, so level and capacity are not the same number.
      EXPECT_EQ(s.stack->capacity, 6);
    } else {
      // Tests for the key itself, since even a saved 0 would mean that the room had written
      // something.
      EXPECT_FALSE(s.e.store().HasKey("lightcapacitykey")) << type;
      EXPECT_FALSE(room.fakeUpgradeDone) << type;
    }
  }
}

TEST(UpgradeRoom, pan_to_player_opens_the_menu_a_second_later) {
  UpgradeScene s;
  UpgradeRoom& room = AddRoom(s);
  s.Run(1);
  room.PanToPlayer();
  // 45 frames are 0.9 s and the ten after them make 1.1 s, on either side of the one-second delay.
  // PlayerEntered is not called, so contact plays no part.
  s.Run(45);
  EXPECT_FALSE(s.panel->ActiveSelf());
  s.Run(10);
  EXPECT_TRUE(s.panel->ActiveSelf());
}

TEST(UpgradeRedDot, shows_when_any_next_level_is_affordable_then_waits_for_a_purchase) {
  UpgradeScene s(379);
  s.menu->skateboard_Price = 5000;  // keep equipment out of this case
  s.menu->trolley_Price = 5000;
  s.menu->liftfork_Price = 5000;
  s.Run(1);
  EXPECT_FALSE(s.redDot->ActiveSelf());
  s.money->AddMoney(1);  // 380 covers the first small-item level
  // 250 frames make the 5 s between checks, and one more gets past the boundary.
  s.Run(251);            // the next check, 5 s later
  EXPECT_TRUE(s.redDot->ActiveSelf());
  EXPECT_TRUE(s.dot->isPasuedCheck);
  // Leaves 80, too little for a new check to light the dot. It stays lit through the next 10 s
  // because checking is paused, and goes out once a purchase makes the checker look again.
  s.money->ReduceMoney(300);
  s.Run(500);
  EXPECT_TRUE(s.redDot->ActiveSelf()) << "paused until a purchase";
  s.dot->UpgradeMenuUpgraded();
  EXPECT_FALSE(s.redDot->ActiveSelf());
  EXPECT_FALSE(s.dot->isPasuedCheck);
}

TEST(UpgradeRedDot, equipment_flags_are_zero_until_the_first_purchase_in_the_scene) {
  UpgradeScene s(400, [](engine::SaveStore& store) {
    store.SetInt("skateboardKey", 1);
    // Level 20 in all three keeps these upgrades from lighting the dot, so the result depends on
    // equipment alone.
    store.SetInt("lightcapacitykey", 20);
    store.SetInt("speedKey", 20);
    store.SetInt("heavycapactiykey", 20);
  });
  s.Run(1);
  // 400 covers the menu's skateboard price, bought or not, since the flags are not read yet.
  EXPECT_TRUE(s.redDot->ActiveSelf());
  // Reads the saved flags. With the skateboard now known to be bought, 400 does not reach the next
  // price of 2000 and the dot goes out.
  s.dot->UpgradeMenuUpgraded();
  EXPECT_EQ(s.dot->isSkateboardUpgraded, 1);
  EXPECT_FALSE(s.redDot->ActiveSelf());
}

TEST(FirstUpgradeChecker, keeps_the_centre_hidden_until_money_first_reaches_the_target_and_remembers) {
  // Lives outside the first scene's block, because that scene's store ends with it and the flag
  // must reach the second scene.
  engine::SaveStore carried = engine::SaveStore::InMemory();
  {
    UpgradeScene s(100);
    engine::GameObject* centre = nullptr;
    {
      engine::Engine::BuildScope scope(s.e);
      centre = &s.e.CreateObject("UpgradeCenter");
      auto& checker = s.e.CreateObject("Checker").AddComponent<game::FirstUpgradeChecker>();
      checker.UpgradeCenter = centre;
      checker.keystring = "firstupgrade_farm1";
      checker.moneyTarget = 500;
    }
    s.Run(2);
    EXPECT_FALSE(centre->ActiveSelf());
    // 100 + 399 = 499, one short of the target; the single unit added next makes exactly 500,
    // which already counts as reached.
    s.money->AddMoney(399);
    s.Run(2);
    EXPECT_FALSE(centre->ActiveSelf());
    s.money->AddMoney(1);
    s.Run(1);
    EXPECT_TRUE(centre->ActiveSelf());
    EXPECT_EQ(s.Saved("firstupgrade_farm1"), 1);
    // Back to 0 money: the centre stays visible because reaching the target once is enough.
    s.money->ReduceMoney(500);
    s.Run(2);
    EXPECT_TRUE(centre->ActiveSelf());
    carried.SetInt("firstupgrade_farm1", s.Saved("firstupgrade_farm1"));
  }
  // The flag is in the store before the checker exists, and the money is 0, so only the saved flag
  // can make the centre visible.
  UpgradeScene next(0, [&](engine::SaveStore& store) { store.SetInt("firstupgrade_farm1", carried.GetInt("firstupgrade_farm1")); });
  engine::GameObject* centre = nullptr;
  {
    engine::Engine::BuildScope scope(next.e);
    centre = &next.e.CreateObject("UpgradeCenter");
    auto& checker = next.e.CreateObject("Checker").AddComponent<game::FirstUpgradeChecker>();
    checker.UpgradeCenter = centre;
    checker.keystring = "firstupgrade_farm1";
    checker.moneyTarget = 500;
  }
  next.Run(2);
  EXPECT_TRUE(centre->ActiveSelf()) << "visible in later runs with no money";
}

TEST(UpgradeEffect, the_label_hangs_one_unit_above_its_target_and_follows_it) {
  UpgradeScene s;
  auto& labelObject = s.e.CreateObject("Tip");
  auto& text = labelObject.AddComponent<engine::Text>();
  auto& effect = labelObject.AddComponent<game::UpgradeEffect>();
  effect.tipText = &text;
  auto& target = s.e.CreateObject("Target");
  target.transform().localPosition = {1.0f, 2.0f, 3.0f};
  s.Run(1);
  effect.SetTargetAndText(&target, "Speed Up!");
  // The text changes at once, while the position is checked only after another frame.
  EXPECT_EQ(text.text, "Speed Up!");
  s.Run(1);
  EXPECT_EQ(labelObject.transform().Position(), engine::Vec3(1.0f, 3.0f, 3.0f));
  // Moved without a second SetTargetAndText call, so the label has to read the target's position
  // again: y 0 becomes 1.
  target.transform().localPosition = {-5.0f, 0.0f, 0.0f};
  s.Run(1);
  EXPECT_EQ(labelObject.transform().Position(), engine::Vec3(-5.0f, 1.0f, 0.0f));
}

}  // namespace
