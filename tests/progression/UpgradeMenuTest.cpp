/*
 * Checks the upgrade menu through a ready-made scene with a player, stack, money, save store and
 * recorded haptics. Tests run one frame so that the scene starts, open the menu through the game
 * manager, then press by index: 0 speed, 1 heavy capacity, 2 light capacity, 3 equipment. A
 * purchase travels from the money to the saved key, from there to the player's speed, stack limits
 * or outlook, and back to the menu's level and price texts. Saved levels count from 0 while the
 * menu shows them from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/UpgradeScene.h"

using game::Equipment;
using game::PlayerOutlook;
using game::UpgradeMenu;
using game::UpgradeTypeFM;
using progressiontest::UpgradeScene;

namespace {

// With no keys in the store the levels count as 0, which gives "Lv 1" and the first price of each
// row. The checks hold at zero money too, since prices are shown whether or not they can be paid.
TEST(UpgradeMenu, with_no_saved_upgrades_it_offers_level_1_at_the_first_prices) {
  UpgradeScene s(0);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  EXPECT_EQ(s.menu->Speed_CurrentLvText->text, "Lv 1");
  EXPECT_EQ(s.menu->HeavyCapacity_CurrentLvText->text, "Lv 1");
  EXPECT_EQ(s.menu->LightCapacity_CurrentLvText->text, "Lv 1");
  EXPECT_EQ(s.PriceOf(s.menu->Speed_BuyButton).text, "520");
  EXPECT_EQ(s.PriceOf(s.menu->HeavyCapacity_BuyButton).text, "1570");
  EXPECT_EQ(s.PriceOf(s.menu->lightCapacity_BuyButton).text, "380");
  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Skateboard);
  EXPECT_EQ(s.PriceOf(s.menu->Equipment_BuyButton).text, "300");
}

TEST(UpgradeMenu, only_buttons_the_money_covers_are_clickable) {
  // 600 covers speed at 520, light capacity at 380 and the skateboard at 300, but not heavy
  // capacity at 1570.
  UpgradeScene s(600);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  EXPECT_TRUE(s.menu->Speed_BuyButton->interactable);
  EXPECT_TRUE(s.menu->lightCapacity_BuyButton->interactable);
  EXPECT_TRUE(s.menu->Equipment_BuyButton->interactable);
  EXPECT_FALSE(s.menu->HeavyCapacity_BuyButton->interactable);
  EXPECT_EQ(s.PriceOf(s.menu->HeavyCapacity_BuyButton).color, engine::Vec4(0.9f, 0.9f, 0.9f, 1.0f));
  EXPECT_EQ(s.PriceOf(s.menu->Speed_BuyButton).color, engine::Vec4(1.0f));
}

// The level is the saved one, counted from 0. For speed, column 9 is the last, so level 500 gets
// the same 16580. A negative level, a type without prices of its own and a value outside the enum
// all fall back to 1000 instead of failing.
TEST(UpgradeMenu, price_table_has_no_top_level_and_prices_odd_levels_at_1000) {
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 0), 520);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 8), 14103);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 9), 16580);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 500), 16580);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::HeavyCapacity, 4), 9600);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::HeavyCapacity, 12), 28900);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::LightCapacity, 7), 9975);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::LightCapacity, -1), 1000);
  EXPECT_EQ(UpgradeMenu::GetPricefor(UpgradeTypeFM::Trolley, 0), 1000);
  EXPECT_EQ(UpgradeMenu::GetPricefor(static_cast<UpgradeTypeFM>(42), 0), 1000);
}

TEST(UpgradeMenu, buying_speed_deducts_saves_the_key_and_pushes_the_speed_into_the_player) {
  UpgradeScene s(1000);
  s.Run(1);
  EXPECT_EQ(s.player->speed, 180.0f) << "the scene start pushed the base speed";
  s.gm->ShowUpgradeMenu();
  // Pays 520 out of 1000. The remaining 480 must agree in three places, the counter, the game data
  // and the store, because a mismatch would bring back the wrong balance later.
  s.menu->UpgradeButtonPressed(0);
  EXPECT_EQ(s.money->currentMoney, 480);
  EXPECT_EQ(s.data->currentMoney, 480);
  EXPECT_EQ(s.Saved("currentMoney"), 480);
  EXPECT_EQ(s.Saved("speedKey"), 1);
  EXPECT_EQ(s.data->walkingSpeed, 210);
  // One level adds 30 to the base speed of 180, and the player gets it at once without the menu
  // being closed.
  EXPECT_EQ(s.player->speed, 210.0f);
  EXPECT_EQ(s.menu->Speed_CurrentLvText->text, "Lv 2");
  EXPECT_EQ(s.PriceOf(s.menu->Speed_BuyButton).text, "975");
  EXPECT_FALSE(s.menu->Speed_BuyButton->interactable) << "480 no longer covers 975";
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::LightSelection), 1);
}

TEST(UpgradeMenu, nine_speed_purchases_reach_level_10_and_the_price_stays_at_the_last_column) {
  UpgradeScene s(1'000'000);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  // Nine presses take the saved level from 0 to 9, shown as "Lv 10". The next press still counts
  // as a purchase: the level goes to 10 in the store, and the price stays in the last column.
  for (int i = 0; i < 9; ++i) s.menu->UpgradeButtonPressed(0);
  EXPECT_EQ(s.menu->Speed_CurrentLvText->text, "Lv 10");
  EXPECT_EQ(s.menu->speed_Price_current, 16580);
  s.menu->UpgradeButtonPressed(0);
  EXPECT_EQ(s.menu->Speed_CurrentLvText->text, "Lv 11");
  EXPECT_EQ(s.menu->speed_Price_current, 16580);
  EXPECT_EQ(s.Saved("speedKey"), 10);
}

TEST(UpgradeMenu, capacity_purchases_raise_the_players_stack_limits) {
  UpgradeScene s(100'000);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  // Set by hand as if the old limit had been reached. Raising the limit has to clear it, or the
  // player would stay full with room to spare.
  s.stack->isFull = true;
  s.menu->UpgradeButtonPressed(2);
  s.menu->UpgradeButtonPressed(2);
  s.menu->UpgradeButtonPressed(1);
  EXPECT_EQ(s.Saved("lightcapacitykey"), 2);
  EXPECT_EQ(s.Saved("heavycapactiykey"), 1);
  EXPECT_EQ(s.stack->capacity, 3);
  EXPECT_EQ(s.stack->heavyCapacity, 2);
  EXPECT_FALSE(s.stack->isFull);
  // The second light level costs 819 rather than 380, so the sum also proves that the price moved
  // on between the two presses.
  EXPECT_EQ(s.money->currentMoney, 100'000 - 380 - 819 - 1570);
}

TEST(UpgradeMenu, equipment_comes_in_order_skateboard_trolley_liftfork_then_a_tick) {
  UpgradeScene s(100'000);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Skateboard);
  // The same index buys whichever equipment is next, so three identical presses buy three
  // different things, and the menu has to move on after each.
  s.menu->UpgradeButtonPressed(3);
  EXPECT_EQ(s.Saved("skateboardKey"), 1);
  EXPECT_EQ(s.Saved("trolleyKey"), -1) << "the trolley cannot be bought first";
  EXPECT_EQ(s.player->playerOutlook, PlayerOutlook::Skateboard);
  // The skateboard raises the base speed of 180 by 30 percent: 180 * 1.3 = 234.
  EXPECT_EQ(s.player->speed, 234.0f);

  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Trolley);
  EXPECT_EQ(s.menu->Equipment_Image->sprite, "trolley");
  EXPECT_EQ(s.menu->Equipment_DescriptionText->text, "Small Item Capacity 30% Up");
  EXPECT_EQ(s.PriceOf(s.menu->Equipment_BuyButton).text, "2000");
  s.menu->UpgradeButtonPressed(3);
  EXPECT_EQ(s.Saved("trolleyKey"), 1);
  EXPECT_EQ(s.player->playerOutlook, PlayerOutlook::Cart);

  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Liftfork);
  EXPECT_EQ(s.menu->Equipment_DescriptionText->text, "Heavy Item Capacity 100% Up");
  s.menu->UpgradeButtonPressed(3);
  EXPECT_EQ(s.Saved("liftforkKey"), 1);
  EXPECT_EQ(s.player->playerOutlook, PlayerOutlook::Car);
  EXPECT_EQ(s.stack->heavyCapacity, 2);

  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Completed);
  EXPECT_EQ(s.menu->Equipment_BuyButton->image()->sprite, "tick");
  EXPECT_FALSE(s.menu->Equipment_BuyButton->interactable);
  // The price label is hidden together with the button being switched off, as a completed list has
  // nothing left to charge for.
  EXPECT_FALSE(s.PriceOf(s.menu->Equipment_BuyButton).gameObject().ActiveSelf());
  EXPECT_EQ(s.money->currentMoney, 100'000 - 300 - 2000 - 6000);
}

TEST(UpgradeMenu, reopening_rebuilds_from_the_saved_levels) {
  // The callback fills the store before the scene starts, so the levels are found as a returning
  // player would have them.
  UpgradeScene s(0, [](engine::SaveStore& store) {
    store.SetInt("speedKey", 3);
    store.SetInt("skateboardKey", 1);
    store.SetInt("trolleyKey", 1);
  });
  s.Run(1);
  // Level 3 adds 50 to the base speed, and the skateboard's factor applies to the sum, not to the
  // base alone. The bought trolley does not change the speed.
  EXPECT_EQ(s.player->speed, 299.0f) << "(180 + 50) * 1.3 pushed at scene start";
  s.gm->ShowUpgradeMenu();
  EXPECT_EQ(s.menu->Speed_CurrentLvText->text, "Lv 4");
  EXPECT_EQ(s.menu->speed_Price_current, 4360);
  // Both earlier pieces are marked as owned, so the menu resumes at the third rather than at the
  // start of the order.
  EXPECT_EQ(s.menu->currentUpgradeEquipment, Equipment::Liftfork);
}

TEST(UpgradeMenu, closing_after_a_purchase_glows_at_the_player_once_and_the_glow_goes_after_4_seconds) {
  UpgradeScene s(5000);
  s.player->transform().localPosition = {4.0f, 0.0f, -2.0f};
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  s.gm->CloseUpgradeMenu();
  EXPECT_EQ(s.e.FindByName("UpgradeGlow"), nullptr) << "no purchase, no glow";

  s.gm->ShowUpgradeMenu();
  // Two purchases in one visit to the menu, yet one glow and one success haptic: the effect
  // belongs to closing the menu, not to each press.
  s.menu->UpgradeButtonPressed(0);
  s.menu->UpgradeButtonPressed(2);
  s.gm->CloseUpgradeMenu();
  engine::GameObject* glow = s.e.FindByName("UpgradeGlow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->transform().Position(), engine::Vec3(4.0f, 0.0f, -2.0f));
  EXPECT_EQ(s.haptics->Count(engine::HapticPreset::Success), 1);
  // Cleared on closing, so opening and closing again without buying does not repeat the glow.
  EXPECT_FALSE(s.menu->isJustUpgraded);
  // The glow must last 195 frames and be gone by 205, which leaves five frames of tolerance on
  // either side of 200.
  s.Run(195);
  EXPECT_NE(s.e.FindByName("UpgradeGlow"), nullptr);
  s.Run(10);
  EXPECT_EQ(s.e.FindByName("UpgradeGlow"), nullptr);
}

TEST(UpgradeMenu, an_unknown_button_index_costs_nothing_and_changes_no_level) {
  // 700 would pay for speed, light capacity or the skateboard, so it is the index and not the
  // money that stops the purchase.
  UpgradeScene s(700);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  s.menu->UpgradeButtonPressed(7);
  EXPECT_EQ(s.money->currentMoney, 700);
  for (const char* key : {"speedKey", "heavycapactiykey", "lightcapacitykey", "skateboardKey"})
    EXPECT_FALSE(s.e.store().HasKey(key)) << key;
}

TEST(UpgradeMenu, bound_buy_operations_reach_the_buttons_indices) {
  UpgradeScene s(1000);
  s.Run(1);
  s.gm->ShowUpgradeMenu();
  // A binding names its operation by text and passes no argument, so the index is part of the
  // name: the trailing 2 is light capacity, and 1000 - 380 leaves 620.
  EXPECT_TRUE(s.menu->CallOperation("UpgradeButtonPressed2"));
  EXPECT_EQ(s.Saved("lightcapacitykey"), 1);
  EXPECT_EQ(s.money->currentMoney, 620);
}

TEST(UpgradeMenu, a_press_on_a_button_the_money_does_not_cover_is_refused) {
  UpgradeScene s(1000);
  s.Run(1);
  // The listeners are bound so that Click takes the whole path of a real press. Other tests call
  // the menu directly and so go past the button's own interactable check.
  s.menu->HeavyCapacity_BuyButton->AddListener(*s.menu, "UpgradeButtonPressed1");
  s.menu->Speed_BuyButton->AddListener(*s.menu, "UpgradeButtonPressed0");
  s.gm->ShowUpgradeMenu();
  // Click reports whether the press was accepted. A refused one must leave both the money and the
  // saved key untouched.
  EXPECT_FALSE(s.menu->HeavyCapacity_BuyButton->Click());
  EXPECT_EQ(s.money->currentMoney, 1000);
  EXPECT_FALSE(s.e.store().HasKey("heavycapactiykey"));
  EXPECT_TRUE(s.menu->Speed_BuyButton->Click());
  EXPECT_EQ(s.money->currentMoney, 480);
  // 480 no longer covers the next speed level: the same button now refuses.
  EXPECT_FALSE(s.menu->Speed_BuyButton->Click());
  EXPECT_EQ(s.money->currentMoney, 480);
  EXPECT_EQ(s.Saved("speedKey"), 1);
}

TEST(UpgradeMenu, button_options_show_or_lock_a_row_and_colour_its_siblings) {
  // The menu's own rows are not used. A row of the same shape is built by hand: an image holding
  // the button, a lock, two texts and an icon as children. The menu functions receive just the
  // button and reach the rest through its parent.
  UpgradeScene s(0);
  auto& row = s.e.CreateObject("Row");
  row.AddComponent<engine::Image>();
  auto& buttonObject = s.e.CreateObject("Buy", &row.transform());
  auto& button = buttonObject.AddComponent<engine::Button>();
  auto& lock = s.e.CreateObject("Lock", &row.transform());
  auto& level = s.e.CreateObject("CurrentLvText", &row.transform()).AddComponent<engine::Text>();
  auto& name = s.e.CreateObject("Name", &row.transform()).AddComponent<engine::Text>();
  auto& icon = s.e.CreateObject("Icon", &row.transform()).AddComponent<engine::Image>();
  s.Run(1);

  // Locking hides the button, disables it, shows the lock and turns the row and its texts and icon
  // the same grey.
  UpgradeMenu::LockButtonOption(&button);
  const engine::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_FALSE(buttonObject.ActiveSelf());
  EXPECT_FALSE(button.enabled());
  EXPECT_TRUE(lock.ActiveSelf());
  EXPECT_EQ(row.GetComponent<engine::Image>()->color, grey);
  EXPECT_EQ(level.color, grey);
  EXPECT_EQ(name.color, grey);
  EXPECT_EQ(icon.color, grey);

  // Undoes the lock on the same row. The colours do not all return to white: the level text
  // becomes blue and the name black, while the row image and the icon become white.
  UpgradeMenu::ShowButtonOption(&button);
  EXPECT_TRUE(buttonObject.ActiveSelf());
  EXPECT_TRUE(button.enabled());
  EXPECT_FALSE(lock.ActiveSelf());
  EXPECT_EQ(row.GetComponent<engine::Image>()->color, engine::Vec4(1.0f));
  EXPECT_EQ(level.color, engine::Vec4(0.01f, 0.3f, 0.7f, 1.0f));
  EXPECT_EQ(name.color, engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(icon.color, engine::Vec4(1.0f));
}

}  // namespace
