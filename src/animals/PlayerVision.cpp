/*
 * Looks once a frame for a vision target the player can see and tells that target's chicken it is
 * found, again on every frame it stays seen. A target is first tested on its visible flag, range,
 * angle and height, then with a ray that skips the player's own colliders. currentTarget carries
 * the result into the next frame, so that a change of target can be reported to the one lost.
 */
#include "animals/PlayerVision.h"

#include <algorithm>
#include <cmath>

#include "animals/ChickenControl.h"
#include "animals/VisionTarget.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// How far past one of the player's own colliders the ray starts again, and how many of them
// it may pass.
constexpr float kPassThrough = 0.01f;
constexpr int kMostOwnHits = 8;

bool IsWithin(const engine::Transform* t, const engine::Transform& root) {
  for (; t != nullptr; t = t->Parent())
    if (t == &root) return true;
  return false;
}

}  // namespace

void PlayerVision::OnStart() {
  if (!vision_prefab) return;
  GameObject& cone = engine().Instantiate(*vision_prefab, &transform());
  cone.transform().SetPosition(GetEye());
  vision = &cone;
}

Vec3 PlayerVision::GetEye() const { return eye ? eye->transform().Position() : transform().Position(); }

void PlayerVision::OnFrame() {
  VisionTarget* seen = CanSeeAnyVisionTarget();
  // The old target is told before currentTarget is overwritten; Lose ignores null, so having had
  // no target needs no check here.
  if (seen != currentTarget.Get()) Lose(currentTarget.Get());
  if (seen != nullptr) {
    currentTarget = seen;
    OnSeen(*seen);
  } else {
    currentTarget = nullptr;
  }
}

void PlayerVision::Lose(VisionTarget* target) {
  if (target == nullptr) return;
  if (auto* chicken = target->GetComponent<ChickenControl>()) chicken->NotBeingFound();
}

void PlayerVision::OnSeen(VisionTarget& target) {
  if (auto* chicken = target.GetComponent<ChickenControl>()) chicken->BeingFound();
}

VisionTarget* PlayerVision::CanSeeAnyVisionTarget() {
  // List order decides, not distance: of two targets in view, the one enabled first is taken.
  for (const auto& target : engine().GetService<VisionTargets>().Live())
    if (CanSeeVisionTarget(target.Get())) return target.Get();
  return nullptr;
}

bool PlayerVision::CanSeeVisionTarget(const VisionTarget* target) {
  if (target == nullptr || !target->visible) return false;
  // Touch is the fallback: it compares plain distance from the player's position and casts no ray.
  return CanSeeObject(target->gameObject(), vision_range, vision_angle) || CanTouchObject(target->gameObject());
}

bool PlayerVision::CanTouchObject(const GameObject& obj) const {
  return glm::length(obj.transform().Position() - transform().Position()) < touch_range;
}

bool PlayerVision::CanSeeObject(const GameObject& obj, float see_range, float see_angle) {
  if (!obj.ActiveInHierarchy()) return false;
  const Vec3 d = obj.transform().Position() - GetEye();
  const Vec3 h(d.x, 0.0f, d.z);
  const float flat = glm::length(h);
  const Vec3 forward = transform().Forward();
  float angle = 0.0f;
  // Right above or below the eye flat is 0, so the angle stays 0 instead of coming from a division
  // by zero.
  if (glm::length(forward) * flat >= 1e-15f) {
    angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, h) / (glm::length(forward) * flat), -1.0f, 1.0f)));
  }
  // see_angle is the full width of the cone: at 30, a target 4 m ahead and 1 m aside (14 degrees)
  // is in, one 2 m aside (27 degrees) is out.
  const bool inCone = angle < see_angle * 0.5f && flat < see_range && d.y < vision_height_above && d.y > -vision_height_below;
  if (!(glm::length(d) < touch_range || inCone)) return false;
  const Vec3 direction = flat > 1e-5f ? h / flat : Vec3(0.0f);
  // The ray runs level at eye height, so it may pass over a low target; reaching full length unhit
  // counts as clear.
  return ClearLine(obj, direction, flat);
}

bool PlayerVision::ClearLine(const GameObject& obj, const Vec3& direction, float length) {
  if (length <= 0.0f || glm::length(direction) < 0.5f) return true;
  auto& physics = engine().GetService<engine::Physics>();
  Vec3 origin = GetEye();
  float left = length;
  for (int own = 0; own <= kMostOwnHits && left > 0.0f; ++own) {
    const auto hit = physics.Raycast(origin, direction, left, vision_mask);
    if (!hit) return true;
    const engine::Transform* struck = &hit->collider->transform();
    if (IsWithin(struck, obj.transform())) return true;
    if (!IsWithin(struck, transform())) return false;
    // An own hit at 0.3 m on a 5 m ray moves the start on by 0.31 m and leaves 4.69 m.
    const float step = hit->distance + kPassThrough;
    origin += direction * step;
    left -= step;
  }
  return true;
}

}  // namespace game
