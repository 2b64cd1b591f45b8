/*
 * Alternates idle looks and production ticks in one endless sequence, which subclasses steer
 * through isInProduction, read again on each pass.
 */
#include "machines/ClockedConverter.h"

#include "machines/MachineProduct.h"
#include "stations/Receiver.h"

namespace game {

namespace {
constexpr double kIdleWait = 1.0;
}  // namespace

void ClockedConverter::FirstActivation() {
  // Zero means not yet set, so an upgrade applied before activation is kept.
  if (productionInterval_Adj == 0.0f) productionInterval_Adj = productionInterval;
  if (Receiver* input = Input()) input->numOfInput = InputCount();
}

engine::Routine ClockedConverter::ProductionCoro() {
  while (true) {
    if (isInProduction) {
      co_await engine::WaitForSeconds(productionInterval_Adj);
      ProductionTick();
    } else {
      co_await engine::WaitForSeconds(kIdleWait);
      IdleCheck();
    }
  }
}

// Computed from the base interval, so levels do not compound; a wait already running keeps its
// length.
void ClockedConverter::UpdateSpeed(int lv) { productionInterval_Adj = UpgradedInterval(productionInterval, lv); }

void ClockedConverter::UpdateCapacity(int lv) {
  if (Receiver* input = Input()) RaiseInputCapacity(*input, capacity_Orignal, lv, InputCount() == 2);
}

}  // namespace game
