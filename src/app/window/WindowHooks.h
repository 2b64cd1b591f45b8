// How the window meets the game: the caller (the command line's `play` mode) says how the
// scene is set up, where the steering goes, what the camera-tools buttons do and how a frame's
// draw list is gathered. Each hook may be empty; the window then skips that part.
#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include <glm/glm.hpp>

#include "app/assets/FontAtlas.h"
#include "app/assets/SpriteSheet.h"
#include "app/draw/DrawList.h"
#include "app/window/WindowOptions.h"
#include "engine/Engine.h"

namespace app {

struct WindowHooks {
  // Registers types and loads the first scene the options name (content folder, scene, save
  // file); false, after a message on `err`, ends the run.
  std::function<bool(engine::Engine&, const WindowOptions&, std::ostream& err)> setUp;
  // Before every frame: the joystick deflection (unit disc, x right, y up).
  std::function<void(engine::Engine&, glm::vec2 deflection)> steer;
  // Space on the keyboard or A on a pad.
  std::function<void(engine::Engine&)> cameraTool;
  // Once, after setUp: the sprites interface images draw; problems are reported on `err`.
  std::function<SpriteSheet(std::ostream& err)> sprites;
  // Once, after setUp: the font text is drawn with (null: none); problems are reported on `err`.
  std::function<std::unique_ptr<FontAtlas>(std::ostream& err)> font;
  // In the drawing phase: fills the frame's draw list from the scene.
  std::function<void(engine::Engine&, DrawList&)> collect;
};

}  // namespace app
