// The joystick deflection the current frame sees, set by whichever front end drives the game
// (the headless runner's script, a test) before the frame runs. It stands in for the device
// layer's joystick until that is wired to the engine; game code reads Direction().
#pragma once

#include "engine/Math.h"
#include "engine/Service.h"

namespace engine {

class RunInput final : public Service {
 public:
  explicit RunInput(Engine& engine) : Service(engine) {}

  // Clamped to the unit disc; non-finite parts read as 0.
  void SetJoystick(Vec2 deflection);
  // Horizontal right-positive, vertical up-positive, length at most 1.
  [[nodiscard]] Vec2 Direction() const { return joystick_; }

 private:
  Vec2 joystick_{0.0f};
};

}  // namespace engine
