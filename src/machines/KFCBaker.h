// KFCBaker: the interval-clock cooking machine that turns chickens into fried chicken. It
// makes its first production check as soon as its clock starts, then every interval.
#pragma once

#include "machines/IntervalCookingMachine.h"

namespace game {

class KFCBaker : public IntervalCookingMachine {
  HAYSTACK_COMPONENT(KFCBaker)

 public:
  bool finishFirstPro = false;

  template <class B>
  static void Reflect(B& b) {
    CookingMachine::Reflect(b);
    b.Field("finishFirstPro", &KFCBaker::finishFirstPro);
  }

  [[nodiscard]] ResourcesType OutputKind() const override { return ResourcesType::KFC_Chicken; }

 protected:
  [[nodiscard]] bool ChecksAtOnce() override;
};

}  // namespace game
