#include "presentation/SmoothDamp.h"

#include "engine/Engine.h"

#include <algorithm>

namespace game {

engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal, engine::Vec3& velocity,
                        float smoothTime, float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  // A tiny floor keeps the spring finite; at that stiffness one call lands on the goal.
  const float st = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / st;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 change = current - goal;
  const engine::Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  engine::Vec3 out = goal + (change + temp) * decay;
  // Never overshoot: landing past the goal snaps onto it.
  if (glm::dot(goal - current, out - goal) > 0.0f) {
    out = goal;
    velocity = (out - goal) / deltaTime;
  }
  return out;
}

}  // namespace game
