/*
 * Restarts the pan visual whenever another egg waits, but starts the machine's motion only while
 * the effect is off.
 */
#include "machines/FriedEggCooker.h"

namespace game {

void FriedEggCooker::StartProductionEffect() {
  if (cookingEgg && receiver && receiver->CheckHaveNextEgg()) cookingEgg->StartOver();
  if (isProductionEffectOn) return;
  isProductionEffectOn = true;
  KFCMachineMove();
}

}  // namespace game
