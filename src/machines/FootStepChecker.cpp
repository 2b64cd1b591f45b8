/*
 * Counts kicks from two sources, trigger contact and body speed, each with its own latch. The
 * stops or the angle limit turn the swing; TurnBack flips isLeft and the speed together, and the
 * stops rely on that pairing.
 */
#include "machines/FootStepChecker.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "machines/NuggetsCookingMachine.h"

namespace game {

void FootStepChecker::OnStart() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void FootStepChecker::StartMoving() { isMoving = true; }
void FootStepChecker::StopMoving() { isMoving = false; }

void FootStepChecker::TurnBack() {
  isLeft = !isLeft;
  rotateSpeed = -rotateSpeed;
}

void FootStepChecker::OnFrame() {
  if (!isMoving) return;
  const float turn = rotateSpeed * time().deltaTime;
  angle_ += turn;
  transform().Rotate(engine::Vec3(0.0f, 0.0f, turn));
  // A stop that was missed must not leave it spinning: past the swing it heads back.
  if (std::abs(angle_) > maxAngle && (angle_ > 0.0f) == (rotateSpeed > 0.0f)) TurnBack();
}

void FootStepChecker::OnLateFrame() {
  const engine::Rigidbody* body = rb.Get();
  const bool fast = body != nullptr && glm::length(body->velocity) > maxV;
  // One kick per bump: counted as the speed rises past the threshold.
  if (isMoving && fast && !bumped_) Stepped();
  // Updated at rest too, so a body already fast when rocking starts gives no kick until it slows
  // and speeds up again.
  bumped_ = fast;
}

void FootStepChecker::OnTriggerEnter(engine::Collider& other) { Touched(other.gameObject()); }
void FootStepChecker::OnTriggerExit(engine::Collider& other) { Untouched(other.gameObject()); }

void FootStepChecker::Touched(engine::GameObject& other) {
  if (leftChecker.Get() == &other) {
    // A stop acts only while the pedal heads its way, so touching it after the limit has turned
    // the pedal does not reverse it again.
    if (isLeft) TurnBack();
    return;
  }
  if (rightChecker.Get() == &other) {
    if (!isLeft) TurnBack();
    return;
  }
  if (!other.CompareTag("Player") || playerOn_) return;
  // Set even at rest: a player already touching the pedal when it starts must leave and enter
  // again for a contact kick.
  playerOn_ = true;
  if (isMoving) Stepped();
}

void FootStepChecker::Untouched(engine::GameObject& other) {
  if (other.CompareTag("Player")) playerOn_ = false;
}

void FootStepChecker::Stepped() {
  ++kickCount;
  if (auto* machine = gameObject().GetComponentInParent<NuggetsCookingMachine>()) machine->FootStepped();
}

}  // namespace game
