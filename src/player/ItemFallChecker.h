// ItemFallChecker: a volume under a section's playing area. An item that falls into it is put
// back at the respawn point, moving as it was; anything else is left alone.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class ItemFallChecker : public engine::Component {
  HAYSTACK_COMPONENT(ItemFallChecker)

 public:
  engine::Handle<engine::GameObject> respawnPoint;

  template <class B>
  static void Reflect(B& b) {
    b.Field("respawnPoint", &ItemFallChecker::respawnPoint);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void RespawnItem(engine::GameObject& item);
};

}  // namespace game
