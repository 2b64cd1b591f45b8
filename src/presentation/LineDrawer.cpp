/*
 * Creates a line object when first needed and reuses it for later edges, overwriting its colour,
 * width and points.
 */
#include "presentation/LineDrawer.h"

#include "engine/Engine.h"

namespace game {

void LineDrawer::DrawLineInGameView(engine::Engine& engine, engine::Vec3 start, engine::Vec3 end,
                                    engine::Vec4 color) {
  if (!lineRenderer) {
    engine::GameObject& holder = engine.CreateObject("LineObj");
    auto& line = holder.AddComponent<engine::LineRenderer>();
    line.material().name = kShader;
    lineRenderer = &line;
  }
  engine::LineRenderer& line = *lineRenderer;
  line.SetColor(color);
  line.width = lineSize;
  line.useWorldSpace = true;
  line.SetPositions({start, end});
}

void LineDrawer::Destroy(engine::Engine& engine) {
  // Destroys the whole holder object, not just its renderer; with the handle reset, a later draw
  // creates a new one.
  if (engine::LineRenderer* line = lineRenderer.Get()) engine.Destroy(line->gameObject());
  lineRenderer.Reset();
}

}  // namespace game
