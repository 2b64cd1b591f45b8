#pragma once
// Bounds: an axis-aligned box by centre and half-extents, what renderers report as the space
// they cover in the world.

#include <array>

#include "engine/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size

  [[nodiscard]] static Bounds FromMinMax(const Vec3& min, const Vec3& max);
  [[nodiscard]] Vec3 Min() const { return center - extents; }
  [[nodiscard]] Vec3 Max() const { return center + extents; }
  [[nodiscard]] Vec3 Size() const { return extents * 2.0f; }
  [[nodiscard]] bool Contains(const Vec3& point) const;
  [[nodiscard]] bool Intersects(const Bounds& other) const;
  [[nodiscard]] std::array<Vec3, 8> Corners() const;
  // The world box around these local bounds carried by a transform matrix.
  [[nodiscard]] Bounds Transformed(const Mat4& localToWorld) const;
  void Encapsulate(const Vec3& point);
};

}  // namespace engine
