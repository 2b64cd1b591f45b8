/*
 * Runs the mill as one endless coroutine that takes a potato, swings the stick out and back, and
 * delivers the food. The checker's ProduceOutput call makes nothing itself; it raises
 * isFinishStickMovement, which the forward loop polls. GenProduct ends the run by clearing both
 * flags, and until then CanStart refuses a new one.
 */
#include "machines/PigFoodMachine.h"

#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "machines/MachineProduct.h"

namespace game {

namespace {
constexpr double kPushToFood = 0.3;
constexpr float kReturnFactor = 3.0f;
}  // namespace

bool PigFoodMachine::CanStart() const {
  return !isInProduction && FoodSelf && !FoodSelf->IsFull() && PotatoReceiver && PotatoReceiver->CheckHaveNextEgg();
}

void PigFoodMachine::SetStickKinematic(bool kinematic) {
  if (!StickObj) return;
  if (auto* body = StickObj->GetComponent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

// For a turn about the vertical axis, the quaternion's y is the sine of half the angle: 90 degrees
// gives about 0.71, and it drops to zero or below once the stick reaches or passes its start.
bool PigFoodMachine::StickTurnedForward() const {
  return StickObj && StickObj->transform().localRotation.y > 0.0f;
}

engine::Routine PigFoodMachine::ProductionCoro() {
  while (true) {
    co_await engine::WaitForEndOfFrame();
    if (!CanStart()) {
      co_await engine::NextFrame();
      continue;
    }
    // The potato goes in as the lever starts, whatever happens to the turn.
    PotatoReceiver->RemoveMat(1);
    isInProduction = true;
    // Markers left over from the last swing would otherwise count toward this one and end it
    // early.
    ResetChecker();
    SetStickKinematic(false);
    TurnStick(rotationSpeed * time().deltaTime);

    // Forward until the checker has seen the whole turn.
    while (true) {
      co_await engine::NextFrame();
      co_await engine::WaitForEndOfFrame();
      if (isFinishStickMovement) break;
      TurnStick(rotationSpeed * time().deltaTime);
    }
    SetStickKinematic(true);
    // At 180 degrees per second and a 0.02 second frame this is 10.8 degrees back, against 3.6
    // forward.
    TurnStick(-kReturnFactor * rotationSpeed * time().deltaTime);

    // Back, three times as fast.
    while (true) {
      co_await engine::NextFrame();
      co_await engine::WaitForEndOfFrame();
      if (!StickTurnedForward()) break;
      TurnStick(-kReturnFactor * rotationSpeed * time().deltaTime);
    }
    if (pushAni) pushAni->Play();
    co_await engine::WaitForSeconds(kPushToFood);
    GenProduct();
    co_await engine::NextFrame();
  }
}

void PigFoodMachine::ProduceOutput() {
  // Ignored while idle, so a stray report cannot finish the next swing before it starts.
  if (isInProduction) isFinishStickMovement = true;
}

void PigFoodMachine::GenProduct() {
  if (FoodSelf) {
    if (engine::GameObject* food = MakeProductAt(*this, PigFoodObj, FoodAppearPoint)) FoodSelf->ReceiveProduct(*food);
  }
  // The run ends even if no food could be made. Clearing the second flag also drops a full turn
  // reported during the swing back.
  isInProduction = false;
  isFinishStickMovement = false;
}

}  // namespace game
