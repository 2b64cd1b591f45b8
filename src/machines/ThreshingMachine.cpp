/*
 * Splits the work in three: the coroutine starts and stops runs, OnFrame turns the stick while
 * isInProduction is set, and the checker's ProduceOutput call trades grain for rice.
 */
#include "machines/ThreshingMachine.h"

#include "engine/Time.h"
#include "machines/MachineProduct.h"

namespace game {

namespace {
constexpr double kSettle = 2.0;
}  // namespace

void ThreshingMachine::OnFrame() {
  if (isInProduction) TurnStick(rotationSpeed * time().deltaTime);
}

engine::Routine ThreshingMachine::ProductionCoro() {
  while (true) {
    if (!isInProduction && OutputHasRoom()) {
      if (!InputHolds()) {
        co_await engine::NextFrame();
        continue;
      }
      isInProduction = true;
      ResetChecker();
      co_await engine::WaitForSeconds(kSettle);
      continue;
    }
    if (InputHolds() && OutputHasRoom()) {
      co_await engine::NextFrame();
      continue;
    }
    // Also reached when idle with a full stack, which is then looked at every two seconds instead
    // of every frame.
    isInProduction = false;
    co_await engine::WaitForSeconds(kSettle);
  }
}

void ThreshingMachine::ProduceOutput() {
  if (!isInProduction || !InputHolds() || !OutputHasRoom()) return;
  GrainFeed->RemoveMat(1);
  if (engine::GameObject* rice = MakeProductAt(*this, RiceObj, RiceAppearPoint)) RiceSelf->ReceiveProduct(*rice);
  // Stops the stick on the last grain without waiting for the coroutine.
  if (!InputHolds()) isInProduction = false;
}

}  // namespace game
