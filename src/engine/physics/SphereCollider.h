#pragma once
// SphereCollider: a sphere of `radius` centred at `center`; under uneven scale it takes the
// largest axis. See Collider.h.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  HAYSTACK_COMPONENT(SphereCollider)

 public:
  float radius = 0.5f;

  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("radius", &SphereCollider::radius);
  }

  void FillShape(VolumeShape& shape, Vec3 scale) const override;
};

}  // namespace engine
