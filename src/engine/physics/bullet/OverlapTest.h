#pragma once
// Yes-or-no overlap of two convex library shapes, for triggers: a distance query on the shapes'
// cores (no penetration depth, no contact points), then the margins that the library keeps
// around those cores. Internal to the physics backend.

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

class OverlapTest {
 public:
  [[nodiscard]] static bool Convex(const btConvexShape& a, const btTransform& atA,
                                   const btConvexShape& b, const btTransform& atB);
};

}  // namespace engine::bullet
