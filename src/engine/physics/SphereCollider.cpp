/*
 * Describes a sphere whose radius follows the largest absolute scale axis: 0.5 under (-3, 1, 2)
 * becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::FillShape(VolumeShape& shape, Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius * std::max({s.x, s.y, s.z});
  shape.points.clear();
}

}  // namespace engine
