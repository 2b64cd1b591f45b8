// SausageMachine: a cook-then-deliver cooking machine with a cooking-food visual whose start
// colours are read from its materials. The food restarts when cooking starts and with each
// follow-on set.
#pragma once

#include "machines/CookThenDeliverMachine.h"

namespace game {

class SausageMachine : public CookThenDeliverMachine {
  HAYSTACK_COMPONENT(SausageMachine)

 public:
  template <class B>
  static void Reflect(B& b) {
    CookingMachine::Reflect(b);
    b.Field("cookingEgg", &SausageMachine::cookingEgg);
  }

  [[nodiscard]] ResourcesType OutputKind() const override { return ResourcesType::Sausage; }

 protected:
  [[nodiscard]] bool ReadsFoodColours() const override { return true; }
  [[nodiscard]] bool ValidationFindsReceiver() const override { return true; }
};

}  // namespace game
