/*
 * IdleCheck opens production and ProductionTick makes at most one candle a call, closing it
 * through Stop when input or room is lacking. The boiling effect starts and stops together with
 * isInProduction.
 */
#include "machines/CandleMachine.h"

#include "machines/MachineProduct.h"

namespace game {

void CandleMachine::StartProductionEffect() {
  if (boilingEffect) boilingEffect->Play();
}

void CandleMachine::StopProductionEffect() {
  if (boilingEffect) boilingEffect->Stop();
}

void CandleMachine::Stop() {
  isInProduction = false;
  StopProductionEffect();
}

void CandleMachine::IdleCheck() {
  if (!InputHolds() || !OutputHasRoom()) return;
  isInProduction = true;
  StartProductionEffect();
}

void CandleMachine::ProductionTick() {
  if (!InputHolds() || !OutputHasRoom()) {
    Stop();
    return;
  }
  ProduceOutput();
}

void CandleMachine::ProduceOutput() {
  if (!isInProduction || !InputHolds() || !OutputHasRoom()) return;
  if (GrainFeed->CheckEnoughMatToProduce()) {
    if (engine::GameObject* candle = MakeProductAt(*this, CandleObj, CandleAppearPoint)) CandleOutput->ReceiveProduct(*candle);
  }
  // Asked again after producing, so a machine whose input has run out stops now and not at the
  // next tick.
  if (!InputHolds()) Stop();
}

}  // namespace game
