#pragma once
// Camera: how the scene is seen, for drawing and for turning points between the world and
// the screen. It looks along its object's forward axis (+Z) with +Y up; orthographic cameras
// see orthographicSize world units from the centre to the top of the screen, perspective
// ones a vertical fieldOfView in degrees. The aspect ratio is the InterfaceService's screen
// size.
//
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right, with z the
// distance in front of the camera (negative: behind it). Screen points are the same in
// pixels. The main camera is the first active one tagged "MainCamera", or else the first
// active camera.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/present/Ray.h"

namespace engine {

class Engine;

class Camera final : public Component {
  HAYSTACK_COMPONENT(Camera)

 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
  }

  [[nodiscard]] static Camera* Main(const Engine& engine);

  [[nodiscard]] float Aspect() const;
  [[nodiscard]] Vec2 PixelSize() const;

  [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // From the near plane through the point; parallel rays for an orthographic camera.
  [[nodiscard]] Ray ViewportPointToRay(const Vec2& viewport) const;
  [[nodiscard]] Ray ScreenPointToRay(const Vec2& screen) const;

 private:
  // Half the view's height and width at distance `depth` (any depth when orthographic).
  [[nodiscard]] Vec2 HalfExtentAt(float depth) const;
};

}  // namespace engine
