/*
 * Sells upgrades by turning stored levels into prices, labels and clickable buy buttons, and a
 * press into a payment and a higher level. Levels come from UpgradeManager and the balance from
 * the MoneyManager found on the GameManager's object; the menu keeps no tally of either. What
 * links showing to buying is the set of current-price fields: a refresh writes them and a press
 * charges them, so a refresh has to come before the first press. Equipment shares a single button,
 * which moves on to the next piece once the current one has a level above 0.
 */
#include "progression/UpgradeMenu.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/SoundManager.h"
#include "progression/UpgradeManager.h"
#include "progression/UpgradeRedDotChecker.h"

namespace game {

namespace {

// Each table is indexed by the level already reached, so entry 0 is the cost of going from level 0
// to level 1.
constexpr std::array<int, 10> kSpeedPrices{520, 975, 3500, 4360, 5060, 6850, 8200, 11230, 14103, 16580};
constexpr std::array<int, 10> kHeavyPrices{1570, 4500, 7400, 8800, 9600, 10500, 15200, 18800, 24700, 28900};
constexpr std::array<int, 10> kLightPrices{380, 819, 960, 1620, 3900, 5590, 7460, 9975, 11900, 14220};
constexpr int kUnknownPrice = 1000;

const engine::Vec4 kWhite{1.0f};
const engine::Vec4 kLightGrey{0.9f, 0.9f, 0.9f, 1.0f};
const engine::Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Vec4 kDarkBlue{0.01f, 0.3f, 0.7f, 1.0f};
const engine::Vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The label under a buy button that shows its price.
engine::Text* PriceLabel(engine::Button* button) {
  return button ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

}  // namespace

int UpgradeMenu::GetPricefor(UpgradeTypeFM type, int level) {
  // This test must precede the cast below: -1 as an unsigned index would be huge, and the clamp
  // would turn it into the last price. For speed, level 0 gives 520, level 9 gives 16580, and
  // level 12 is clamped to index 9 and gives 16580 again.
  if (level < 0) return kUnknownPrice;
  const std::array<int, 10>* table = nullptr;
  switch (type) {
    case UpgradeTypeFM::Speed: table = &kSpeedPrices; break;
    case UpgradeTypeFM::HeavyCapacity: table = &kHeavyPrices; break;
    case UpgradeTypeFM::LightCapacity: table = &kLightPrices; break;
    default: return kUnknownPrice;
  }
  // No highest level: past the table every level costs the last price.
  const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(level), table->size() - 1);
  return (*table)[index];
}

// Fills only the handles that are still empty, so links set in content win. It runs on creation
// and again on each enable, which gives a manager that was not found the first time another
// chance.
void UpgradeMenu::FindCollaborators() {
  if (!gameManager) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
  }
  if (!upgradeManager) upgradeManager = engine().FindComponent<UpgradeManager>(true);
}

void UpgradeMenu::OnCreate() { FindCollaborators(); }

void UpgradeMenu::OnEnable() {
  FindCollaborators();
  // A purchase flag left over from content or an earlier visit would trigger the glow on closing
  // without a purchase.
  isJustUpgraded = false;
  CheckMenuItemStatus();
  UpdateCurrentEqupiment();
}

// The glow waits until the menu closes and is added once per visit, however many upgrades were
// bought, because the flag is cleared here.
void UpgradeMenu::OnDisable() {
  if (!isJustUpgraded) return;
  isJustUpgraded = false;
  if (UpgradeManager* upgrades = upgradeManager.Get()) upgrades->AddGlowEffect();
}

// Null when either the hub or its money component is missing; callers then treat the player as
// unable to pay.
MoneyManager* UpgradeMenu::Money() const {
  const GameManager* hub = gameManager.Get();
  return hub ? hub->GetComponent<MoneyManager>() : nullptr;
}

// Without an UpgradeManager each type counts as level 0, so the menu shows first-level prices.
int UpgradeMenu::Level(UpgradeTypeFM type) const {
  UpgradeManager* upgrades = upgradeManager.Get();
  return upgrades ? upgrades->GetUpgradeStatus(type, false) : 0;
}

