// Joystick: the on-screen stick's scene object (tagged "Joystick"). The deflection itself is
// the engine's joystick device (JoystickService), fed by the window front end from touches
// and by the headless runner and tests from a script; the player reads it through this
// object once per physics step, and hiding the object (the end-of-level walk) hides the stick.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/present/DeviceService.h"

namespace game {

class Joystick : public engine::Component {
  HAYSTACK_COMPONENT(Joystick)

 public:
  [[nodiscard]] float Horizontal() const { return Device().Horizontal(); }
  [[nodiscard]] float Vertical() const { return Device().Vertical(); }

 private:
  [[nodiscard]] engine::JoystickService& Device() const {
    return engine().GetService<engine::JoystickService>();
  }
};

}  // namespace game
