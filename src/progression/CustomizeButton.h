// CustomizeButton: one item of the customisation menu. Bought with money (the price is checked
// again when pressed, and a purchase that would take the money below 0 is refused) or, for a
// bonus item, taken as the free bonus; once owned, pressing it wears it. The item worn shows
// its tick; an item the money does not cover is greyed.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/Button.h"
#include "engine/present/Text.h"
#include "frame/CustomizeType.h"

namespace game {

class CustomizeMenu;

class CustomizeButton : public engine::Component {
  HAYSTACK_COMPONENT(CustomizeButton)

 public:
  static constexpr std::string_view kFreeBonusName = "customize";

  CustomizeType customizeType = CustomizeType::Hat;
  int itemIndex = 1;
  int price = 0;
  bool isRvItem = false;
  bool isPurchased = false;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::GameObject> moneyImage;
  engine::Handle<engine::GameObject> VideoImage;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::GameObject> selectedTick;
  engine::Handle<CustomizeMenu> menu;
  // The price's colour when the money covers it, and when it does not.
  engine::Vec4 priceColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Vec4 priceGreyColor{0.5f, 0.5f, 0.5f, 1.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("customizeType", &CustomizeButton::customizeType);
    b.Field("itemIndex", &CustomizeButton::itemIndex);
    b.Field("price", &CustomizeButton::price, engine::NotNegative());
    b.Field("isRvItem", &CustomizeButton::isRvItem);
    b.Field("isPurchased", &CustomizeButton::isPurchased);
    b.Field("button", &CustomizeButton::button);
    b.Field("moneyImage", &CustomizeButton::moneyImage);
    b.Field("VideoImage", &CustomizeButton::VideoImage);
    b.Field("priceText", &CustomizeButton::priceText);
    b.Field("selectedTick", &CustomizeButton::selectedTick);
    b.Field("menu", &CustomizeButton::menu);
    b.Field("priceColor", &CustomizeButton::priceColor);
    b.Field("priceGreyColor", &CustomizeButton::priceGreyColor);
    b.Operation("ButtonPresses", &CustomizeButton::ButtonPresses);
    b.Operation("RVCompeted", &CustomizeButton::RVCompeted);
  }

  void OnEnable() override;

  void CheckIfPurchased();
  void SetTypeProperty();
  void CheckBuyAble();
  [[nodiscard]] bool CheckIfSelected() const;
  void SetSelected();
  void SetDisSelected();
  void SetPurchased();
  void ButtonPresses();
  // The free bonus granted: the item is the player's.
  void RVCompeted();
};

}  // namespace game
