// NuggetsCookingMachine: the interval-clock cooking machine that fries nuggets, with a basket
// that bobs while it works, a burst of nugget pieces for each batch, and a pedal
// (FootStepChecker) the player kicks to make a product at once. A kick consumes one set of
// input if there is one, makes a product whatever room the machine has, and restarts the clock
// so the next product comes a full interval later; a kick with no input only restarts it.
#pragma once

#include "engine/Math.h"
#include "machines/FootStepChecker.h"
#include "machines/IntervalCookingMachine.h"

namespace game {

class NuggetsCookingMachine : public IntervalCookingMachine {
  HAYSTACK_COMPONENT(NuggetsCookingMachine)

 public:
  engine::Handle<engine::GameObject> Basket;
  engine::Handle<engine::GameObject> NuggetPiece;
  engine::Handle<FootStepChecker> footStep;

  static constexpr float kBasketLift = 0.3f;
  static constexpr float kBasketSpeed = 0.5f;
  static constexpr float kPieceSpread = 0.2f;
  static constexpr double kPieceLife = 5.0;

  template <class B>
  static void Reflect(B& b) {
    CookingMachine::Reflect(b);
    b.Field("Basket", &NuggetsCookingMachine::Basket);
    b.Field("NuggetPiece", &NuggetsCookingMachine::NuggetPiece);
    b.Field("footStep", &NuggetsCookingMachine::footStep);
    b.Operation("FootStepped", &NuggetsCookingMachine::FootStepped);
  }

  void OnCreate() override;

  [[nodiscard]] ResourcesType OutputKind() const override { return ResourcesType::Nugget; }
  void StartProductionEffect() override;
  void KFCMachineMove() override;
  void KFCMachineStop() override;
  void FootStepped();

  [[nodiscard]] engine::Vec3 BasketRest() const { return basketRest_; }

 private:
  engine::Routine CookingCoro();
  engine::Routine MoveBasket();
  engine::Vec3 basketRest_{0.0f};
};

}  // namespace game
