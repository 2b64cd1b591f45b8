#pragma once
// Which of the 32 layers meet which. Every volume sits on one layer; two volumes can touch or
// overlap only when their layers meet. All layers meet all by default, and the table stays
// symmetric. Ray casts use layer masks (bit n = layer n) instead.

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CollisionLayers {
 public:
  CollisionLayers();

  void SetCollide(int a, int b, bool collide);
  [[nodiscard]] bool Collide(int a, int b) const;
  // Union of the rows of every layer in `layerBits`: the layers that may meet any of them.
  [[nodiscard]] std::uint32_t MaskFor(std::uint32_t layerBits) const;
  [[nodiscard]] static bool IsLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

 private:
  std::array<std::uint32_t, kPhysicsLayerCount> rows_{};
};

}  // namespace engine
