/*
 * Keeps the working flag even when there is no animator, so later calls still see the right state.
 */
#include "machines/Chef.h"

#include "base/CharacterAnimation.h"
#include "engine/GameObject.h"

namespace game {

void Chef::OnCreate() {
  // An animator set by the content wins over the one on this object.
  if (!animator) animator = GetComponent<engine::Animator>();
}

void Chef::StartWorking() {
  if (isWorking) return;
  isWorking = true;
  if (animator) animator->SetTrigger(anim::kWorking);
}

void Chef::StopWorking() {
  if (!isWorking) return;
  isWorking = false;
  if (animator) animator->SetTrigger(anim::kIdle);
}

}  // namespace game
