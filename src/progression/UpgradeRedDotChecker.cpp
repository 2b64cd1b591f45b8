/*
 * Polls the player's money and lights a hint dot as soon as something can be bought. A coroutine
 * repeats the check, which pauses itself once the dot is lit; a purchase lifts the pause, rereads
 * the equipment flags and checks at once. Level prices come from UpgradeMenu's static price table,
 * so they work without a menu instance.
 */
#include "progression/UpgradeRedDotChecker.h"

#include "engine/Engine.h"
#include "frame/MoneyManager.h"
#include "progression/UpgradeManager.h"
#include "progression/UpgradeMenu.h"

namespace game {

void UpgradeRedDotChecker::OnStart() {
  if (!upgradeManager) upgradeManager = engine().FindComponent<UpgradeManager>(true);
  StartCoroutine(CheckForever());
}

engine::Routine UpgradeRedDotChecker::CheckForever() {
  while (true) {
    RedDotCheck();
    // A rate of 0 from content must not spin without yielding.
    if (refreshRate > 0) {
      co_await engine::WaitForSeconds(refreshRate);
    } else {
      co_await engine::NextFrame();
    }
  }
}

void UpgradeRedDotChecker::RedDotCheck() {
  // While paused the dot is left as it is, so it stays lit even if the money drops.
  if (isPasuedCheck) return;
  const MoneyManager* money = moneyManager.Get();
  if (money == nullptr) return;
  const int have = money->currentMoney;
  UpgradeManager* upgrades = upgradeManager.Get();
  const auto affordable = [&](UpgradeTypeFM type) {
    // A missing manager counts as level 0: with 400 in hand, the light capacity price of 380 then
    // lights the dot.
    const int level = upgrades ? upgrades->GetUpgradeStatus(type, false) : 0;
    return have >= UpgradeMenu::GetPricefor(type, level);
  };
  bool show = affordable(UpgradeTypeFM::LightCapacity) || affordable(UpgradeTypeFM::Speed) ||
              affordable(UpgradeTypeFM::HeavyCapacity);
  // Equipment prices live on the menu instance, so without one only the three levelled upgrades
  // count.
  if (const UpgradeMenu* menu = upgradeMenu.Get()) {
    show = show || (isSkateboardUpgraded == 0 && have >= menu->skateboard_Price) ||
           (isTrolleyUpgraded == 0 && have >= menu->trolley_Price) ||
           (isLiftforkUpgarded == 0 && have >= menu->liftfork_Price);
  }
  if (show) isPasuedCheck = true;
  if (engine::GameObject* dot = redDot.Get()) dot->SetActive(show);
}

void UpgradeRedDotChecker::CheckEquipment() {
  isSkateboardUpgraded = CheckUpgradeKey(skateboardKey);
  isTrolleyUpgraded = CheckUpgradeKey(trolleyKey);
  isLiftforkUpgarded = CheckUpgradeKey(liftforkKey);
}

void UpgradeRedDotChecker::UpgradeMenuUpgraded() {
  // The pause has to go first, or RedDotCheck would return at once.
  isPasuedCheck = false;
  CheckEquipment();
  RedDotCheck();
}

int UpgradeRedDotChecker::CheckUpgradeKey(const std::string& key) const {
  const engine::SaveStore& store = engine().store();
  return store.HasKey(key) ? store.GetInt(key, 0) : 0;
}

}  // namespace game
