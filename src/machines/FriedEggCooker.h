// FriedEggCooker: the interval-clock cooking machine that turns eggs into fried eggs. Each
// product hides the egg that just finished in the pan and, when another egg waits in the
// input, starts that one cooking.
#pragma once

#include "machines/IntervalCookingMachine.h"

namespace game {

class FriedEggCooker : public IntervalCookingMachine {
  HAYSTACK_COMPONENT(FriedEggCooker)

 public:
  template <class B>
  static void Reflect(B& b) {
    CookingMachine::Reflect(b);
    b.Field("cookingEgg", &FriedEggCooker::cookingEgg);
  }

  [[nodiscard]] ResourcesType OutputKind() const override { return ResourcesType::FriedEgg; }
  // The next egg is seen cooking whenever one waits, even while already working.
  void StartProductionEffect() override;
};

}  // namespace game
