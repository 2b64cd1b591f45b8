/*
 * Turns trigger contacts into completed turns: a tagged contact is reduced to one collider, noted
 * if new, and the last one needed calls the machine and clears the list.
 */
#include "machines/ThrestingChecker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "machines/PigFoodMachine.h"
#include "machines/ThreshingMachine.h"

namespace game {

void ThrestingChecker::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& marker = other.gameObject();
  if (!marker.CompareTag(kMarkerTag)) return;
  // Markers are boxes; an object's box is the one that counts, whichever of its volumes entered.
  auto* box = marker.GetComponent<engine::BoxCollider>();
  CheckTrigger(box != nullptr ? static_cast<engine::Collider&>(*box) : other);
}

void ThrestingChecker::CheckTrigger(engine::Collider& marker) {
  const engine::Handle<engine::Collider> passed(&marker);
  // Touching the same marker again adds nothing: with totalTrigger 4, the contacts A, B, B, C, D
  // complete the turn at D.
  if (std::find(triggers.begin(), triggers.end(), passed) != triggers.end()) return;
  triggers.push_back(passed);
  if (static_cast<int>(triggers.size()) >= totalTrigger) OneCircleComplete();
}

void ThrestingChecker::OneCircleComplete() {
  ConverterMachine* machine = nullptr;
  if (isPigFoodMachine) {
    machine = gameObject().GetComponentInParent<PigFoodMachine>();
  } else {
    machine = gameObject().GetComponentInParent<ThreshingMachine>();
  }
  if (machine != nullptr) machine->ProduceOutput();
  // Clearing happens even if no machine was found or it declined to produce, so the next turn can
  // count the same markers again.
  ResetTriggers();
}

}  // namespace game
