/*
 * Gives the local box of each shape as a centre and half sizes, so a unit box has extents of 0.5.
 */
#include "engine/present/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::LocalBounds() const {
  switch (shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Sphere: return Bounds{Vec3(0.0f), Vec3(0.5f)};
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: return Bounds{Vec3(0.0f), Vec3(0.5f, 1.0f, 0.5f)};
    case PrimitiveShape::Plane: return Bounds{Vec3(0.0f), Vec3(5.0f, 0.0f, 5.0f)};
    // A negative size must not give negative extents: (2, -4, 2) becomes (1, 2, 1).
    case PrimitiveShape::Mesh: return Bounds{meshCenter, glm::abs(meshSize) * 0.5f};
  }
  return Bounds{};
}

}  // namespace engine
