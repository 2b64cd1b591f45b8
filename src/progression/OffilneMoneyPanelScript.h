// OffilneMoneyPanelScript: the money panel that offers a farm's offline earnings twice over.
// A row's "x2 FREE" opens it with the row's amount: "No thanks" takes the amount as it is;
// "x2 FREE" is the free bonus (granted at once, then five minutes' wait) and counts the shown
// amount up to twice over two seconds before the coins fly. Either way the money is the
// player's the moment the button is pressed and the row's clock restarts then; the count and
// the coins are the show.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/Button.h"
#include "engine/present/Text.h"

namespace game {

class LevelOffineIncomeControl;

class OffilneMoneyPanelScript : public engine::Component {
  HAYSTACK_COMPONENT(OffilneMoneyPanelScript)

 public:
  static constexpr double kCountSeconds = 2.0;

  int offlineMoneyAmount = 0;
  engine::Handle<engine::Text> amountText;
  engine::Handle<engine::Text> multiplierText;
  int currentMultiplier = 2;
  bool isCollected = false;
  engine::Handle<engine::Button> RVButton;
  engine::Handle<engine::Button> NoThanksButton;
  // The row whose earnings are on offer; none for an amount granted otherwise.
  engine::Handle<LevelOffineIncomeControl> sourceRow;

  template <class B>
  static void Reflect(B& b) {
    b.Field("offlineMoneyAmount", &OffilneMoneyPanelScript::offlineMoneyAmount, engine::NotNegative());
    b.Field("amountText", &OffilneMoneyPanelScript::amountText);
    b.Field("multiplierText", &OffilneMoneyPanelScript::multiplierText);
    b.Field("currentMultiplier", &OffilneMoneyPanelScript::currentMultiplier, engine::NotNegative());
    b.Field("isCollected", &OffilneMoneyPanelScript::isCollected);
    b.Field("RVButton", &OffilneMoneyPanelScript::RVButton);
    b.Field("NoThanksButton", &OffilneMoneyPanelScript::NoThanksButton);
    b.Operation("ButtonNoThanks", &OffilneMoneyPanelScript::ButtonNoThanks);
    b.Operation("ButtonRVDouble", &OffilneMoneyPanelScript::ButtonRVDouble);
    b.Operation("RVOfflineMoneyComplete", &OffilneMoneyPanelScript::RVOfflineMoneyComplete);
    b.Operation("ChangeMulti", &OffilneMoneyPanelScript::ChangeMulti);
  }

  void OnEnable() override;

  // Puts a row's earnings on offer (the game manager then shows the panel).
  void Offer(LevelOffineIncomeControl& row, int amount);
  void ButtonNoThanks();
  void ButtonRVDouble();
  void RVOfflineMoneyComplete();
  void ChangeMulti(int newMulti);

 private:
  engine::Routine CountingCoro(int from, int to);
  void Credit(int coins);
  void ShowMoney(int coins);
  void ShowAmount(int shown);
  void SetButtons(bool pressable);
};

}  // namespace game
