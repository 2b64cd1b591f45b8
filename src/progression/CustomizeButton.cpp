/*
 * Draws one menu item as owned, free or priced, and acts on a press. OnEnable reads ownership
 * first, then SetTypeProperty redraws everything from it. A press on an owned item goes to
 * SetSelected, while a paid or bonus item passes through SetPurchased, which saves ownership and
 * then selects. SetSelected works through the menu, which calls SetDisSelected back on the buttons
 * of that type.
 */
#include "progression/CustomizeButton.h"

#include "base/FreeBonus.h"
#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "frame/MoneyManager.h"
#include "progression/CustomizeMenu.h"

namespace game {

void CustomizeButton::OnEnable() {
  CheckIfPurchased();
  SetTypeProperty();
}

void CustomizeButton::CheckIfPurchased() {
  // Ownership is only ever raised here: an item already marked as owned is not looked up again.
  if (isPurchased) return;
  if (const DataManager* data = engine().registry().Get<DataManager>()) {
    isPurchased = data->GetCustomizeItemStatus(customizeType, itemIndex);
  }
}

void CustomizeButton::SetTypeProperty() {
  const auto show = [](const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* object = o.Get()) object->SetActive(shown);
  };
  engine::Text* label = priceText.Get();
  if (isPurchased) {
    if (engine::Button* b = button.Get()) b->interactable = true;
    show(moneyImage, false);
    show(VideoImage, false);
    if (label != nullptr) label->text = "OWNED";
    if (CheckIfSelected()) {
      SetSelected();
    } else {
      SetDisSelected();
    }
    return;
  }
  show(selectedTick, false);
  if (isRvItem) {
    show(moneyImage, false);
    show(VideoImage, true);
    if (label != nullptr) label->text = "FREE";
    // The wait is read only when the button is redrawn, so a bonus that becomes ready later needs
    // another redraw to enable it.
    if (engine::Button* b = button.Get()) b->interactable = FreeBonusWait(engine(), kFreeBonusName) <= 0.0;
    return;
  }
  show(moneyImage, true);
  show(VideoImage, false);
  if (label != nullptr) label->text = std::to_string(price);
  CheckBuyAble();
}

void CustomizeButton::CheckBuyAble() {
  if (isPurchased || isRvItem) return;
  const MoneyManager* money = engine().FindComponent<MoneyManager>();
  // Money equal to the price is enough; with no money manager the item counts as too dear.
  const bool affordable = money != nullptr && money->currentMoney >= price;
  if (engine::Button* b = button.Get()) b->interactable = affordable;
  if (engine::Text* label = priceText.Get()) label->color = affordable ? priceColor : priceGreyColor;
}

bool CustomizeButton::CheckIfSelected() const {
  const DataManager* data = engine().registry().Get<DataManager>();
  // Without a data manager item 1 counts as the one worn.
  return (data != nullptr ? data->GetSelectedCustomize(customizeType) : 1) == itemIndex;
}

void CustomizeButton::SetSelected() {
  // The ticks of the type are cleared first, as this button may be in that list and would lose its
  // own tick if the order were reversed.
  if (CustomizeMenu* m = menu.Get()) m->DiselectAllButton(customizeType);
  if (engine::GameObject* tick = selectedTick.Get()) tick->SetActive(true);
  if (DataManager* data = engine().registry().Get<DataManager>()) data->SetSelectedCustomize(customizeType, itemIndex);
  if (CustomizeMenu* m = menu.Get()) m->UpdateCustomizePlayer(customizeType);
}

void CustomizeButton::SetDisSelected() {
  if (engine::GameObject* tick = selectedTick.Get()) tick->SetActive(false);
  // Leaves owned and bonus items alone, so only priced ones are checked against the money again.
  CheckBuyAble();
}

void CustomizeButton::SetPurchased() {
  if (DataManager* data = engine().registry().Get<DataManager>()) {
    data->SetCustomizeItemStatus(customizeType, itemIndex);
    data->SetSelectedCustomize(customizeType, itemIndex);
  }
  // Must be set before SetTypeProperty, which would otherwise draw the item as still for sale.
  isPurchased = true;
  SetTypeProperty();
  SetSelected();
}

void CustomizeButton::ButtonPresses() {
  if (isPurchased) {
    SetSelected();
    return;
  }
  if (isRvItem) {
    if (TakeFreeBonus(engine(), kFreeBonusName)) RVCompeted();
    return;
  }
  // The money may have gone since the menu was drawn: checked again at the press.
  MoneyManager* money = engine().FindComponent<MoneyManager>();
  if (money == nullptr || money->currentMoney < price) {
    CheckBuyAble();
    return;
  }
  // Paid before SetPurchased, whose selection step rechecks the type's other prices against the
  // money left.
  money->ReduceMoney(price);
  SetPurchased();
}

void CustomizeButton::RVCompeted() {
  if (!isPurchased) SetPurchased();
}

}  // namespace game
