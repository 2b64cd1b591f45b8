#pragma once
// CapsuleCollider: a capsule along the local Y axis, `height` end to end (caps included) and
// `radius` wide, centred at `center`. Shorter than its two caps, it is a sphere. See
// Collider.h.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  HAYSTACK_COMPONENT(CapsuleCollider)

 public:
  float radius = 0.5f;
  float height = 2.0f;

  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("radius", &CapsuleCollider::radius);
    b.Field("height", &CapsuleCollider::height);
  }

  void FillShape(VolumeShape& shape, Vec3 scale) const override;
};

}  // namespace engine
