/*
 * Two helpers for catching an animal, both of which accept objects that lack the components they
 * look for.
 */
#include "animals/CaughtAnimal.h"

#include "engine/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

CollectedResources* CarriedStackOf(engine::GameObject& playerObject) {
  auto* p = playerObject.GetComponent<Player>();
  return p != nullptr ? p->collected.Get() : nullptr;
}

// Any component of the animal will do, as the others are looked up on the same object. The
// Rigidbody is destroyed, not switched off, so bringing the animal back into play takes more than
// enabling its parts again.
void TakeOutOfPlay(engine::Component& animal) {
  if (auto* body = animal.GetComponent<engine::CapsuleCollider>()) body->SetEnabled(false);
  if (auto* alert = animal.GetComponent<engine::SphereCollider>()) alert->SetEnabled(false);
  if (auto* agent = animal.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
  if (auto* item = animal.GetComponent<ResourcesItem>()) item->SetEnabled(false);
  if (auto* body = animal.GetComponent<engine::Rigidbody>()) animal.engine().Destroy(*body);
}

}  // namespace game
