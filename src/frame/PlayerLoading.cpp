#include "frame/PlayerLoading.h"

#include "engine/GameObject.h"

namespace game {

void PlayerLoading::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  a->SetTrigger("Holding");
  a->SetFloat("WalkingSpeed", kWalkingSpeed);
}

}  // namespace game
