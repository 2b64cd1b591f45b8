#include "progression/FirstUpgradeChecker.h"

#include "engine/Engine.h"
#include "frame/MoneyManager.h"

namespace game {

void FirstUpgradeChecker::OnStart() {
  moneyManager = engine().FindComponent<MoneyManager>();
  if (engine().store().GetInt(keystring, 0) != 1) {
    if (engine::GameObject* centre = UpgradeCenter.Get()) centre->SetActive(false);
  } else {
    isCompleted = true;
  }
}

void FirstUpgradeChecker::OnFrame() {
  if (isCompleted) return;
  const MoneyManager* money = moneyManager.Get();
  if (money == nullptr || money->currentMoney < moneyTarget) return;
  // Without a key from content the centre still appears, it just is not remembered.
  if (!keystring.empty()) engine().store().SetInt(keystring, 1);
  isCompleted = true;
  if (engine::GameObject* centre = UpgradeCenter.Get()) centre->SetActive(true);
}

}  // namespace game
