// OffliceIncomeRedDotChecker: the one dot over the offline income button. Every refreshRate
// seconds it adds up the seconds the first three farms have been earning (a farm after the
// first counts once the farm before it is passed), counts them at 25 coins an hour, and shows
// the dot from minMargin coins; once shown it stays until a collect.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class OffliceIncomeRedDotChecker : public engine::Component {
  HAYSTACK_COMPONENT(OffliceIncomeRedDotChecker)

 public:
  static constexpr int kCoinsPerHour = 25;

  engine::Handle<engine::GameObject> redDot;
  int refreshRate = 10;
  int minMargin = 10;
  bool isPasuedCheck = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("redDot", &OffliceIncomeRedDotChecker::redDot);
    b.Field("refreshRate", &OffliceIncomeRedDotChecker::refreshRate);
    b.Field("minMargin", &OffliceIncomeRedDotChecker::minMargin);
    b.Field("isPasuedCheck", &OffliceIncomeRedDotChecker::isPasuedCheck);
    b.Operation("RedDotCheck", &OffliceIncomeRedDotChecker::RedDotCheck);
    b.Operation("OfflineIncomeCollected", &OffliceIncomeRedDotChecker::OfflineIncomeCollected);
  }

  void OnEnable() override;

  void RedDotCheck();
  void OfflineIncomeCollected();
  // The coins the dot counts now.
  [[nodiscard]] long long CountedCoins() const;

 private:
  engine::Routine CheckForever();
  engine::RoutineHandle checking_;
};

}  // namespace game
