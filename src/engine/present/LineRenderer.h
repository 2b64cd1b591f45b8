#pragma once
// LineRenderer: a polyline of points drawn with a width in the renderer's material colour
// (the guidance arrow's path). Points are world positions, or local to the object when
// useWorldSpace is off.

#include <vector>

#include "engine/present/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  HAYSTACK_COMPONENT(LineRenderer)

 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  bool useWorldSpace = true;
  bool loop = false;  // closes the line back to its first point

  template <class B>
  static void Reflect(B& b) {
    Renderer::Reflect(b);
    b.Field("positions", &LineRenderer::positions);
    b.Field("width", &LineRenderer::width);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.Field("loop", &LineRenderer::loop);
  }

  [[nodiscard]] std::size_t PositionCount() const { return positions.size(); }
  // Grows or shrinks the list; new points sit at the origin.
  void SetPositionCount(std::size_t count) { positions.resize(count); }
  // False for an index past the end.
  bool SetPosition(std::size_t index, const Vec3& position);
  [[nodiscard]] Vec3 GetPosition(std::size_t index) const;
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  [[nodiscard]] std::vector<Vec3> WorldPositions() const;

  // Bounds of the points widened by half the line's width.
  [[nodiscard]] Bounds LocalBounds() const override;
  [[nodiscard]] Bounds WorldBounds() const override;
};

}  // namespace engine
