/*
 * Chooses the collision shape from the first source available: vertices, then an explicit size,
 * then the renderer's bounds or a default box.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/GameObject.h"
#include "engine/present/MeshRenderer.h"

namespace engine {

void MeshCollider::FillShape(VolumeShape& shape, Vec3 scale) const {
  if (!vertices.empty()) {
    shape.kind = convex ? ShapeKind::MeshHull : ShapeKind::MeshBounds;
    shape.points.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // The scale keeps its sign here, so a negative one mirrors the points.
      shape.points[i] = vertices[i] * scale;
    }
    return;
  }
  if (size != Vec3(0.0f)) {
    shape.kind = ShapeKind::Box;
    shape.size = size * glm::abs(scale);
    shape.points.clear();
    return;
  }
  shape.kind = ShapeKind::MeshBounds;
  Bounds bounds{Vec3(0.0f), Vec3(0.5f)};
  if (const auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
    bounds = renderer->LocalBounds();
  }
  shape.points.resize(2);
  // Under a negative scale these are still opposite corners, but no longer ordered as minimum and
  // maximum.
  shape.points[0] = bounds.Min() * scale;
  shape.points[1] = bounds.Max() * scale;
}

}  // namespace engine
