/*
 * Recounts the uncollected coins in a repeating coroutine and switches the dot. Showing the dot
 * sets isPasuedCheck, which stops further checks until a row that has paid calls
 * OfflineIncomeCollected.
 */
#include "progression/OffliceIncomeRedDotChecker.h"

#include "engine/Engine.h"
#include "frame/DataManager.h"

namespace game {

void OffliceIncomeRedDotChecker::OnEnable() {
  KeepRunning(checking_, [this] { return CheckForever(); });
}

engine::Routine OffliceIncomeRedDotChecker::CheckForever() {
  co_await engine::WaitForSeconds(1.0);
  while (true) {
    RedDotCheck();
    // A rate below 1 is treated as one second, so the loop always waits.
    co_await engine::WaitForSeconds(refreshRate > 1 ? refreshRate : 1);
  }
}

long long OffliceIncomeRedDotChecker::CountedCoins() const {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr) return 0;
  long long seconds = data->GetOfflineMoneyDurationForLevel(1);
  for (int farm = 2; farm <= 3; ++farm) {
    if (data->GetLevelPassed(farm - 1)) seconds += data->GetOfflineMoneyDurationForLevel(farm);
  }
  // Multiplied before dividing: 1440 seconds give 10 coins, where dividing first would give 0.
  return seconds * kCoinsPerHour / 3600;
}

void OffliceIncomeRedDotChecker::RedDotCheck() {
  if (isPasuedCheck) return;
  const bool show = CountedCoins() >= minMargin;
  if (show) isPasuedCheck = true;
  if (engine::GameObject* dot = redDot.Get()) dot->SetActive(show);
}

void OffliceIncomeRedDotChecker::OfflineIncomeCollected() {
  isPasuedCheck = false;
  RedDotCheck();
}

}  // namespace game
