/*
 * Pays an offered amount once, plain or multiplied, then closes the panel and, for an offer made
 * by a row, brings the income panel back. Offer must run before the panel is shown, since OnEnable
 * draws from the fields it sets. Both buttons share the isCollected guard; Credit pays at once,
 * while ShowMoney follows directly for the plain amount and after the count for the multiplied
 * one. sourceRow is held from Offer until ShowMoney clears it.
 */
#include "progression/OffilneMoneyPanelScript.h"

#include <cmath>
#include <string>

#include "base/FreeBonus.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "progression/LevelOffineIncomeControl.h"

namespace game {

void OffilneMoneyPanelScript::OnEnable() {
  ShowAmount(offlineMoneyAmount);
  ChangeMulti(currentMultiplier);
  SetButtons(!isCollected);
}

void OffilneMoneyPanelScript::Offer(LevelOffineIncomeControl& row, int amount) {
  sourceRow = &row;
  // A negative amount is offered as 0.
  offlineMoneyAmount = amount > 0 ? amount : 0;
  isCollected = false;
}

void OffilneMoneyPanelScript::ButtonNoThanks() {
  if (isCollected) return;
  // Set before paying, so neither button can pay this offer again.
  isCollected = true;
  SetButtons(false);
  Credit(offlineMoneyAmount);
  ShowMoney(offlineMoneyAmount);
}

void OffilneMoneyPanelScript::ButtonRVDouble() {
  // isCollected is tested first, so a press after payment does not use up the free bonus.
  if (isCollected || !TakeFreeBonus(engine(), LevelOffineIncomeControl::kFreeBonusName)) return;
  RVOfflineMoneyComplete();
}

void OffilneMoneyPanelScript::RVOfflineMoneyComplete() {
  if (isCollected) return;
  isCollected = true;
  SetButtons(false);
  const int from = offlineMoneyAmount;
  // With 150 coins and a multiplier of 2 this gives 300; saturating keeps a huge product from
  // wrapping.
  const int to = engine::MultiplySaturated(from, currentMultiplier);
  // Credited before the count: closing the game while it runs loses nothing.
  Credit(to);
  StartCoroutine(CountingCoro(from, to));
}

void OffilneMoneyPanelScript::ChangeMulti(int newMulti) {
  currentMultiplier = newMulti;
  if (engine::Text* text = multiplierText.Get()) text->text = "x" + std::to_string(currentMultiplier);
}

engine::Routine OffilneMoneyPanelScript::CountingCoro(int from, int to) {
  double t = 0.0;
  while (t < 1.0) {
    t += time().deltaTime / kCountSeconds;
    // From 100 to 200, t = 0.5 shows 150. Doubles keep the difference from overflowing, and
    // capping t stops the last frame from overshooting.
    const double shown = static_cast<double>(from) + (static_cast<double>(to) - from) * (t < 1.0 ? t : 1.0);
    ShowAmount(static_cast<int>(std::trunc(shown)));
    co_await engine::NextFrame();
  }
  ShowAmount(to);
  offlineMoneyAmount = to;
  ShowMoney(to);
}

void OffilneMoneyPanelScript::Credit(int coins) {
  if (LevelOffineIncomeControl* row = sourceRow.Get()) {
    // The row adds the money itself and restarts its clock, so adding it here as well would pay
    // twice.
    row->Credit(coins);
  } else if (MoneyManager* money = engine().FindComponent<MoneyManager>()) {
    money->AddMoney(coins);
  }
}

void OffilneMoneyPanelScript::ShowMoney(int coins) {
  if (MoneyManager* money = engine().FindComponent<MoneyManager>()) {
    const engine::GameObject* player = engine().FindWithTag("Player");
    money->ShowPaidCoinsAt(player != nullptr ? player->transform().Position() : engine::Vec3(0.0f), coins);
  }
  // Read before the handle is cleared, since it decides whether the income panel returns.
  const bool fromRow = sourceRow.Get() != nullptr;
  sourceRow = nullptr;
  GameManager* gm = engine().FindComponent<GameManager>();
  if (gm == nullptr) return;
  gm->CloseOfflineMoneyPanel();
  if (fromRow) gm->ShowOfflineIncomePanel(true);
}

void OffilneMoneyPanelScript::ShowAmount(int shown) {
  if (engine::Text* text = amountText.Get()) text->text = std::to_string(shown);
}

void OffilneMoneyPanelScript::SetButtons(bool pressable) {
  if (engine::Button* twice = RVButton.Get()) {
    // Only the doubling button also depends on the free bonus wait.
    twice->interactable = pressable && FreeBonusWait(engine(), LevelOffineIncomeControl::kFreeBonusName) <= 0.0;
  }
  if (engine::Button* plain = NoThanksButton.Get()) plain->interactable = pressable;
}

}  // namespace game
