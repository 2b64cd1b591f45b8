#pragma once
// LineDrawer: draws straight edges on one line renderer of its own, a scene object named
// "LineObj" made on first use (the box outline's helper). Each DrawLineInGameView replaces
// the renderer's points, so only the last edge drawn shows. Not a component: its owner keeps
// it and calls Destroy to remove the line object.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/LineRenderer.h"

namespace engine {
class Engine;
}

namespace game {

class LineDrawer {
 public:
  explicit LineDrawer(float size = 0.2f) : lineSize(size) {}

  engine::Handle<engine::LineRenderer> lineRenderer;
  float lineSize;

  // The material every drawn line uses.
  static constexpr const char* kShader = "Hidden/Internal-Colored";

  void DrawLineInGameView(engine::Engine& engine, engine::Vec3 start, engine::Vec3 end, engine::Vec4 color);
  void Destroy(engine::Engine& engine);
};

}  // namespace game
