/*
 * Switches the panel between its three tabs and passes selection changes on to the buttons and the
 * player's look. Opening the panel and tapping a tab both end in ShowTab, which redraws all three
 * tabs and saves the choice.
 */
#include "progression/CustomizeMenu.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "progression/CustomizeButton.h"
#include "progression/PlayerCustomize.h"

namespace game {

void CustomizeMenu::OnEnable() { LoadSaveTab(); }

void CustomizeMenu::LoadSaveTab() {
  // A result of 0 means no tab was saved, since tabs count from 1.
  const int last = engine().store().GetInt(saved::kLastCustomizeTab, 0);
  // The tab on screen is redrawn too: the panel may have been built showing another.
  ShowTab(last != 0 ? last : currentIndex);
}

void CustomizeMenu::TabTapped(int index) {
  if (index == currentIndex) return;
  ShowTab(index);
}

void CustomizeMenu::ShowTab(int index) {
  // An index outside 1 to 3 changes neither the screen nor the saved tab.
  if (index < 1 || index > 3) return;
  const engine::Handle<engine::Image>* tabs[] = {&HatTab, &ClothTab, &ToolTab};
  const engine::Handle<engine::GameObject>* views[] = {&HatView, &ClothView, &ToolView};
  for (int i = 0; i < 3; ++i) {
    // Array slot 0 is tab 1. The open tab's button is disabled, so only the other two can be
    // pressed.
    const bool on = i + 1 == index;
    if (engine::Image* tab = tabs[i]->Get()) {
      tab->color = on ? TabOnColor : TabOffColor;
      if (auto* b = tab->gameObject().GetComponent<engine::Button>()) b->interactable = !on;
    }
    if (engine::GameObject* view = views[i]->Get()) view->SetActive(on);
  }
  currentIndex = index;
  SaveLastTab(index);
}

void CustomizeMenu::SaveLastTab(int index) { engine().store().SetInt(saved::kLastCustomizeTab, index); }

void CustomizeMenu::DiselectAllButton(CustomizeType type) {
  // Any type other than Hat or Cloth uses the tool list.
  std::vector<engine::Handle<CustomizeButton>>& list =
      type == CustomizeType::Hat ? HatButtons : type == CustomizeType::Cloth ? ClothButtons : ToolButtons;
  for (const engine::Handle<CustomizeButton>& handle : list) {
    if (CustomizeButton* b = handle.Get()) b->SetDisSelected();
  }
}

void CustomizeMenu::UpdateCustomizePlayer(CustomizeType type) {
  if (PlayerCustomize* p = playerCustomize.Get()) p->UpdateCustomize(type);
}

}  // namespace game
