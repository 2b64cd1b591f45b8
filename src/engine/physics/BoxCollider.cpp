/*
 * Describes a box by its scaled edge lengths; mirroring scales count as positive.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::FillShape(VolumeShape& shape, Vec3 scale) const {
  shape.kind = ShapeKind::Box;
  shape.size = size * glm::abs(scale);
  shape.points.clear();
}

}  // namespace engine
