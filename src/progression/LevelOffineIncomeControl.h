// LevelOffineIncomeControl: one farm's row on the offline income panel. Each time the row is
// shown it hides itself unless the farm counts (the first farm, the farm being played, a farm
// whose previous farm is passed), reads what the farm earned since its clock last started and
// lets Collect pay it. Collect adds the money at once (the coins that fly are the show) and
// restarts the farm's clock; Go travels to the farm, and in the farm being played it reads
// "HERE" and does nothing.
//
// "x2 FREE" offers the amount on the money panel, which pays it twice as the free bonus (once,
// then five minutes' wait) or once with "No thanks".
//
// The first collect ever is a tip: the offline checker has the first farm's row offer 20
// coins, and collecting them starts the first farm's clock and is remembered.
#pragma once

#include <string>

#include "base/SavedKeys.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/Button.h"
#include "engine/present/Text.h"
#include "progression/OfflineIncome.h"

namespace game {

class OffliceIncomeRedDotChecker;

class LevelOffineIncomeControl : public engine::Component {
  HAYSTACK_COMPONENT(LevelOffineIncomeControl)

 public:
  static constexpr int kTipCoins = 20;
  static constexpr std::string_view kFreeBonusName = "offline";

  int CityIndex = 1;
  float levelHrEarningBase = 0.0f;
  int maxRewardTime = kOfflineCapSeconds;
  int currentEarning = 0;
  engine::Handle<engine::Text> currentEarningText;
  engine::Handle<engine::Button> CollectButton;
  engine::Handle<engine::Button> GoButton;
  engine::Handle<engine::Button> DoubleButton;
  // The Go button's label, which says where the player is.
  engine::Handle<engine::Text> GoButtonText;
  std::string keystring{saved::kOfflineFirstTip};
  engine::Handle<OffliceIncomeRedDotChecker> offliceIncomeRedDotChecker;
  // The first collect's tip is on offer.
  bool isTipOffered = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("CityIndex", &LevelOffineIncomeControl::CityIndex);
    b.Field("levelHrEarningBase", &LevelOffineIncomeControl::levelHrEarningBase, engine::NotNegative());
    b.Field("maxRewardTime", &LevelOffineIncomeControl::maxRewardTime, engine::NotNegative());
    b.Field("currentEarning", &LevelOffineIncomeControl::currentEarning, engine::NotNegative());
    b.Field("currentEarningText", &LevelOffineIncomeControl::currentEarningText);
    b.Field("CollectButton", &LevelOffineIncomeControl::CollectButton);
    b.Field("GoButton", &LevelOffineIncomeControl::GoButton);
    b.Field("DoubleButton", &LevelOffineIncomeControl::DoubleButton);
    b.Field("GoButtonText", &LevelOffineIncomeControl::GoButtonText);
    b.Field("keystring", &LevelOffineIncomeControl::keystring);
    b.Field("offliceIncomeRedDotChecker", &LevelOffineIncomeControl::offliceIncomeRedDotChecker);
    b.Field("isTipOffered", &LevelOffineIncomeControl::isTipOffered);
    b.Operation("CheckAvaiablilty", &LevelOffineIncomeControl::CheckAvaiablilty);
    b.Operation("CheckCurrentEarning", &LevelOffineIncomeControl::CheckCurrentEarning);
    b.Operation("CollectButtonPressed", &LevelOffineIncomeControl::CollectButtonPressed);
    b.Operation("GoButtonPressed", &LevelOffineIncomeControl::GoButtonPressed);
    b.Operation("DoubleButtonPressed", &LevelOffineIncomeControl::DoubleButtonPressed);
    b.Operation("StartOfflineIncomeTip", &LevelOffineIncomeControl::StartOfflineIncomeTip);
  }

  void OnEnable() override;

  void CheckAvaiablilty();
  void CheckCurrentEarning();
  void CheckButtonStatus();
  void CollectButtonPressed();
  void GoButtonPressed();
  void DoubleButtonPressed();
  void StartOfflineIncomeTip();
  void ButtonTipOnClick();
  // Pays `coins` at once and restarts the farm's clock; the coins that fly are shown apart.
  void Credit(int coins);

 private:
  void ShowEarning();
  void Collect(int coins);
};

}  // namespace game
