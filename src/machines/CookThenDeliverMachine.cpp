/*
 * Runs idle looks, the first cook and follow-up cooks in one sequence, with isProductionEffectOn
 * choosing the branch on each pass. Deliver decides whether that flag stays on, by checking input
 * and room after the product is made.
 */
#include "machines/CookThenDeliverMachine.h"

namespace game {

namespace {
constexpr double kDeliverIdleWait = 1.0;
}  // namespace

bool CookThenDeliverMachine::ReadyForNextSet() const {
  return receiver && receiver->CheckHaveNextEgg() && finishProduct && !finishProduct->IsFull();
}

void CookThenDeliverMachine::Deliver() {
  GenProduct();
  if (ReadyForNextSet()) {
    if (cookingEgg) cookingEgg->StartOver();
    static_cast<void>(receiver->CheckEnoughMatToProduce());
  } else {
    SwitchOffIfOn();
  }
}

engine::Routine CookThenDeliverMachine::ProductionIteration() {
  while (true) {
    // The closing wait: a working machine delivers its set, an idle one looks for input.
    if (isProductionEffectOn) {
      co_await engine::WaitForSeconds(productionInterval_Adj);
      Deliver();
      continue;
    }
    co_await engine::WaitForSeconds(kDeliverIdleWait);
    if (!ReadyForNextSet()) continue;
    static_cast<void>(receiver->CheckEnoughMatToProduce());
    StartProductionEffect();
    // With a base of 4 seconds and an adjusted 2, products come 4, 6 and 8 seconds after the start
    // while input lasts.
    co_await engine::WaitForSeconds(productionInterval);
    Deliver();
  }
}

}  // namespace game
