#pragma once
// PlayerLoading: the character on the loading screen, who walks slowly with a load in its
// arms. When the scene starts it sets the "Holding" trigger and "WalkingSpeed" 0.5 on its
// animator (the content's, else the first one on its object or below).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

namespace game {

class PlayerLoading : public engine::Component {
  HAYSTACK_COMPONENT(PlayerLoading)

 public:
  engine::Handle<engine::Animator> animator;

  static constexpr float kWalkingSpeed = 0.5f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("animator", &PlayerLoading::animator);
  }

  void OnStart() override;
};

}  // namespace game
