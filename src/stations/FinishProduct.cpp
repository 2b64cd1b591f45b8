/*
 * Keeps products in the Outputs list, whose last entry is the top, and moves currentLoad in step
 * with it. ReceiveProduct and SetInitalFinishProduct append; TakeTop removes, for the player
 * through PlayerStays and for workers and helpers through GiveTo. Both ways out share the blocking
 * flag, so with withInterval a product given to one taker makes the others wait too.
 */
#include "stations/FinishProduct.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"
#include "stations/StackLayout.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

// k counts from 1, so callers append first and then pass the new size: the first product gets slot
// 1.
Vec3 FinishProduct::GetProductPos(int k) const {
  return OutputSlot(alignType, k, transform().localPosition, OutputMargins{PosMargin, hor_margin, ver_margin});
}

void FinishProduct::ReceiveProduct(GameObject& product) {
  if (finishProductType == ResourcesType::Piggy) {
    product.transform().localRotation = engine::QuatFromEuler(Vec3(0.0f, engine().random().Range(0.0f, 360.0f), 0.0f));
  }
  Outputs.emplace_back(&product);
  const Vec3 slot = GetProductPos(static_cast<int>(Outputs.size()));
  auto* item = product.GetComponent<ResourcesItem>();
  // Without a ResourcesItem there is nothing to animate the jump, so the product is placed
  // directly, as with isFastStacking.
  if (isFastStacking || item == nullptr) {
    product.transform().localPosition = slot;
    product.transform().localRotation = engine::QuatFromEuler(Vec3(0.0f, 90.0f, 0.0f));
  } else {
    item->MoveWithJump(alignSpeed, slot);
  }
  ++currentLoad;
}

// Adds one product per call and ignores the amount, so restoring five products takes five calls.
void FinishProduct::SetInitalFinishProduct(int /*amount*/, GameObject& product) {
  Outputs.emplace_back(&product);
  product.transform().localPosition = GetProductPos(static_cast<int>(Outputs.size()));
  ++currentLoad;
}

// Each popped entry lowers currentLoad, dead or alive, to keep it matching the list. With three
// entries and a destroyed top, currentLoad goes from 3 to 1 and the second product is returned.
GameObject* FinishProduct::TakeTop() {
  // Products destroyed by others leave dead entries; they are dropped, not given.
  while (!Outputs.empty()) {
    Handle<GameObject> top = Outputs.back();
    Outputs.pop_back();
    --currentLoad;
    if (GameObject* product = top.Get()) {
      // A product still jumping to its slot flies on from where it is.
      if (auto* item = product->GetComponent<ResourcesItem>()) item->StopAllCoroutines();
      return product;
    }
  }
  return nullptr;
}

void FinishProduct::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void FinishProduct::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

Player* FinishProduct::Carrier(GameObject& other) const {
  // The collider may sit on a child of the character.
  if (auto* p = other.GetComponentInParent<Player>()) return p;
  GameObject* tagged = engine().FindWithTag("Player");
  return tagged != nullptr ? tagged->GetComponent<Player>() : nullptr;
}

void FinishProduct::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player") || blocking || Outputs.empty()) return;
  Player* p = Carrier(other);
  if (p == nullptr || !p->collected) return;
  // Tested before TakeTop, because a product popped for a full player would already be off this
  // stack.
  if (p->collected->isFull) {
    p->collected->AddMax();
    return;
  }
  GameObject* product = TakeTop();
  // Outputs can be non-empty and still hold only dead entries.
  if (product == nullptr) return;
  p->RecourcesCollect(*product, false);
  if (withInterval) Block();
}

void FinishProduct::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  Player* p = Carrier(other);
  if (p != nullptr && p->collected) p->collected->RemoveMax();
}

bool FinishProduct::GiveTo(CollectedResources* stack) {
  if (stack == nullptr || blocking || Outputs.empty()) return false;
  StopAllCoroutines();
  GameObject* product = TakeTop();
  if (product == nullptr) return false;
  stack->AddResouces(*product, false);
  if (withInterval) Block();
  return true;
}

// A worker carries its own stack, as a helper does; it has no Player (which would read the
// joystick).
bool FinishProduct::CheckResourcesFromWorker(GameObject& worker) { return CheckResourcesFromHelper(worker); }

bool FinishProduct::CheckResourcesFromHelper(GameObject& helper) {
  return GiveTo(helper.GetComponentInChildren<CollectedResources>());
}

void FinishProduct::Block() {
  blocking = true;
  // Unblock is found by this string, so it has to match the operation name in Reflect.
  Invoke("Unblock", interval);
}

void FinishProduct::Unblock() { blocking = false; }

}  // namespace game
