/*
 * Stores the points of a line and computes the boxes around them. The points stay in whichever
 * space useWorldSpace names, and each bounds method converts them only when it needs the other
 * space.
 */
#include "engine/present/LineRenderer.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

Bounds AroundPoints(const std::vector<Vec3>& points, float width) {
  if (points.empty()) {
    return Bounds{};
  }
  // Starting at the first point with no extent keeps the origin out of the box unless a point lies
  // there.
  Bounds b{points[0], Vec3(0.0f)};
  for (const auto& p : points) {
    b.Encapsulate(p);
  }
  // A width of 0.1 adds 0.05 on each side; a negative width adds nothing.
  b.extents += Vec3(std::max(0.0f, width) * 0.5f);
  return b;
}

}  // namespace

bool LineRenderer::SetPosition(std::size_t index, const Vec3& position) {
  if (index >= positions.size()) {
    return false;
  }
  positions[index] = position;
  return true;
}

Vec3 LineRenderer::GetPosition(std::size_t index) const {
  return index < positions.size() ? positions[index] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) {
    return positions;
  }
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const auto& p : positions) {
    out.push_back(gameObject().transform().TransformPoint(p));
  }
  return out;
}

Bounds LineRenderer::LocalBounds() const {
  if (!useWorldSpace) {
    return AroundPoints(positions, width);
  }
  std::vector<Vec3> local;
  for (const auto& p : positions) {
    local.push_back(gameObject().transform().InverseTransformPoint(p));
  }
  return AroundPoints(local, width);
}

// Built from the world points rather than by transforming the local box, so the object's scale
// does not change the width.
Bounds LineRenderer::WorldBounds() const { return AroundPoints(WorldPositions(), width); }

}  // namespace engine
