/*
 * Runs an endless coroutine that draws a movement, turns the figure if the draw is new, switches
 * animation and phone, then waits. While she turns, secretaryMovement still holds the old movement
 * and secretaryMovement_New the coming one.
 */
#include "studio/WomenControl.h"

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "studio/StudioAnimation.h"

namespace game {

namespace {
constexpr int kMovements = 3;
constexpr int kShortestStay = 4;
constexpr int kLongestStay = 15;
constexpr float kTurnRate = 3.0f;
constexpr float kTurnDone = 1.0f;  // degrees
}  // namespace

void WomenControl::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (phone) phone->SetActive(secretaryMovement == SecretaryMovement::Calling);
  work_ = StartCoroutine(WorkMovement());
}

void WomenControl::OnEnable() {
  // Before OnStart there is no loop to keep; OnStart launches it.
  if (HasStarted()) KeepRunning(work_, [this] { return WorkMovement(); });
}

engine::Routine WomenControl::WorkMovement() {
  auto& random = engine().random();
  while (true) {
    secretaryMovement_New = static_cast<SecretaryMovement>(random.Range(0, kMovements));
    // Drawing the current movement again skips the turn and the trigger, so she simply stays for
    // another wait.
    if (secretaryMovement_New != secretaryMovement) {
      targetAngle = secretaryMovement_New == SecretaryMovement::Typing ? kTypingYaw : kHallYaw;
      co_await TurnToTarget();
      ChangeMovement(secretaryMovement_New);
    }
    // Both bounds are ints and the upper one is excluded, so the wait is a whole 4 to 14 seconds.
    co_await engine::WaitForSeconds(random.Range(kShortestStay, kLongestStay));
  }
}

engine::Routine WomenControl::TurnToTarget() {
  const engine::Quat target = engine::QuatFromEuler(engine::Vec3(0.0f, targetAngle, 0.0f));
  while (engine::AngleBetween(transform().localRotation, target) > kTurnDone) {
    // Each frame covers a share of the remaining angle, 0.05 at 60 frames a second, so the turn
    // slows as it nears the target and is snapped once within a degree. The clamp prevents
    // overshooting on a frame longer than a third of a second.
    transform().localRotation = glm::slerp(transform().localRotation, target, engine::Clamp01(kTurnRate * time().deltaTime));
    co_await engine::NextFrame();
  }
  transform().localRotation = target;
}

void WomenControl::ChangeMovement(SecretaryMovement movement) {
  if (phone) phone->SetActive(movement == SecretaryMovement::Calling);
  secretaryMovement = movement;
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  switch (movement) {
    case SecretaryMovement::Calling: a->SetTrigger(anim::kCalling); break;
    case SecretaryMovement::Idle: a->SetTrigger(anim::kIdle); break;
    case SecretaryMovement::Typing: a->SetTrigger(anim::kTyping); break;
  }
}

}  // namespace game
