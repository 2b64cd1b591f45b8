// PushableControl: the detector on a piece that is pushed into place. While the player is in
// its volume the build spot above it pushes the piece (a spot that opens with the player
// already inside starts at once); leaving stops the push, coming back starts it again.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/physics/Collider.h"

namespace game {

class ItemHolder;

class PushableControl : public engine::Component {
  HAYSTACK_COMPONENT(PushableControl)

 public:
  engine::Handle<ItemHolder> itemHolder;
  engine::Handle<engine::Collider> detectCollider;
  engine::Handle<engine::GameObject> player;
  bool isPushing = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("itemHolder", &PushableControl::itemHolder);
    b.Field("detectCollider", &PushableControl::detectCollider);
    b.Field("player", &PushableControl::player);
    b.Field("isPushing", &PushableControl::isPushing);
    b.Operation("PushingCompleted", &PushableControl::PushingCompleted);
  }

  void OnStart() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  void PushingCompleted();
};

}  // namespace game
