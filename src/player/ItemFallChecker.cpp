/*
 * Sends anything entering the trigger that carries a ResourcesItem on the object itself to the
 * respawn point.
 */
#include "player/ItemFallChecker.h"

#include "engine/physics/Collider.h"
#include "player/ResourcesItem.h"

namespace game {

void ItemFallChecker::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.GetComponent<ResourcesItem>() != nullptr) RespawnItem(object);
}

void ItemFallChecker::RespawnItem(engine::GameObject& item) {
  // Writes the position alone; without a live respawn point the item stays where it is.
  if (const engine::GameObject* point = respawnPoint.Get()) item.transform().SetPosition(point->transform().Position());
}

}  // namespace game
