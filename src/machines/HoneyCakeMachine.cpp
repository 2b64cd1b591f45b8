/*
 * Bakes in two steps joined by a delayed call: a tick checks the inputs and the output and opens
 * the door, then ProduceOutput consumes a set and delivers the cake. isInProduction carries the
 * run between them, set by the idle check and cleared by either step. Conditions are tested again
 * in the second step because they can change during the wait.
 */
#include "machines/HoneyCakeMachine.h"

#include "machines/MachineProduct.h"

namespace game {

namespace {
constexpr double kOpenToCake = 1.0;
// The oven's controller trigger that opens its door.
constexpr std::string_view kOvenOpenTrigger = "Open";
}  // namespace

void HoneyCakeMachine::FirstActivation() {
  ClockedConverter::FirstActivation();
  if (auto* own = GetComponent<engine::Animator>()) animator = own;
}

bool HoneyCakeMachine::BothInputsHold() const {
  const Receiver* input = ResourcesReceiver.Get();
  return input != nullptr && LiveCount(input->firstInputs) > 0 && LiveCount(input->secondInputs) > 0;
}

bool HoneyCakeMachine::OutputHasRoom() const {
  const FinishProduct* output = HoneyCakeOutput.Get();
  return output != nullptr && output->currentLoad < output->Capacity;
}

void HoneyCakeMachine::IdleCheck() {
  if (BothInputsHold() && OutputHasRoom()) isInProduction = true;
}

void HoneyCakeMachine::ProductionTick() {
  if (!BothInputsHold() || !OutputHasRoom()) {
    isInProduction = false;
    return;
  }
  if (animator) animator->SetTrigger(kOvenOpenTrigger);
  Invoke("ProduceOutput", kOpenToCake);
}

void HoneyCakeMachine::ProduceOutput() {
  Receiver* input = ResourcesReceiver.Get();
  FinishProduct* output = HoneyCakeOutput.Get();
  // Room is tested before the next call, which consumes the inputs, so a stack that filled up
  // meanwhile costs no ingredients.
  if (!isInProduction || input == nullptr || !input->CheckHaveNextEgg() || !OutputHasRoom()) return;
  // A missing second ingredient bakes nothing: no cake from half a set.
  if (input->CheckEnoughMatToProduce()) {
    if (engine::GameObject* cake = MakeProductAt(*this, HoneyCakeObj, HoneyCakeAppearPoint)) output->ReceiveProduct(*cake);
  }
  // Ends the run as soon as the last set is used; a stack that has just filled is left for the
  // next tick to notice.
  if (!BothInputsHold()) isInProduction = false;
}

}  // namespace game
