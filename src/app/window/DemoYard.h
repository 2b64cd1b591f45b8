// A small yard built in code, for the window while no content folder is wired to it: a
// player that walks with the joystick at 4 m/s, and a few things around it to walk past.
// Also what the screenshot test looks at.
#pragma once

#include "app/window/WindowHooks.h"

namespace app {

class DemoYard {
 public:
  // Hooks that build the yard, steer its player and draw it with markers.
  [[nodiscard]] static WindowHooks Hooks();
  static void Build(engine::Engine& engine);
};

}  // namespace app