void UpgradeMenu::CheckMenuItemStatus() {
  // Prices come first because the affordability checks below read the fields that SetPrice writes.
  SetPrice(UpgradeTypeFM::Speed);
  SetPrice(UpgradeTypeFM::HeavyCapacity);
  SetPrice(UpgradeTypeFM::LightCapacity);
  CheckEnoughMoney(heavyCapacity_Price_current, HeavyCapacity_BuyButton.Get());
  CheckEnoughMoney(lightCapacity_Price_current, lightCapacity_BuyButton.Get());
  CheckEnoughMoney(speed_Price_current, Speed_BuyButton.Get());
  UpdateCurrentEqupiment();
}

void UpgradeMenu::CheckPriceAndLvForAllItems() { CheckMenuItemStatus(); }

// Stores the price that a later press will charge, along with the texts. Levels are stored from 0
// but shown from 1: speed at level 2 costs 3500 and reads "Lv 3". Equipment types match no case
// and change nothing, since UpdateCurrentEqupiment prices them.
void UpgradeMenu::SetPrice(UpgradeTypeFM type) {
  const int level = Level(type);
  const int price = GetPricefor(type, level);
  const std::string lvText = "Lv " + std::to_string(level + 1);
  switch (type) {
    case UpgradeTypeFM::Speed:
      speed_Price_current = price;
      SetPriceText(Speed_BuyButton.Get(), std::to_string(price));
      SetText(Speed_CurrentLvText, lvText);
      break;
    case UpgradeTypeFM::HeavyCapacity:
      heavyCapacity_Price_current = price;
      SetPriceText(HeavyCapacity_BuyButton.Get(), std::to_string(price));
      SetText(HeavyCapacity_CurrentLvText, lvText);
      break;
    case UpgradeTypeFM::LightCapacity:
      lightCapacity_Price_current = price;
      SetPriceText(lightCapacity_BuyButton.Get(), std::to_string(price));
      SetText(LightCapacity_CurrentLvText, lvText);
      break;
    default: break;
  }
}

// Having exactly the price is enough: 975 buys an upgrade costing 975. A missing MoneyManager
// counts as too little money, and a null button still gets an answer, just without any change on
// screen.
bool UpgradeMenu::CheckEnoughMoney(int price, engine::Button* button) {
  const MoneyManager* money = Money();
  const bool enough = money != nullptr && money->currentMoney >= price;
  if (button == nullptr) return enough;
  button->interactable = enough;
  if (engine::Text* label = PriceLabel(button)) label->color = enough ? kWhite : kLightGrey;
  // The image is only ever painted white here; when the money falls short its colour stays as it
  // was.
  if (enough) {
    if (engine::Image* image = button->image()) image->color = kWhite;
  }
  return enough;
}

// Marks the final stage of a button. The price label's object is switched off, and SetPriceText
// changes only its text, so a later refresh does not bring the label back.
void UpgradeMenu::CompletedButton(engine::Button* button) {
  if (button == nullptr) return;
  if (engine::Image* image = button->image()) {
    image->sprite = TickSprite;
    image->color = kWhite;
  }
  button->interactable = false;
  if (engine::Text* label = PriceLabel(button)) label->gameObject().SetActive(false);
}

// Offers the first piece whose level is still 0, so the order of the tests is the order of sale.
// With the skateboard at level 1 and the trolley at 0, the trolley is offered at trolley_Price.
// The choice is kept in currentUpgradeEquipment, which UpgradeButtonPressed uses to pick the type
// to raise.
void UpgradeMenu::UpdateCurrentEqupiment() {
  int price = 0;
  const auto showImage = [this](const std::string& sprite) {
    if (engine::Image* image = Equipment_Image.Get()) image->sprite = sprite;
  };
  // This stage sets neither picture nor description, so the panel keeps what it already shows.
  if (Level(UpgradeTypeFM::Skateboard) <= 0) {
    currentUpgradeEquipment = Equipment::Skateboard;
    price = skateboard_Price;
  } else if (Level(UpgradeTypeFM::Trolley) <= 0) {
    currentUpgradeEquipment = Equipment::Trolley;
    price = trolley_Price;
    showImage(Equipment_Sprite_Trolley);
    SetText(Equipment_DescriptionText, "Small Item Capacity 30% Up");
  } else if (Level(UpgradeTypeFM::Liftfork) <= 0) {
    currentUpgradeEquipment = Equipment::Liftfork;
    price = liftfork_Price;
    showImage(Equipment_Sprite_Liftfork);
    SetText(Equipment_DescriptionText, "Heavy Item Capacity 100% Up");
  } else {
    currentUpgradeEquipment = Equipment::Completed;
    showImage(Equipment_Sprite_Liftfork);
    CompletedButton(Equipment_BuyButton.Get());
    // Returning here skips the affordability check, which could make the ticked button clickable
    // again.
    return;
  }
  equipment_Price_current = price;
  CheckEnoughMoney(price, Equipment_BuyButton.Get());
  SetPriceText(Equipment_BuyButton.Get(), std::to_string(price));
}

