/*
 * Turns a dragged pointer, a gamepad stick or direction keys into one deflection of length at most
 * 1, with y up. A held pointer wins even when centred, then a pad outside its dead zone, then the
 * keys.
 */
#include "app/window/StickInput.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
glm::vec2 ClampToDisc(glm::vec2 v) {
  // One NaN or infinite component would spoil the whole vector, so it counts as no deflection.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}
}  // namespace

void StickInput::SetRadius(float radiusPixels) {
  // The floor of 1 keeps the division in PointerDeflection away from zero.
  radius_ = std::isfinite(radiusPixels) ? std::max(radiusPixels, 1.0f) : 80.0f;
}

void StickInput::PointerDown(glm::vec2 screen) {
  held_ = true;
  origin_ = screen;
  pointer_ = screen;
}

void StickInput::PointerMove(glm::vec2 screen) {
  if (held_) pointer_ = screen;
}

void StickInput::PointerUp() { held_ = false; }

glm::vec2 StickInput::PointerDeflection() const {
  const glm::vec2 offset = (pointer_ - origin_) / radius_;
  // Screen y runs down, so it is flipped: at radius 80, a pointer 40 pixels below the origin gives
  // (0, -0.5).
  return ClampToDisc({offset.x, -offset.y});
}

glm::vec2 StickInput::PadDeflection() const {
  const glm::vec2 axes = ClampToDisc({pad_.x, -pad_.y});
  const float length = glm::length(axes);
  if (length < kPadDeadZone) return glm::vec2(0.0f);
  // Rescale so the stick starts from zero at the dead zone's edge.
  return axes / length * ((length - kPadDeadZone) / (1.0f - kPadDeadZone));
}

glm::vec2 StickInput::KeyDeflection() const {
  glm::vec2 v(0.0f);
  if (keys_.right) v.x += 1.0f;
  if (keys_.left) v.x -= 1.0f;
  if (keys_.up) v.y += 1.0f;
  if (keys_.down) v.y -= 1.0f;
  const float length = glm::length(v);
  return length > 0.0f ? v / length : v;
}

glm::vec2 StickInput::Deflection() const {
  if (held_) return PointerDeflection();
  const glm::vec2 pad = PadDeflection();
  if (pad != glm::vec2(0.0f)) return pad;
  return KeyDeflection();
}

glm::vec2 StickInput::Knob() const {
  const glm::vec2 d = PointerDeflection();
  // Flips y back to screen space; a pointer 120 pixels right at radius 80 leaves the knob on the
  // rim, 80 pixels out.
  return origin_ + glm::vec2(d.x, -d.y) * radius_;
}

}  // namespace app
