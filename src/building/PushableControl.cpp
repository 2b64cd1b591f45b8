/*
 * Turns the trigger volume's callbacks into the start and stop of a push at a build spot.
 * PlayerStays is called again and again while the player is inside, so isPushing lets only the
 * first qualifying call reach OnPushing; PlayerLeft answers with OnFinishPushing only if a push
 * was running. PushingCompleted, also run at start for an unlocked spot, switches the detecting
 * collider off.
 */
#include "building/PushableControl.h"

#include "building/ItemHolder.h"
#include "engine/Engine.h"

namespace game {

void PushableControl::OnStart() {
  // A spot already set is kept; otherwise the nearest one on this object or its ancestors is
  // taken.
  if (!itemHolder)
    for (engine::Transform* t = &transform(); t != nullptr; t = t->Parent())
      if (auto* spot = t->gameObject().GetComponent<ItemHolder>()) {
        itemHolder = spot;
        break;
      }
  player = engine().FindWithTag("Player");
  if (const ItemHolder* spot = itemHolder.Get(); spot != nullptr && spot->isUnlock) PushingCompleted();
}

void PushableControl::OnDisable() { isPushing = false; }

void PushableControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void PushableControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void PushableControl::PlayerStays(engine::GameObject& other) {
  // Stays, not entries: a spot that opens under the player starts the push too.
  if (isPushing || !other.CompareTag("Player")) return;
  ItemHolder* spot = itemHolder.Get();
  if (spot == nullptr || spot->isUnlock || spot->holderStatus != HolderStatus::Available) return;
  isPushing = true;
  spot->OnPushing();
}

void PushableControl::PlayerLeft(engine::GameObject& other) {
  if (!isPushing || !other.CompareTag("Player")) return;
  isPushing = false;
  if (ItemHolder* spot = itemHolder.Get()) spot->OnFinishPushing();
}

void PushableControl::PushingCompleted() {
  isPushing = false;
  if (engine::Collider* c = detectCollider.Get()) c->SetEnabled(false);
}

}  // namespace game