// Charges the price stored by the last refresh rather than working it out anew, so the player pays
// the figure shown on the button. An index outside 0 to 3 keeps the price at 0 and raises no
// level.
void UpgradeMenu::UpgradeButtonPressed(int index) {
  isJustUpgraded = true;
  int price = 0;
  bool known = true;
  UpgradeTypeFM type = UpgradeTypeFM::Speed;
  switch (index) {
    case 0: price = speed_Price_current; break;
    case 1:
      type = UpgradeTypeFM::HeavyCapacity;
      price = heavyCapacity_Price_current;
      break;
    case 2:
      type = UpgradeTypeFM::LightCapacity;
      price = lightCapacity_Price_current;
      break;
    case 3:
      price = equipment_Price_current;
      switch (currentUpgradeEquipment) {
        case Equipment::Trolley: type = UpgradeTypeFM::Trolley; break;
        case Equipment::Liftfork: type = UpgradeTypeFM::Liftfork; break;
        default: type = UpgradeTypeFM::Skateboard; break;
      }
      break;
    default: known = false; break;
  }
  // The button was only clickable while the money covered the price.
  if (MoneyManager* money = Money()) money->ReduceMoney(price);
  if (known) {
    if (UpgradeManager* upgrades = upgradeManager.Get()) {
      // The new level is the stored one plus one, so it has to be read before it is written.
      upgrades->SetUpgradeStatus(type, upgrades->GetUpgradeStatus(type, false) + 1, true);
    }
  }
  // The refresh follows both the payment and the new level, so the next price is compared with the
  // money that is left.
  CheckMenuItemStatus();
  // The checker rereads its equipment flags from the save store, so it is told only after the new
  // level has been set.
  if (UpgradeRedDotChecker* dot = upgradeRedDotChecker.Get()) dot->UpgradeMenuUpgraded();
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayUpgradeSound();
}

void UpgradeMenu::SetPriceText(engine::Button* button, const std::string& text) {
  if (engine::Text* label = PriceLabel(button)) label->text = text;
}

// Switches a whole option between open and locked. The button's parent is taken as the option's
// frame and the button's siblings as its parts; without a parent only the button itself changes.
void UpgradeMenu::SetButtonLook(engine::Button* button, bool open) {
  if (button == nullptr) return;
  engine::GameObject& object = button->gameObject();
  object.SetActive(open);
  button->SetEnabled(open);
  engine::Transform* parent = object.transform().Parent();
  if (parent == nullptr) return;
  if (auto* image = parent->gameObject().GetComponent<engine::Image>()) image->color = open ? kWhite : kGrey;
  for (engine::Transform* child : parent->Children()) {
    engine::GameObject& sibling = child->gameObject();
    if (&sibling == &object) continue;
    // The padlock is found by its object name, so renaming it in content would leave it showing in
    // both states. It is visible exactly when the option is closed.
    if (sibling.name == "Lock") {
      sibling.SetActive(!open);
      continue;
    }
    if (auto* image = sibling.GetComponent<engine::Image>()) image->color = open ? kWhite : kGrey;
    if (auto* text = sibling.GetComponent<engine::Text>()) {
      // Locked text is grey whatever its role. When open, the level text is told apart by its
      // object name and turns dark blue, while other texts turn black.
      text->color = !open ? kGrey : sibling.name == "CurrentLvText" ? kDarkBlue : kBlack;
    }
  }
}

void UpgradeMenu::ShowButtonOption(engine::Button* button) { SetButtonLook(button, true); }

void UpgradeMenu::LockButtonOption(engine::Button* button) { SetButtonLook(button, false); }

}  // namespace game
