/*
 * Turns points between world, viewport and screen space and builds rays from them. The screen
 * methods divide or multiply by PixelSize and leave the rest to the viewport ones, which size the
 * view with HalfExtentAt.
 */
#include "engine/present/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/present/InterfaceService.h"

namespace engine {

Camera* Camera::Main(const Engine& engine) {
  Camera* first = nullptr;
  for (Camera* c : engine.FindComponents<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A tagged camera wins at once, even after an untagged one was remembered; with no active
    // camera the result is null.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::PixelSize() const { return engine().GetService<InterfaceService>().ScreenSize(); }

float Camera::Aspect() const {
  Vec2 size = PixelSize();
  return size.x / size.y;
}

Vec2 Camera::HalfExtentAt(float depth) const {
  float halfHeight = 0.0f;
  if (orthographic) {
    halfHeight = orthographicSize;
  } else {
    // The clamp keeps the half angle below 90 degrees, where the tangent blows up, and above 0.
    // With 60 degrees at depth 10 the half height is about 5.77.
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    halfHeight = depth * std::tan(glm::radians(fov) * 0.5f);
  }
  return Vec2(halfHeight * Aspect(), halfHeight);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = transform();
  // Undoing the rotation on the offset gives camera axes, with z as the depth; the transform's
  // scale plays no part.
  Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  // Behind a perspective camera local.z and the half extents are negative, which mirrors x and y,
  // so callers must check the returned z.
  Vec2 half = HalfExtentAt(orthographic ? 1.0f : local.z);
  if (half.x == 0.0f || half.y == 0.0f) {
    return Vec3(0.5f, 0.5f, local.z);  // on the camera itself
  }
  return Vec3(local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  Vec2 half = HalfExtentAt(viewport.z);
  // Maps 0..1 to -1..1 before scaling: x = 0.75 with a half width of 4 lies 2 units right of
  // centre.
  Vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z);
  const Transform& t = transform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec2 px = PixelSize();
  return Vec3(v.x * px.x, v.y * px.y, v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Vec2 px = PixelSize();
  // Only x and y are in pixels; z passes through as the distance in world units.
  return ViewportToWorldPoint(Vec3(screen.x / px.x, screen.y / px.y, screen.z));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  Vec3 nearPoint = ViewportToWorldPoint(Vec3(viewport, nearClipPlane));
  if (orthographic) {
    return Ray{nearPoint, transform().Forward()};
  }
  // The direction from a point one unit out, so a near plane at 0 still gives one.
  Vec3 unitPoint = ViewportToWorldPoint(Vec3(viewport, 1.0f));
  return Ray{nearPoint, glm::normalize(unitPoint - transform().Position())};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec2 px = PixelSize();
  return ViewportPointToRay(Vec2(screen.x / px.x, screen.y / px.y));
}

}  // namespace engine
