/*
 * Limits a joystick deflection before storing it: (3, 4) becomes (0.6, 0.8).
 */
#include "engine/run/RunInput.h"

#include <cmath>

namespace engine {

void RunInput::SetJoystick(Vec2 d) {
  if (!std::isfinite(d.x)) d.x = 0.0f;
  if (!std::isfinite(d.y)) d.y = 0.0f;
  const float length = glm::length(d);
  joystick_ = length > 1.0f ? d / length : d;
}

}  // namespace engine
