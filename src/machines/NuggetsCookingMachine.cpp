/*
 * Adds two coroutines to the interval clock: a burst of nugget pieces for a batch and a basket bob
 * that lasts as long as the effect is on. Both product paths, the timed check and the pedal kick,
 * meet in GenProduct, which calls StartProductionEffect. The basket is always placed relative to
 * basketRest_, so OnCreate must have recorded it before the first bob.
 */
#include "machines/NuggetsCookingMachine.h"

#include <algorithm>

#include "engine/Engine.h"

namespace game {

void NuggetsCookingMachine::OnCreate() {
  // Recorded once: the bob always returns here, however often a kick cuts it short.
  if (const engine::GameObject* basket = Basket.Get()) basketRest_ = basket->transform().localPosition;
}

void NuggetsCookingMachine::StartProductionEffect() {
  // Comes before the early return, so a batch made while the effect is already on still gets its
  // burst.
  if (receiver && receiver->CheckHaveNextEgg()) StartCoroutine(CookingCoro());
  if (isProductionEffectOn) return;
  isProductionEffectOn = true;
  KFCMachineMove();
  StartCoroutine(MoveBasket());
}

void NuggetsCookingMachine::KFCMachineMove() {
  CookingMachine::KFCMachineMove();
  if (FootStepChecker* pedal = footStep.Get()) pedal->StartMoving();
}

void NuggetsCookingMachine::KFCMachineStop() {
  CookingMachine::KFCMachineStop();
  if (FootStepChecker* pedal = footStep.Get()) pedal->StopMoving();
}

void NuggetsCookingMachine::FootStepped() {
  if (receiver && receiver->CheckEnoughMatToProduce()) GenProduct();
  RestartClock();
  if (engine::GameObject* basket = Basket.Get()) basket->transform().localPosition = basketRest_;
}

engine::Routine NuggetsCookingMachine::CookingCoro() {
  engine::Random& random = engine().random();
  const int pieces = random.Range(4, 7);
  for (int i = 0; i < pieces; ++i) {
    // Looked up again for each piece, since the template can disappear during the wait between
    // pieces.
    const engine::GameObject* piece = NuggetPiece.Get();
    if (piece == nullptr) co_return;
    engine::GameObject& copy = engine().Instantiate(*piece, &transform());
    const engine::Vec3 offset{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // Offsets outside the unit sphere are pulled back to its surface: (1, 1, 1) has length 1.73
    // and is scaled to 1, so after kPieceSpread no piece starts more than 0.2 from the template.
    // Shorter offsets keep their length, which also avoids dividing by zero.
    const float length = glm::length(offset);
    copy.transform().localPosition =
        piece->transform().localPosition + (length > 1.0f ? offset / length : offset) * kPieceSpread;
    copy.transform().localRotation = engine::QuatFromEuler(engine::Vec3(0.0f, random.Range(0.0f, 360.0f), 0.0f));
    copy.SetActive(true);
    engine().Destroy(copy, kPieceLife);
    co_await engine::WaitForSeconds(0.1);
  }
}

engine::Routine NuggetsCookingMachine::MoveBasket() {
  const engine::Vec3 top = basketRest_ + engine::Vec3(0.0f, kBasketLift, 0.0f);
  // The flag is read only between full bobs, so switching the effect off lets the basket finish
  // going up and down.
  while (isProductionEffectOn) {
    for (int leg = 0; leg < 2; ++leg) {
      // Fraction of a leg covered per step: with a deltaTime of 0.02 it is 0.5 / 0.3 * 0.02 =
      // 0.033, or about 0.6 seconds per leg.
      const float step = kBasketSpeed / kBasketLift * time().deltaTime;
      for (float t = step; t <= 1.0f; t += step) {
        engine::GameObject* basket = Basket.Get();
        if (basket == nullptr) co_return;
        basket->transform().localPosition = leg == 0 ? glm::mix(basketRest_, top, t) : glm::mix(top, basketRest_, t);
        co_await engine::WaitForStep();
      }
    }
    // The last t can fall short of 1: with a step of 0.3 it is 0.9, leaving the basket 0.03 above
    // its rest.
    if (engine::GameObject* basket = Basket.Get()) basket->transform().localPosition = basketRest_;
  }
}

}  // namespace game
