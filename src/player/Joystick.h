// Joystick: the on-screen stick's scene object (tagged "Joystick"). It owns the stick's
// deflection model; the window front end feeds it from touches, the headless runner and tests
// from a script, and the player reads the deflection once per physics step.
#pragma once

#include "engine/Component.h"
#include "engine/present/JoystickInput.h"

namespace game {

class Joystick : public engine::Component {
  HAYSTACK_COMPONENT(Joystick)

 public:
  engine::JoystickInput input;

  [[nodiscard]] float Horizontal() const { return input.Horizontal(); }
  [[nodiscard]] float Vertical() const { return input.Vertical(); }
};

}  // namespace game
