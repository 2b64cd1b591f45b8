/*
 * Pairs the stick's animation with the base machine's start and stop, and does without when no
 * stick is set.
 */
#include "machines/CheeseMachine.h"

namespace game {

void CheeseMachine::KFCMachineMove() {
  if (stickAni) stickAni->SetEnabled(true);
  CookThenDeliverMachine::KFCMachineMove();
}

void CheeseMachine::KFCMachineStop() {
  if (stickAni) stickAni->SetEnabled(false);
  CookThenDeliverMachine::KFCMachineStop();
}

}  // namespace game
