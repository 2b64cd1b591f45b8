/*
 * Holds what the cooking clocks share: activation, making products, handing them on and switching
 * the presentation. MakeProduct appends to CurrentProductions and ProductionFinishPositioning
 * takes from its front, so products leave in the order they were made, and currentLoad has to move
 * along with the list. Starts and stops of the presentation pass through isProductionEffectOn, so
 * a repeated one does nothing.
 */
#include "machines/CookingMachine.h"

#include "engine/Engine.h"
#include "frame/SoundManager.h"
#include "machines/MachineProduct.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Handle;

void CookingMachine::OnEnable() {
  if (!activated_) {
    activated_ = true;
    FirstActivation();
  }
  // Deactivation stops every sequence; a machine that comes back keeps its clock.
  KeepRunning(clock_, [this] { return ProductionIteration(); });
}

void CookingMachine::RestartClock() {
  StopAllCoroutines();
  clock_ = StartCoroutine(ProductionIteration());
}

void CookingMachine::FirstActivation() {
  // Zero stands for not set: an interval already adjusted by an upgrade is kept.
  if (productionInterval_Adj == 0.0f) productionInterval_Adj = productionInterval;
  if (ReadsFoodColours() && cookingEgg) cookingEgg->GetOriginalColor();
  if (hasInitalFinishProduct) SetInitalFinishProduct(engine().random().Range(1, 5));
}

void CookingMachine::SetInitalFinishProduct(int amount) {
  GameObject* source = OutputObject.Get();
  if (source == nullptr || !finishProduct) return;
  for (int i = 0; i < amount; ++i) {
    GameObject& item = engine().Instantiate(*source, &transform());
    DisableProductCollider(item);
    finishProduct->SetInitalFinishProduct(amount, item);
  }
}

void CookingMachine::GenProduct() {
  if (cookingEgg) cookingEgg->Hide();
  MakeProduct();
}

void CookingMachine::MakeProduct() {
  GameObject* product = MakeProductAt(*this, OutputObject, productFirstAppearPoint);
  if (product == nullptr) return;
  CurrentProductions.emplace_back(product);
  // Raised before the position is asked for, so positions count from 1, as in
  // SendRemainingToPlace.
  ++currentLoad;
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayMachineDoneSound();
  if (auto* item = product->GetComponent<ResourcesItem>()) item->MoveToPosition(productMovingSpeed, GetProductPos(currentLoad));
}

// The index makes no difference: waiting products share the appear point's local position, or zero
// without one.
engine::Vec3 CookingMachine::GetProductPos(int /*productIndex*/) const {
  return productFirstAppearPoint ? productFirstAppearPoint->transform().localPosition : engine::Vec3(0.0f);
}

void CookingMachine::ProductionFinishPositioning() {
  // With a full output stack the product stays on the machine until a later call finds room.
  if (currentLoad <= 0 || !finishProduct || finishProduct->IsFull()) return;
  // Products destroyed by others are skipped, not handed on.
  while (!CurrentProductions.empty() && CurrentProductions.front().IsNull()) {
    CurrentProductions.erase(CurrentProductions.begin());
    // With three waiting and the first destroyed, the load drops to 2 here and to 1 once the next
    // is handed on.
    --currentLoad;
  }
  if (CurrentProductions.empty()) return;
  GameObject& oldest = *CurrentProductions.front();
  // The copy carries no running slide, so the output stack's jump alone moves it.
  GameObject& copy = engine().Instantiate(oldest, oldest.transform().Parent());
  copy.transform().localPosition = oldest.transform().localPosition;
  copy.transform().localRotation = oldest.transform().localRotation;
  finishProduct->ReceiveProduct(copy);
  // The reference is to the object, not the list entry, so it stays usable after the handle is
  // erased.
  CurrentProductions.erase(CurrentProductions.begin());
  engine().Destroy(oldest);
  --currentLoad;
  SendRemainingToPlace();
}

void CookingMachine::SendRemainingToPlace() {
  int index = 0;
  for (const Handle<GameObject>& handle : CurrentProductions) {
    ++index;
    GameObject* product = handle.Get();
    if (product == nullptr) continue;
    if (auto* item = product->GetComponent<ResourcesItem>()) item->MoveToPosition(productMovingSpeed, GetProductPos(index));
  }
}

void CookingMachine::StartProductionEffect() {
  if (isProductionEffectOn) return;
  isProductionEffectOn = true;
  // Behind the guard, so a repeated start cannot turn half-cooked food back to raw.
  if (cookingEgg) cookingEgg->StartOver();
  KFCMachineMove();
}

void CookingMachine::StopProductionEffect() { SwitchOffIfOn(); }

void CookingMachine::SwitchOffIfOn() {
  if (!isProductionEffectOn) return;
  isProductionEffectOn = false;
  KFCMachineStop();
}

void CookingMachine::KFCMachineMove() {
  if (chef) chef->StartWorking();
  for (const Handle<engine::ParticleEffect>& effect : particlesEffects) {
    if (effect) effect->Play();
  }
}

void CookingMachine::KFCMachineStop() {
  if (cookingEgg) cookingEgg->Hide();
  if (chef) chef->StopWorking();
  for (const Handle<engine::ParticleEffect>& effect : particlesEffects) {
    if (effect) effect->Stop();
  }
}

// Works from the base, not the last adjusted value, so repeating a level changes nothing further.
void CookingMachine::UpdateSpeed(int lv) { productionInterval_Adj = UpgradedInterval(productionInterval, lv); }

void CookingMachine::UpdateCapacity(int lv) {
  if (receiver) RaiseInputCapacity(*receiver, capacity_Orignal, lv, false);
}

void CookingMachine::SetReceiver() {
  if (isRequiredInput && receiver) receiver->SetReceiver(firstInputType, secondInputType);
}

void CookingMachine::SetFinishProduction() {
  if (finishProduct) finishProduct->finishProductType = OutputKind();
}

void CookingMachine::OnValidate() {
  if (ValidationFindsReceiver()) {
    // The first child branch with a receiver wins and replaces the current one; if none has one,
    // the old reference stays.
    for (engine::Transform* child : transform().Children()) {
      if (auto* r = child->gameObject().GetComponentInChildren<Receiver>(true)) {
        receiver = r;
        break;
      }
    }
  }
  // Must follow the search, since it writes the item kinds into the receiver just found.
  SetReceiver();
  SetFinishProduction();
}

}  // namespace game
