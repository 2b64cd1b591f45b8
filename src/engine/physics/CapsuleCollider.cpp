#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::FillShape(VolumeShape& shape, Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  shape.kind = ShapeKind::Capsule;
  // The wider horizontal scale wins, keeping the cross-section round: radius 0.5 at scale (2, 1,
  // 3) gives 1.5.
  shape.radius = radius * std::max(s.x, s.z);
  shape.height = height * s.y;
  shape.points.clear();
}

}  // namespace engine
