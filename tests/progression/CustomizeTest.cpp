// Customisation: a new game's outfit, buying an item (and a purchase refused when the money
// fell meanwhile), the outfits made of several pieces, the bonus item taken as the free bonus
// and the tab the menu reopens on.
#include <gtest/gtest.h>

#include <array>

#include "base/FreeBonus.h"
#include "engine/present/Button.h"
#include "engine/present/Image.h"
#include "engine/present/Text.h"
#include "progression/AwayScene.h"
#include "progression/CustomizeButton.h"
#include "progression/CustomizeMenu.h"
#include "progression/PlayerCustomize.h"

using namespace progressiontest;
using game::CustomizeType;

namespace {

// The farmer with three pieces of each category and the menu (hidden) with three items per
// tab: item 1 owned, item 2 for 100, item 3 a bonus item.
struct Wardrobe {
  game::PlayerCustomize* wearer = nullptr;
  game::CustomizeMenu* menu = nullptr;
  engine::GameObject* panel = nullptr;
  std::array<std::array<game::CustomizeButton*, 3>, 3> items{};

  // Builds onto an existing scene, which must outlive this object. Tests then set money or saved
  // values, run two frames so that the components have started, and open the panel with
  // SetActive(true); what the buttons show is checked after that.
  explicit Wardrobe(AwayScene& s) {
    engine::Engine& e = s.e;
    engine::Engine::BuildScope scope(e);
    wearer = &s.player->AddComponent<game::PlayerCustomize>();
    // Four pieces per category although there are three items, because cloth item 3 is made of
    // pieces 2 and 3. This is why the expected lists below have four entries.
    for (auto* list : {&wearer->Hats, &wearer->Cloths, &wearer->Tools}) {
      for (int i = 0; i < 4; ++i) list->emplace_back(&e.CreateObject("Piece", &s.player->transform()));
    }
    panel = &e.CreateObject("CustomizePanel");
    panel->SetActive(false);
    menu = &panel->AddComponent<game::CustomizeMenu>();
    menu->playerCustomize = wearer;
    // The three arrays run in the same order: hat, cloth, tool. The index t also becomes the
    // item's CustomizeType and the first index into items, so this order must match the values of
    // that enum.
    engine::Handle<engine::GameObject>* views[] = {&menu->HatView, &menu->ClothView, &menu->ToolView};
    engine::Handle<engine::Image>* tabs[] = {&menu->HatTab, &menu->ClothTab, &menu->ToolTab};
    std::vector<engine::Handle<game::CustomizeButton>>* lists[] = {&menu->HatButtons, &menu->ClothButtons, &menu->ToolButtons};
    for (int t = 0; t < 3; ++t) {
      auto& tab = e.CreateObject("Tab", &panel->transform());
      *tabs[t] = &tab.AddComponent<engine::Image>();
      tab.AddComponent<engine::Button>();
      auto& view = e.CreateObject("View", &panel->transform());
      *views[t] = &view;
      for (int i = 0; i < 3; ++i) {
        auto& o = e.CreateObject("Item", &view.transform());
        auto& item = o.AddComponent<game::CustomizeButton>();
        item.customizeType = static_cast<CustomizeType>(t);
        // Items count from 1 while i and the pieces count from 0: hat item 2 is i = 1 and shows
        // piece 1.
        item.itemIndex = i + 1;
        item.price = i == 1 ? 100 : 0;
        item.isPurchased = i == 0;
        item.isRvItem = i == 2;
        item.button = &o.AddComponent<engine::Button>();
        item.priceText = &e.CreateObject("Price", &o.transform()).AddComponent<engine::Text>();
        item.selectedTick = &e.CreateObject("Tick", &o.transform());
        item.menu = menu;
        lists[t]->emplace_back(&item);
        items[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = &item;
      }
    }
  }

  // Takes the item number as the game counts it, so n must be 1 to 3; Item(CustomizeType::Hat, 2)
  // reads items[0][1].
  [[nodiscard]] game::CustomizeButton& Item(CustomizeType t, int n) const {
    return *items[static_cast<std::size_t>(t)][static_cast<std::size_t>(n - 1)];
  }
  // Gives one flag per piece in list order, so comparing the whole result also proves that no
  // other piece is left showing. It reads the piece's own active flag, not whether its parents are
  // active.
  [[nodiscard]] std::vector<bool> Shown(const std::vector<engine::Handle<engine::GameObject>>& pieces) const {
    std::vector<bool> shown;
    for (const auto& p : pieces) shown.push_back(p->ActiveSelf());
    return shown;
  }
};

TEST(Customize, a_new_game_wears_item_one_of_each_without_buying_it) {
  AwayScene s;
  Wardrobe w(s);
  s.Frames(2);
  for (const auto* pieces : {&w.wearer->Hats, &w.wearer->Tools}) {
    // The fixture hides no pieces, so the three false entries are the wearer's own work.
    EXPECT_EQ(w.Shown(*pieces), (std::vector<bool>{true, false, false, false}));
  }
  EXPECT_EQ(w.Shown(w.wearer->Cloths), (std::vector<bool>{true, false, false, false}));
  w.panel->SetActive(true);
  EXPECT_TRUE(w.Item(CustomizeType::Hat, 1).selectedTick->ActiveSelf());
  EXPECT_FALSE(w.Item(CustomizeType::Hat, 2).button->interactable) << "no money for it";
}

TEST(Customize, buying_takes_the_price_selects_the_item_and_dresses_the_farmer_at_once) {
  AwayScene s;
  Wardrobe w(s);
  // The money is added before the panel opens, because the button's enabled state follows the
  // money at the time it is drawn. Item 2 costs 100, which leaves 50.
  s.money->AddMoney(150);
  s.Frames(2);
  w.panel->SetActive(true);
  game::CustomizeButton& cap = w.Item(CustomizeType::Hat, 2);
  ASSERT_TRUE(cap.button->interactable);
  cap.ButtonPresses();
  EXPECT_EQ(s.money->currentMoney, 50);
  EXPECT_TRUE(cap.isPurchased);
  // Two kinds of key are saved: the category and item number for ownership, and the category with
  // "selected" for the item worn, which is stored as the item number 2 and not as piece index 1.
  EXPECT_EQ(s.e.store().GetInt("Hat2", 0), 1);
  EXPECT_EQ(s.e.store().GetInt("Hatselected", 0), 2);
  EXPECT_TRUE(cap.selectedTick->ActiveSelf());
  EXPECT_FALSE(w.Item(CustomizeType::Hat, 1).selectedTick->ActiveSelf());
  EXPECT_EQ(w.Shown(w.wearer->Hats), (std::vector<bool>{false, true, false, false}));
  w.Item(CustomizeType::Hat, 1).ButtonPresses();
  EXPECT_EQ(w.Shown(w.wearer->Hats), (std::vector<bool>{true, false, false, false})) << "an owned item is worn again for free";
  EXPECT_EQ(s.money->currentMoney, 50);
}

TEST(Customize, a_purchase_after_the_money_fell_is_refused_and_never_takes_it_below_zero) {
  AwayScene s;
  Wardrobe w(s);
  s.money->AddMoney(120);
  s.Frames(2);
  w.panel->SetActive(true);
  game::CustomizeButton& vest = w.Item(CustomizeType::Cloth, 2);
  ASSERT_TRUE(vest.button->interactable) << "drawn while the money covered it";
  // The button stays enabled from when 120 covered the price of 100, so the press has to compare
  // again: without that check 60 - 100 would leave -40. The refusal also disables the button and
  // saves nothing.
  s.money->ReduceMoney(60);  // spent elsewhere since
  vest.ButtonPresses();
  EXPECT_EQ(s.money->currentMoney, 60);
  EXPECT_FALSE(vest.isPurchased);
  EXPECT_FALSE(vest.button->interactable);
  EXPECT_EQ(s.e.store().GetInt("Cloth2", 0), 0);
}

TEST(Customize, outfits_show_their_pieces_and_an_unknown_choice_changes_nothing) {
  struct Case {
    int selected;
    std::vector<int> pieces;
  };
  // Choice 0 wears nothing and still counts as known. Outfits of several pieces push later ones
  // along, so a piece index can't be worked out as the choice minus one: choice 8 is piece 10.
  const Case cases[] = {{0, {}}, {1, {0}}, {3, {2, 3}}, {7, {7, 8, 9}}, {8, {10}}};
  for (const Case& c : cases) {
    std::vector<int> pieces;
    ASSERT_TRUE(game::PlayerCustomize::ClothPieces(c.selected, pieces)) << c.selected;
    EXPECT_EQ(pieces, c.pieces) << c.selected;
  }
  // The list starts with a value in it to show that a refused choice neither clears the output nor
  // adds to it.
  std::vector<int> untouched{42};
  EXPECT_FALSE(game::PlayerCustomize::ClothPieces(9, untouched));
  EXPECT_EQ(untouched, (std::vector<int>{42}));
}

TEST(Customize, the_bonus_item_is_the_free_bonus_once_then_waits_five_minutes) {
  AwayScene s;
  Wardrobe w(s);
  s.Frames(2);
  w.panel->SetActive(true);
  // Tabs are numbered from 1, so 3 is the tool tab, although the CustomizeType for tools is index
  // 2 here.
  w.menu->TabTapped(3);
  game::CustomizeButton& rake = w.Item(CustomizeType::Tool, 3);
  EXPECT_EQ(rake.priceText->text, "FREE");
  rake.ButtonPresses();
  EXPECT_TRUE(rake.isPurchased);
  EXPECT_EQ(w.Shown(w.wearer->Tools), (std::vector<bool>{false, false, true, false}));
  // A hat is tried after a tool to show that the wait is shared between categories and doesn't
  // belong to the item that was taken.
  game::CustomizeButton& topHat = w.Item(CustomizeType::Hat, 3);
  topHat.ButtonPresses();
  EXPECT_FALSE(topHat.isPurchased) << "the bonus waits five minutes";
  // Five minutes are 300 seconds; 301 lands just past the end of the wait.
  s.Later(301);
  topHat.ButtonPresses();
  EXPECT_TRUE(topHat.isPurchased);
}

TEST(Customize, the_menu_reopens_on_the_tab_used_last_and_the_open_tab_ignores_a_tap) {
  AwayScene s;
  Wardrobe w(s);
  s.Frames(2);
  w.panel->SetActive(true);
  EXPECT_TRUE(w.menu->HatView->ActiveSelf());
  w.menu->TabTapped(3);
  EXPECT_TRUE(w.menu->ToolView->ActiveSelf());
  EXPECT_FALSE(w.menu->HatView->ActiveSelf());
  EXPECT_EQ(s.e.store().GetInt("lasttab_customize", 0), 3);
  EXPECT_FALSE(w.menu->ToolTab->gameObject().GetComponent<engine::Button>()->interactable);
  w.panel->SetActive(false);

  // The second scene is given tab 2, not the 3 saved above, so opening on cloths can only come
  // from this value. It is written before the menu is built, so the menu finds it when it opens.
  AwayScene again;
  again.e.store().SetInt("lasttab_customize", 2);
  Wardrobe reopened(again);
  again.Frames(2);
  reopened.panel->SetActive(true);
  EXPECT_TRUE(reopened.menu->ClothView->ActiveSelf());
  EXPECT_FALSE(reopened.menu->HatView->ActiveSelf());
  EXPECT_EQ(reopened.menu->currentIndex, 2);
}

}  // namespace
