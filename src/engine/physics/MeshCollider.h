#pragma once
// MeshCollider: stands in for a mesh, which this engine does not load. With `convex` and
// `vertices` it is their convex hull; otherwise it is a box: the bounds of `vertices`, or
// without vertices a box of `size` at `center` (content copies a mesh's bounds there; left
// at zero, the object's MeshRenderer bounds are used). See Collider.h.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
  HAYSTACK_COMPONENT(MeshCollider)

 public:
  bool convex = false;
  std::vector<Vec3> vertices;
  Vec3 size{0.0f};

  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("convex", &MeshCollider::convex);
    b.Field("vertices", &MeshCollider::vertices);
    b.Field("size", &MeshCollider::size);
  }

  void FillShape(VolumeShape& shape, Vec3 scale) const override;
};

}  // namespace engine
