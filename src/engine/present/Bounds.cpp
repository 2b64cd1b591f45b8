/*
 * Does box maths on a centre and half-extents, going through the two extreme corners and back by
 * FromMinMax where a box is rebuilt.
 */
#include "engine/present/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
  return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const Vec3& p) const {
  Vec3 lo = Min();
  Vec3 hi = Max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  // Boxes that only touch count as overlapping: on one axis, centres 3 apart with half-extents 1
  // and 2 give 3 <= 3.
  Vec3 d = glm::abs(center - o.center);
  Vec3 reach = extents + o.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

std::array<Vec3, 8> Bounds::Corners() const {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so i = 5 is (+x, -y, +z).
    corners[static_cast<std::size_t>(i)] =
        center + Vec3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                      (i & 4) ? extents.z : -extents.z);
  }
  return corners;
}

Bounds Bounds::Transformed(const Mat4& m) const {
  auto corners = Corners();
  // Starting from a real corner keeps the origin out of the result unless the box covers it.
  Vec3 first = Vec3(m * Vec4(corners[0], 1.0f));
  Vec3 lo = first;
  Vec3 hi = first;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    Vec3 p = Vec3(m * Vec4(corners[i], 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }

}  // namespace engine
