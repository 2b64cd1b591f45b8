/*
 * Moves an object round a circle by turning a growing angle into a point with PointAt. OnStart
 * settles the centre and resets the angle, and OnFrame does nothing until StartWalking sets
 * shouldStart.
 */
#include "presentation/CircularMovement.h"

#include "engine/Engine.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace game {

namespace {
constexpr float kStill = 0.00001f;
// The walker's controller trigger that starts its walk cycle.
constexpr std::string_view kWalkTrigger = "Walk";
}

engine::Vec3 CircularMovement::PointAt(float degrees) const {
  // The turn is about the y axis alone; at 0 degrees the point lies radius along kForward from the
  // centre.
  return center + radius * (engine::QuatFromEuler({0.0f, degrees, 0.0f}) * engine::kForward);
}

void CircularMovement::OnCreate() {
  transform().SetPosition(PointAt(startAngle));
  if (const engine::Transform* parent = transform().Parent()) {
    const engine::Vec3 toParent = parent->Position() - transform().Position();
    if (glm::length(toParent) > kStill) transform().LookAt(parent->Position());
  }
}

void CircularMovement::OnStart() {
  const engine::Transform* parent = transform().Parent();
  center = (isParentCenter && parent != nullptr) ? parent->Position() : kDefaultCenter;
  angle = startAngle;
}

void CircularMovement::StartWalking() {
  shouldStart = true;
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->SetTrigger(kWalkTrigger);
}

void CircularMovement::OnFrame() {
  if (!shouldStart) return;
  angle += angularSpeed * time().deltaTime;
  const engine::Vec3 next = PointAt(angle);
  const engine::Vec3 here = transform().Position();
  // The facing comes from this frame's step. A step of almost no length, as when deltaTime is 0,
  // has no direction, so the old facing stays.
  if (glm::length(next - here) > kStill) transform().SetForward(next - here);
  transform().SetPosition(next);
}

}  // namespace game
