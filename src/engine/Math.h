// Vector and rotation types the whole game uses, with the few helpers glm lacks.
// Axes: +Y up, +Z forward, +X right. Euler angles are degrees, applied as Z, then X, then Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);
// Rotation whose forward axis points along `direction`, with `up` as the up hint.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);
// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Moves `from` towards `to` by at most `maxDistance`.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float AngleBetween(const Quat& a, const Quat& b);  // degrees
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);

}  // namespace engine
