/*
 * Cows move from a carried stack to a free holder, and the player's and the helper's ways share
 * TakeCow and CheckFreePlace. The holders own the occupied state; currentUsage, isFull and the
 * label are worked out afresh from them in UpdateVacancy. That method therefore has to run after
 * each change, and a holder calls it itself when its place falls free.
 */
#include "animals/BirthPlaceReceiver.h"

#include <string>

#include "animals/BirthPlaceHolder.h"
#include "animals/CaughtAnimal.h"
#include "animals/HerdAnimal.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

void BirthPlaceReceiver::OnStart() {
  // A list already filled in is kept, and its order decides which holder is used first.
  if (BirthPlaces.empty())
    for (BirthPlaceHolder* holder : gameObject().GetComponentsInChildren<BirthPlaceHolder>(true))
      BirthPlaces.emplace_back(holder);
  // Holders report a freed place through this link, so it is set before any cow can arrive.
  for (const auto& holder : BirthPlaces)
    if (holder) holder->birthPlaceReceiver = this;
  UpdateVacancy();
}

void BirthPlaceReceiver::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || isFull || inDelay) return;
  CheckResources(other.gameObject());
}

BirthPlaceHolder* BirthPlaceReceiver::FreeHolder() const {
  for (const auto& holder : BirthPlaces)
    if (holder && holder->IsActiveAndEnabled() && !holder->isOccupied) return holder.Get();
  return nullptr;
}

engine::GameObject* BirthPlaceReceiver::TakeCow(CollectedResources& stack) {
  // Tested before the stack is touched, so a cow is not taken off with nowhere to lie.
  if (FreeHolder() == nullptr) return nullptr;
  CollectedResources::Taken taken = stack.TakeTopmost([this](ResourcesType kind) { return kind == firstType ? 1 : 0; });
  return taken.item.Get();
}

bool BirthPlaceReceiver::CheckResources(engine::GameObject& playerObject) {
  CollectedResources* stack = CarriedStackOf(playerObject);
  if (stack == nullptr) return false;
  engine::GameObject* cow = TakeCow(*stack);
  if (cow == nullptr) return false;
  stack->isFull = false;
  stack->RepositionResource();
  if (auto* p = playerObject.GetComponent<Player>()) p->DropAction();
  CheckFreePlace(*cow, true);
  // Reached only when a cow was taken; a player without one is simply checked again on the next
  // contact.
  inDelay = true;
  Invoke("Undelay", delayTime);
  return true;
}

bool BirthPlaceReceiver::DropFromHelper(engine::GameObject& helper) {
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  if (stack == nullptr) return false;
  engine::GameObject* cow = TakeCow(*stack);
  if (cow == nullptr) return false;
  stack->RepositionResource();
  return CheckFreePlace(*cow, false);
}

bool BirthPlaceReceiver::CheckFreePlace(engine::GameObject& cow, bool isFromPlayer) {
  auto* control = cow.GetComponent<HerdAnimal>();
  BirthPlaceHolder* holder = FreeHolder();
  if (control == nullptr || control->kind != HerdKind::Cow || holder == nullptr) return false;
  const bool taken = holder->ReceiveCow(*control, isFromPlayer);
  UpdateVacancy();
  return taken;
}

void BirthPlaceReceiver::UpdateVacancy() {
  int used = 0;
  int places = 0;
  for (const auto& holder : BirthPlaces) {
    if (!holder) continue;
    ++places;
    if (holder->isOccupied) ++used;
  }
  currentUsage = used;
  // Not the same as used == places: a switched-off holder counts as a place but not as free. With
  // two of three occupied and the third switched off, the label reads "2/3" and isFull is true.
  isFull = FreeHolder() == nullptr;
  if (TextCurrent) TextCurrent->text = std::to_string(used) + "/" + std::to_string(places);
}

void BirthPlaceReceiver::Undelay() { inDelay = false; }

}  // namespace game
