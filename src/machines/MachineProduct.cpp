/*
 * Stateless helpers for making products, applying upgrade levels and counting live items. Whatever
 * must last between calls, such as the first capacity seen, belongs to the calling machine and is
 * passed in by reference.
 */
#include "machines/MachineProduct.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "stations/Receiver.h"

namespace game {

namespace {
// A speed level takes a fifth off the base interval; a capacity level adds two places.
constexpr float kIntervalCutPerLevel = 0.2f;
constexpr int kPlacesPerCapacityLevel = 2;
}  // namespace

void DisableProductCollider(engine::GameObject& product) {
  if (auto* volume = product.GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

engine::GameObject* MakeProductAt(engine::Component& machine, const engine::Handle<engine::GameObject>& source,
                                  const engine::Handle<engine::GameObject>& appearPoint) {
  const engine::GameObject* original = source.Get();
  if (original == nullptr) return nullptr;
  engine::GameObject& product = machine.engine().Instantiate(*original, &machine.transform());
  if (appearPoint) product.transform().SetPosition(appearPoint->transform().Position());
  DisableProductCollider(product);
  return &product;
}

// The cut is linear from the base, not compounded: a base of 10 at level 2 gives 10 * (1 - 0.4) =
// 6. The result is positive only for levels below 5.
float UpgradedInterval(float baseInterval, int lv) {
  return baseInterval * (1.0f - kIntervalCutPerLevel * static_cast<float>(lv));
}

void RaiseInputCapacity(Receiver& receiver, int& original, int lv, bool bothInputs) {
  // Zero means not recorded yet. Adding to the recorded value rather than the current one keeps
  // repeated calls from piling up: a first capacity of 4 at level 3 becomes 10, and stays 10 when
  // called again.
  if (original == 0) original = receiver.firstInputCap;
  receiver.firstInputCap = original + kPlacesPerCapacityLevel * lv;
  if (bothInputs) receiver.secondInputCap = receiver.firstInputCap;
}

int LiveCount(const std::vector<engine::Handle<engine::GameObject>>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& h) { return !h.IsNull(); }));
}

}  // namespace game
