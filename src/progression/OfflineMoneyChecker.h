// OfflineMoneyChecker: opens the offline income panel when the player is back after a long
// absence: at the start of a farm (the app was closed) and when the app comes back from the
// background, if the moment the player left ("dataquit", saved by the game data) is more
// than minRewardTime seconds ago. The moment is forgotten once read.
//
// Before the first farm is passed there is no offline income and the button stays hidden.
// Until the first collect was made, the button shows up a minute into the farm and the
// first farm's row offers the first collect's tip.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "progression/LevelOffineIncomeControl.h"

namespace game {

class OfflineMoneyChecker : public engine::Component {
  HAYSTACK_COMPONENT(OfflineMoneyChecker)

 public:
  int minRewardTime = 600;
  double firstTipDelay = 60.0;
  std::string keystring{saved::kOfflineFirstTip};
  engine::Handle<engine::GameObject> offlineIncomeButton;

  template <class B>
  static void Reflect(B& b) {
    b.Field("minRewardTime", &OfflineMoneyChecker::minRewardTime, engine::NotNegative());
    b.Field("firstTipDelay", &OfflineMoneyChecker::firstTipDelay, engine::NotNegative());
    b.Field("keystring", &OfflineMoneyChecker::keystring);
    b.Field("offlineIncomeButton", &OfflineMoneyChecker::offlineIncomeButton);
    b.Operation("CheckFirstTip", &OfflineMoneyChecker::CheckFirstTip);
    b.Operation("CheckQuitDuration", &OfflineMoneyChecker::CheckQuitDuration);
    b.Operation("StartOfflineIncomeTip", &OfflineMoneyChecker::StartOfflineIncomeTip);
  }

  void OnStart() override;
  void OnAppEvent(engine::AppEvent event) override;

  void CheckFirstTip();
  void CheckQuitDuration();
  void StartOfflineIncomeTip();

 private:
  [[nodiscard]] bool TipTaken() const;
};

}  // namespace game
