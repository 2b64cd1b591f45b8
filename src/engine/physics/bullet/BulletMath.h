#pragma once
// Conversions between the engine's glm values and the physics library's own. Internal to the
// physics backend: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::bullet {

[[nodiscard]] inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
[[nodiscard]] inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
[[nodiscard]] inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
[[nodiscard]] inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
[[nodiscard]] inline btTransform ToBt(const PhysicsPose& pose) {
  return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
[[nodiscard]] inline PhysicsPose ToPose(const btTransform& t) {
  return PhysicsPose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

}  // namespace engine::bullet
