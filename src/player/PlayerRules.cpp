/*
 * Turns camera heading and stick deflection into a ground direction and picks the movement status,
 * keeping no state; CameraAngle's signed degrees are the turn StickDirection applies about the
 * same up axis.
 */
#include "player/PlayerRules.h"

#include <cmath>

namespace game {

float CameraAngle(engine::Vec3 cameraForward) {
  const engine::Vec3 flat(cameraForward.x, 0.0f, cameraForward.z);
  const engine::Vec3 from = engine::kForward;
  const float lengths = std::sqrt(glm::dot(flat, flat) * glm::dot(from, from));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const float cosine = glm::clamp(glm::dot(from, flat) / lengths, -1.0f, 1.0f);
  const float unsignedAngle = glm::degrees(std::acos(cosine));
  const float sign = glm::dot(engine::kUp, glm::cross(from, flat)) < 0.0f ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

// At 90 degrees, a stick of (0, 1) becomes (1, 0, 0).
engine::Vec3 StickDirection(float horizontal, float vertical, float cameraAngle) {
  const engine::Quat turn = glm::angleAxis(glm::radians(cameraAngle), engine::kUp);
  return turn * engine::Vec3(horizontal, 0.0f, vertical);
}

PlayerStatus NextStatus(PlayerStatus from, bool moving, bool holding) {
  if (from == PlayerStatus::Win) return from;
  if (moving) return holding ? PlayerStatus::Holding_Moving : PlayerStatus::Moving;
  return holding ? PlayerStatus::Holding_Idle : PlayerStatus::Idle;
}

}  // namespace game
