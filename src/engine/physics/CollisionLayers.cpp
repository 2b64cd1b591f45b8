/*
 * Stores one 32-bit row per layer, in which bit b of row a says that a meets b. Writes change both
 * rows, so a lookup can read either one.
 */
#include "engine/physics/CollisionLayers.h"

namespace engine {

CollisionLayers::CollisionLayers() { rows_.fill(kAllLayers); }

void CollisionLayers::SetCollide(int a, int b, bool collide) {
  // Checked before shifting and indexing, since a layer outside 0 to 31 would be undefined
  // behaviour in both.
  if (!IsLayer(a) || !IsLayer(b)) {
    return;
  }
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (collide) {
    rows_[a] |= bitB;
    rows_[b] |= bitA;
  } else {
    rows_[a] &= ~bitB;
    rows_[b] &= ~bitA;
  }
}

bool CollisionLayers::Collide(int a, int b) const {
  return IsLayer(a) && IsLayer(b) && (rows_[a] & (1u << b)) != 0;
}

std::uint32_t CollisionLayers::MaskFor(std::uint32_t layerBits) const {
  std::uint32_t mask = 0;
  for (int layer = 0; layer < kPhysicsLayerCount; ++layer) {
    if ((layerBits & (1u << layer)) != 0) {
      mask |= rows_[layer];
    }
  }
  return mask;
}

}  // namespace engine
