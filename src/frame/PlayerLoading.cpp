/*
 * Starts the loading character's animation once, at scene start; when no animator is found it does
 * nothing.
 */
#include "frame/PlayerLoading.h"

#include "base/CharacterAnimation.h"
#include "engine/GameObject.h"

namespace game {

void PlayerLoading::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  a->SetTrigger(anim::kHolding);
  a->SetFloat(anim::kWalkingSpeed, kWalkingSpeed);
}

}  // namespace game
