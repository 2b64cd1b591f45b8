/*
 * Turns scripted values or pointer drags into one stored deflection. PointerMove works from the
 * centre and radius that PointerDown stored, and does nothing while the stick is not held.
 */
#include "engine/present/JoystickInput.h"

#include <cmath>

namespace engine {

void JoystickInput::SetDeflection(float horizontal, float vertical) {
  Vec2 d(std::isfinite(horizontal) ? horizontal : 0.0f, std::isfinite(vertical) ? vertical : 0.0f);
  float length = glm::length(d);
  if (length > 1.0f) {
    d /= length;
  }
  deflection_ = d;
  held_ = length > 0.0f;
}

void JoystickInput::Release() {
  deflection_ = Vec2(0.0f);
  held_ = false;
}

void JoystickInput::PointerDown(Vec2 screen, float radiusPixels) {
  origin_ = screen;
  radius_ = std::isfinite(radiusPixels) && radiusPixels > 1.0f ? radiusPixels : 1.0f;
  deflection_ = Vec2(0.0f);
  held_ = true;
}

void JoystickInput::PointerMove(Vec2 screen) {
  if (!held_) {
    return;
  }
  // With radius 50, a drag of 25 pixels right gives (0.5, 0); one of 100 is clamped to (1, 0).
  Vec2 offset = (screen - origin_) / radius_;
  SetDeflection(offset.x, offset.y);
  held_ = true;  // a centred finger is still down
}

}  // namespace engine
