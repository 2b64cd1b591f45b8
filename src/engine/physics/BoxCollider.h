#pragma once
// BoxCollider: a box of `size` (edge lengths) centred at `center`. See Collider.h.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  HAYSTACK_COMPONENT(BoxCollider)

 public:
  Vec3 size{1.0f};

  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("size", &BoxCollider::size);
  }

  void FillShape(VolumeShape& shape, Vec3 scale) const override;
};

}  // namespace engine
