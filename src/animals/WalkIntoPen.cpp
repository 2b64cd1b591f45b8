/*
 * Moves an animal along two timed straight legs by setting its transform directly, turning it a
 * little each frame.
 */
#include "animals/WalkIntoPen.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

namespace {

constexpr float kPenWalkTurnRate = 5.0f;
constexpr float kPenWalkLegTimes[2] = {3.0f, 2.0f};

}  // namespace

void TurnFlatTowards(engine::Transform& transform, const engine::Vec3& direction, float maxRadians) {
  engine::Vec3 flat(direction.x, 0.0f, direction.z);
  // A direction with no flat part gives no heading, and normalizing it would divide by zero.
  if (glm::length(flat) < 1e-5f) return;
  transform.RotateTowards(engine::LookRotation(glm::normalize(flat)), glm::degrees(maxRadians));
}

engine::Routine WalkIntoPen(engine::Component& animal, engine::Vec3 pointA, engine::Vec3 pointB) {
  engine::Transform& transform = animal.transform();
  const engine::Vec3 legs[2][2] = {{transform.Position(), pointA}, {pointA, pointB}};
  for (int leg = 0; leg < 2; ++leg) {
    const engine::Vec3 start = legs[leg][0];
    const engine::Vec3 target = legs[leg][1];
    const float duration = kPenWalkLegTimes[leg];
    float t = 0.0f;
    while (t < duration) {
      const float dt = animal.time().deltaTime;
      // At 5 rad/s a frame of 0.02 s turns by at most 0.1 rad, about 6 degrees.
      TurnFlatTowards(transform, target - transform.Position(), kPenWalkTurnRate * dt);
      transform.SetPosition(glm::mix(start, target, std::min(t / duration, 1.0f)));
      t += dt;
      co_await engine::NextFrame();
    }
    // The last step in the loop falls short of the target, so the leg ends by landing exactly on
    // it.
    transform.SetPosition(target);
  }
}

}  // namespace game
