// UpgradeMenu: the upgrade panel. Each time it is enabled it rebuilds itself from the saved
// levels: the price and "Lv " label of speed, heavy capacity and small-item capacity, the
// next piece of equipment (skateboard, then trolley, then liftfork, then a tick), and which
// buy buttons the money covers. A buy button deducts the price, saves and applies the next
// level, refreshes the menu and the red dot; closing the menu after a purchase shows the
// glow at the player.
//
// Content binds the buy buttons to "UpgradeButtonPressed0" .. "UpgradeButtonPressed3"
// (speed, heavy, small items, equipment), since a button's call carries no argument; a call
// that carries one (a script line) may name "UpgradeButtonPressed" with the index.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/Button.h"
#include "engine/present/Image.h"
#include "engine/present/Text.h"
#include "base/UpgradeEnums.h"

namespace game {

class GameManager;
class MoneyManager;
class UpgradeManager;
class UpgradeRedDotChecker;

class UpgradeMenu : public engine::Component {
  HAYSTACK_COMPONENT(UpgradeMenu)

 public:
  engine::Handle<engine::Button> Speed_BuyButton;
  engine::Handle<engine::Button> HeavyCapacity_BuyButton;
  engine::Handle<engine::Button> lightCapacity_BuyButton;
  engine::Handle<engine::Button> Equipment_BuyButton;
  engine::Handle<engine::Text> Speed_CurrentLvText;
  engine::Handle<engine::Text> HeavyCapacity_CurrentLvText;
  engine::Handle<engine::Text> LightCapacity_CurrentLvText;
  engine::Handle<engine::Text> Equipment_DescriptionText;
  engine::Handle<engine::Image> Equipment_Image;
  std::string Equipment_Sprite_Trolley;
  std::string Equipment_Sprite_Liftfork;
  std::string TickSprite;
  int speed_Price_current = 0;
  int heavyCapacity_Price_current = 0;
  int lightCapacity_Price_current = 0;
  int equipment_Price_current = 0;
  int skateboard_Price = 0;
  int trolley_Price = 0;
  int liftfork_Price = 0;
  Equipment currentUpgradeEquipment = Equipment::Skateboard;
  engine::Handle<UpgradeRedDotChecker> upgradeRedDotChecker;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UpgradeManager> upgradeManager;
  bool isJustUpgraded = false;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void CheckMenuItemStatus();
  void CheckPriceAndLvForAllItems();
  void SetPrice(UpgradeTypeFM type);
  // The price of the level after `level` (0-based); 1000 for a negative level or unknown type.
  [[nodiscard]] static int GetPricefor(UpgradeTypeFM type, int level);
  bool CheckEnoughMoney(int price, engine::Button* button);
  void CompletedButton(engine::Button* button);
  void UpdateCurrentEqupiment();
  void UpgradeButtonPressed(int index);
  static void SetPriceText(engine::Button* button, const std::string& text);
  static void ShowButtonOption(engine::Button* button);
  static void LockButtonOption(engine::Button* button);

 private:
  void FindCollaborators();
  [[nodiscard]] MoneyManager* Money() const;
  [[nodiscard]] int Level(UpgradeTypeFM type) const;
  static void SetButtonLook(engine::Button* button, bool open);
};

template <class B>
void UpgradeMenu::Reflect(B& b) {
  b.Field("Speed_BuyButton", &UpgradeMenu::Speed_BuyButton);
  b.Field("HeavyCapacity_BuyButton", &UpgradeMenu::HeavyCapacity_BuyButton);
  b.Field("lightCapacity_BuyButton", &UpgradeMenu::lightCapacity_BuyButton);
  b.Field("Equipment_BuyButton", &UpgradeMenu::Equipment_BuyButton);
  b.Field("Speed_CurrentLvText", &UpgradeMenu::Speed_CurrentLvText);
  b.Field("HeavyCapacity_CurrentLvText", &UpgradeMenu::HeavyCapacity_CurrentLvText);
  b.Field("LightCapacity_CurrentLvText", &UpgradeMenu::LightCapacity_CurrentLvText);
  b.Field("Equipment_DescriptionText", &UpgradeMenu::Equipment_DescriptionText);
  b.Field("Equipment_Image", &UpgradeMenu::Equipment_Image);
  b.Field("Equipment_Sprite_Trolley", &UpgradeMenu::Equipment_Sprite_Trolley);
  b.Field("Equipment_Sprite_Liftfork", &UpgradeMenu::Equipment_Sprite_Liftfork);
  b.Field("TickSprite", &UpgradeMenu::TickSprite);
  b.Field("speed_Price_current", &UpgradeMenu::speed_Price_current, engine::NotNegative());
  b.Field("heavyCapacity_Price_current", &UpgradeMenu::heavyCapacity_Price_current, engine::NotNegative());
  b.Field("lightCapacity_Price_current", &UpgradeMenu::lightCapacity_Price_current, engine::NotNegative());
  b.Field("equipment_Price_current", &UpgradeMenu::equipment_Price_current, engine::NotNegative());
  b.Field("skateboard_Price", &UpgradeMenu::skateboard_Price, engine::NotNegative());
  b.Field("trolley_Price", &UpgradeMenu::trolley_Price, engine::NotNegative());
  b.Field("liftfork_Price", &UpgradeMenu::liftfork_Price, engine::NotNegative());
  b.Field("currentUpgradeEquipment", &UpgradeMenu::currentUpgradeEquipment);
  b.Field("upgradeRedDotChecker", &UpgradeMenu::upgradeRedDotChecker);
  b.Field("gameManager", &UpgradeMenu::gameManager);
  b.Field("upgradeManager", &UpgradeMenu::upgradeManager);
  b.Field("isJustUpgraded", &UpgradeMenu::isJustUpgraded);
  b.Operation("CheckMenuItemStatus", &UpgradeMenu::CheckMenuItemStatus);
  b.Operation("CheckPriceAndLvForAllItems", &UpgradeMenu::CheckPriceAndLvForAllItems);
  b.Operation("UpdateCurrentEqupiment", &UpgradeMenu::UpdateCurrentEqupiment);
  b.Operation("UpgradeButtonPressed", &UpgradeMenu::UpgradeButtonPressed);
  b.Operation("UpgradeButtonPressed0", [](UpgradeMenu& m) { m.UpgradeButtonPressed(0); });
  b.Operation("UpgradeButtonPressed1", [](UpgradeMenu& m) { m.UpgradeButtonPressed(1); });
  b.Operation("UpgradeButtonPressed2", [](UpgradeMenu& m) { m.UpgradeButtonPressed(2); });
  b.Operation("UpgradeButtonPressed3", [](UpgradeMenu& m) { m.UpgradeButtonPressed(3); });
}

}  // namespace game
