/*
 * Works out, shows and pays the offline coins of one farm. OnEnable decides whether the row is
 * shown, then works out the amount, then sets the buttons, because their state is read from
 * currentEarning. Both ways of paying, the row's own Collect and the money panel opened by the
 * double button, end in Credit, which adds the money, zeroes the amount and restarts the farm's
 * clock. While isTipOffered is set, a fixed tip takes the place of the computed amount.
 */
#include "progression/LevelOffineIncomeControl.h"

#include "base/FreeBonus.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "progression/OffilneMoneyPanelScript.h"
#include "progression/OffliceIncomeRedDotChecker.h"

namespace game {

void LevelOffineIncomeControl::OnEnable() { CheckAvaiablilty(); }

void LevelOffineIncomeControl::CheckAvaiablilty() {
  // A farm opened on its own (no start scene) has no game data: nothing counts as passed.
  const DataManager* data = engine().registry().Get<DataManager>();
  const int here = engine().scenes().ActiveSceneIndex();
  // Row 3 asks whether farm 2 is passed. The null test comes first, so absent data is not read.
  if (!OfflineRowShown(CityIndex, here, data != nullptr && data->GetLevelPassed(CityIndex - 1))) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::Button* go = GoButton.Get()) go->interactable = CityIndex != here;
  if (engine::Text* label = GoButtonText.Get()) label->text = CityIndex == here ? "HERE" : "GO";
  CheckCurrentEarning();
  CheckButtonStatus();
}

void LevelOffineIncomeControl::CheckCurrentEarning() {
  const DataManager* data = engine().registry().Get<DataManager>();
  const int seconds = data != nullptr ? data->GetOfflineMoneyDurationForLevel(CityIndex) : 0;
  currentEarning = OfflineEarning(levelHrEarningBase, maxRewardTime, seconds);
  // Set after the calculation, so a refresh while the tip is on offer keeps the 20 coins instead
  // of what the clock gives.
  if (isTipOffered) currentEarning = kTipCoins;
  ShowEarning();
}

void LevelOffineIncomeControl::CheckButtonStatus() {
  if (engine::Button* collect = CollectButton.Get()) collect->interactable = currentEarning > 0;
  if (engine::Button* twice = DoubleButton.Get()) {
    // The tip cannot be doubled, and a wait of zero or less means the free bonus is ready.
    twice->interactable = currentEarning > 0 && !isTipOffered && FreeBonusWait(engine(), kFreeBonusName) <= 0.0;
  }
}

void LevelOffineIncomeControl::ShowEarning() {
  if (engine::Text* text = currentEarningText.Get()) text->text = std::to_string(currentEarning);
}

void LevelOffineIncomeControl::CollectButtonPressed() {
  // Credit zeroes currentEarning, so a second press pays nothing.
  if (currentEarning > 0) Collect(currentEarning);
}

void LevelOffineIncomeControl::DoubleButtonPressed() {
  if (currentEarning <= 0 || isTipOffered || FreeBonusWait(engine(), kFreeBonusName) > 0.0) return;
  GameManager* gm = engine().FindComponent<GameManager>();
  engine::GameObject* panel = gm != nullptr ? gm->OfflineMoneyPanel.Get() : nullptr;
  OffilneMoneyPanelScript* offer = panel != nullptr ? panel->GetComponent<OffilneMoneyPanelScript>() : nullptr;
  if (offer == nullptr) return;
  // Offer must come before the panel is shown, because the panel's OnEnable reads the fields it
  // sets. Nothing is paid yet: currentEarning stays until the panel calls Credit.
  offer->Offer(*this, currentEarning);
  // The rows step aside while the offer is up, and come back when it is paid.
  gm->CloseOfflineMenu();
  gm->ShowOfflineMoneyPanel(currentEarning);
}

// The amount comes by value: Credit zeroes currentEarning, and the flying coins still need the
// number afterwards.
void LevelOffineIncomeControl::Collect(int coins) {
  Credit(coins);
  if (MoneyManager* money = engine().FindComponent<MoneyManager>()) {
    const engine::GameObject* player = engine().FindWithTag("Player");
    money->ShowPaidCoinsAt(player != nullptr ? player->transform().Position() : engine::Vec3(0.0f), coins);
  }
}

void LevelOffineIncomeControl::Credit(int coins) {
  if (engine::Button* collect = CollectButton.Get()) collect->interactable = false;
  if (engine::Button* twice = DoubleButton.Get()) twice->interactable = false;
  // The money is the player's the moment Collect is pressed; leaving while the coins fly
  // loses nothing.
  if (MoneyManager* money = engine().FindComponent<MoneyManager>()) money->AddMoney(coins);
  currentEarning = 0;
  ShowEarning();
  if (DataManager* data = engine().registry().Get<DataManager>()) data->SetOffineMoneyForLevel(CityIndex);
  // The tip is marked as used only on payment, so one left uncollected can be offered again.
  if (isTipOffered) ButtonTipOnClick();
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  // Told after the clock has restarted, because the checker recounts the farms' seconds at once.
  if (OffliceIncomeRedDotChecker* dot = offliceIncomeRedDotChecker.Get()) dot->OfflineIncomeCollected();
}

void LevelOffineIncomeControl::GoButtonPressed() {
  if (CityIndex == engine().scenes().ActiveSceneIndex()) return;
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  engine().store().SetInt(saved::kLastBuildIndex, CityIndex);
  if (DataManager* data = engine().registry().Get<DataManager>()) data->buildLvIndex = CityIndex;
  // The farm itself: the loading screen would only open the saved index.
  engine().scenes().LoadScene(CityIndex);
}

void LevelOffineIncomeControl::StartOfflineIncomeTip() {
  if (engine().store().GetInt(keystring, 0) == 1) return;
  isTipOffered = true;
  // The amount must be set before CheckButtonStatus, which enables Collect only for a positive
  // amount.
  currentEarning = kTipCoins;
  ShowEarning();
  CheckButtonStatus();
}

void LevelOffineIncomeControl::ButtonTipOnClick() {
  isTipOffered = false;
  engine().store().SetInt(keystring, 1);
}

}  // namespace game
