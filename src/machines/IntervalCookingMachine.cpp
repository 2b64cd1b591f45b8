/*
 * Loops between waiting and checking; each check ends either in GenProduct or in switching the
 * presentation off.
 */
#include "machines/IntervalCookingMachine.h"

namespace game {

engine::Routine IntervalCookingMachine::ProductionIteration() {
  if (ChecksAtOnce()) ProductionCheck();
  while (true) {
    co_await engine::WaitForSeconds(productionInterval_Adj);
    ProductionCheck();
  }
}

void IntervalCookingMachine::GenProduct() {
  // Hiding must come before the effect starts, because an override may start this same cookingEgg
  // over and a later Hide would remove the new food.
  if (cookingEgg) cookingEgg->Hide();
  StartProductionEffect();
  MakeProduct();
}

void IntervalCookingMachine::ProductionCheck() {
  bool may = false;
  if (currentLoad < capacity) {
    if (isRequiredInput) {
      may = receiver && receiver->CheckEnoughMatToProduce();
    } else {
      may = finishProduct && finishProduct->currentLoad < finishProduct->Capacity;
    }
  }
  if (may) {
    GenProduct();
  } else {
    SwitchOffIfOn();
  }
}

}  // namespace game
