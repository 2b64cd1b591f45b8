#pragma once
// Rect: an axis-aligned rectangle in interface or screen units, y up.

#include "engine/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  [[nodiscard]] Vec2 Max() const { return min + size; }
  [[nodiscard]] Vec2 Center() const { return min + size * 0.5f; }
  // Edges count as inside.
  [[nodiscard]] bool Contains(const Vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

}  // namespace engine
