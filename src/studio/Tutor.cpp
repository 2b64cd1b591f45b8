/*
 * Draws a routine for the tutor's style, fires its animator trigger and later returns the figure
 * to idle. OnStart settles the style and base name, StartDancing builds the full trigger name from
 * them, and StopDancing relies on that remembered name to reset the trigger.
 */
#include "studio/Tutor.h"

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "studio/DancingRoom.h"

namespace game {

namespace {
constexpr int kRoutines = 3;
}  // namespace

void Tutor::OnStart() {
  FindAnimator();
  if (const DancingRoom* room = gameObject().GetComponentInParent<DancingRoom>()) {
    danceType = room->danceType;
    danceName = room->danceName;
  }
  // The room's name replaces the tutor's own even when empty, so this fallback comes after the
  // copy.
  if (danceName.empty()) danceName = std::string(DanceNameFor(danceType));
}

void Tutor::FindAnimator() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void Tutor::StartDancing() {
  FindAnimator();
  engine::Animator* a = animator.Get();
  if (a != nullptr) {
    a->ResetTrigger(anim::kIdle);
    if (!currentDanceName.empty()) a->ResetTrigger(currentDanceName);
  }
  // The upper bound is exclusive, so the suffix is _1 to _3.
  _name = "_" + std::to_string(engine().random().Range(1, kRoutines + 1));
  currentDanceName = danceName + _name;
  dancing_ = true;
  if (a != nullptr) a->SetTrigger(currentDanceName);
}

void Tutor::StopDancing() {
  // Cleared before the animator check, so IsDancing is right even without an animator.
  dancing_ = false;
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  if (!currentDanceName.empty()) a->ResetTrigger(currentDanceName);
  a->SetTrigger(anim::kIdle);
}

}  // namespace game
