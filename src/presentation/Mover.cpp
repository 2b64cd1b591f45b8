/*
 * Moves the object between two end points fixed in OnEnable; `IsPushing` picks the goal and flips
 * after each wait.
 */
#include "presentation/Mover.h"

#include "engine/Engine.h"

#include "engine/Transform.h"

namespace game {

void Mover::OnEnable() {
  targetPos = transform().localPosition;
  // An axis that is not enabled keeps the same value in both points, so the object does not move
  // along it.
  targetPos_2 = targetPos;
  if (LeftAndRight) {
    targetPos.x = tagetX;
    targetPos_2.x = targetX_2;
  }
  if (UpAndDown) {
    targetPos.y = tagetY;
    targetPos_2.y = tagetY_2;
  }
  if (Forward) {
    targetPos.z = tagetZ;
    targetPos_2.z = tagetZ_2;
  }
}

void Mover::OnFrame() {
  if (!LeftAndRight && !UpAndDown && !Forward) return;
  const float dt = time().deltaTime;
  if (startDelay > 0.0f) {
    startDelay -= dt;
    return;
  }
  const engine::Vec3 goal = IsPushing ? targetPos : targetPos_2;
  engine::Vec3& p = transform().localPosition;
  p = engine::MoveTowards(p, goal, (IsPushing ? pushSpeed : unPushSpeed) * dt);
  if (glm::length(goal - p) >= kArrived) return;
  currentWaitingTime += dt;
  // With a wait of 0 it turns in the frame it arrives.
  if (currentWaitingTime >= waitTime) {
    currentWaitingTime = 0.0f;
    IsPushing = !IsPushing;
  }
}

}  // namespace game
