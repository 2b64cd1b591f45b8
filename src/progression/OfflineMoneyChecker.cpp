/*
 * Decides at the farm's start and on each return to the foreground whether the player was away
 * long enough for the offline income panel. Both paths first ask whether farm 1 is passed and the
 * first tip is taken, and only then reach CheckQuitDuration, which uses up the saved moment of
 * leaving. On a start without the tip taken, a delayed call reveals the button instead.
 */
#include "progression/OfflineMoneyChecker.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/system/LocalClock.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"

namespace game {

void OfflineMoneyChecker::OnStart() { CheckFirstTip(); }

void OfflineMoneyChecker::OnAppEvent(engine::AppEvent event) {
  if (event != engine::AppEvent::Foreground) return;
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data != nullptr && data->GetLevelPassed(1) && TipTaken()) {
    CheckQuitDuration();
  } else {
    // Dropped so that a later check cannot count an absence from before offline income was open.
    engine().store().DeleteKey(saved::kDataQuit);
  }
}

bool OfflineMoneyChecker::TipTaken() const { return engine().store().GetInt(keystring, 0) == 1; }

void OfflineMoneyChecker::CheckFirstTip() {
  engine::GameObject* button = offlineIncomeButton.Get();
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !data->GetLevelPassed(1)) {
    if (button != nullptr) button->SetActive(false);
    engine().store().DeleteKey(saved::kDataQuit);
    return;
  }
  if (TipTaken()) {
    if (button != nullptr) button->SetActive(true);
    CheckQuitDuration();
    return;
  }
  if (button != nullptr) button->SetActive(false);
  // The method is given by name, so the string must follow a rename.
  Invoke("StartOfflineIncomeTip", firstTipDelay);
}

void OfflineMoneyChecker::StartOfflineIncomeTip() {
  if (engine::GameObject* button = offlineIncomeButton.Get()) button->SetActive(true);
  for (LevelOffineIncomeControl* row : engine().FindComponents<LevelOffineIncomeControl>(true)) {
    if (row->CityIndex == 1) row->StartOfflineIncomeTip();
  }
}

void OfflineMoneyChecker::CheckQuitDuration() {
  engine::SaveStore& store = engine().store();
  const std::string left = store.GetString(saved::kDataQuit, "");
  // Deleted before it is judged, so a short or damaged absence is used up too and one leaving
  // cannot open the panel twice.
  store.DeleteKey(saved::kDataQuit);
  // A damaged moment counts as no absence.
  const auto since = engine::LocalClock::Parse(left);
  if (!since) return;
  const double away = engine::LocalClock::SecondsBetween(*since, engine().clock().Now());
  // Strictly more: at 600, exactly 600 s opens nothing.
  if (!(away > static_cast<double>(minRewardTime))) return;
  if (GameManager* gm = engine().FindComponent<GameManager>()) gm->ShowOfflineIncomePanel(true);
}

}  // namespace game
