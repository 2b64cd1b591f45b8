// CustomizeMenu: the customisation panel with a tab each for hats, clothes and tools. A tab
// tapped shows its list and is remembered ("lasttab_customize"), so the menu reopens on it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/Button.h"
#include "engine/present/Image.h"
#include "frame/CustomizeType.h"

namespace game {

// Only handles to these two classes are held here, so their names are enough; the .cpp includes
// the definitions.
class CustomizeButton;
class PlayerCustomize;

class CustomizeMenu : public engine::Component {
  HAYSTACK_COMPONENT(CustomizeMenu)

 public:
  // Views and tabs pair up by position: hat is 1, cloth 2 and tool 3. ShowTab skips an empty
  // handle and still handles the rest.
  engine::Handle<engine::GameObject> HatView;
  engine::Handle<engine::GameObject> ClothView;
  engine::Handle<engine::GameObject> ToolView;
  engine::Handle<engine::Image> HatTab;
  engine::Handle<engine::Image> ClothTab;
  engine::Handle<engine::Image> ToolTab;
  // Tint of the open tab's image; the other two get TabOffColor.
  engine::Vec4 TabOnColor{0.96f, 0.6f, 0.16f, 1.0f};
  engine::Vec4 TabOffColor{0.45f, 0.45f, 0.5f, 1.0f};
  // One list per type, filled by content. A button missing from its list keeps its tick when
  // another item of the type is selected.
  std::vector<engine::Handle<CustomizeButton>> HatButtons;
  std::vector<engine::Handle<CustomizeButton>> ClothButtons;
  std::vector<engine::Handle<CustomizeButton>> ToolButtons;
  engine::Handle<PlayerCustomize> playerCustomize;
  // Counts from 1. Content's value decides the tab opened when none has been saved.
  int currentIndex = 1;

  template <class B>
  static void Reflect(B& b) {
    b.Field("HatView", &CustomizeMenu::HatView);
    b.Field("ClothView", &CustomizeMenu::ClothView);
    b.Field("ToolView", &CustomizeMenu::ToolView);
    b.Field("HatTab", &CustomizeMenu::HatTab);
    b.Field("ClothTab", &CustomizeMenu::ClothTab);
    b.Field("ToolTab", &CustomizeMenu::ToolTab);
    b.Field("TabOnColor", &CustomizeMenu::TabOnColor);
    b.Field("TabOffColor", &CustomizeMenu::TabOffColor);
    b.Field("HatButtons", &CustomizeMenu::HatButtons);
    b.Field("ClothButtons", &CustomizeMenu::ClothButtons);
    b.Field("ToolButtons", &CustomizeMenu::ToolButtons);
    b.Field("playerCustomize", &CustomizeMenu::playerCustomize);
    b.Field("currentIndex", &CustomizeMenu::currentIndex);
    b.Operation("TabTapped", &CustomizeMenu::TabTapped);
    b.Operation("LoadSaveTab", &CustomizeMenu::LoadSaveTab);
  }

  void OnEnable() override;

  // Does nothing when the tab is already open.
  void TabTapped(int index);
  void LoadSaveTab();
  void SaveLastTab(int index);
  // Takes the tick off each listed button of the type and leaves the saved selection as it is.
  void DiselectAllButton(CustomizeType type);
  void UpdateCustomizePlayer(CustomizeType type);

 private:
  // Shared by TabTapped and LoadSaveTab; it redraws even when the index is the current one, which
  // the first opening relies on.
  void ShowTab(int index);
};

}  // namespace game
