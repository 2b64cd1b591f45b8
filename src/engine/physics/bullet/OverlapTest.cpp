/*
 * Decides whether two convex shapes overlap by comparing the distance between their cores with the
 * sum of their margins.
 */
#include "engine/physics/bullet/OverlapTest.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::bullet {

bool OverlapTest::Convex(const btConvexShape& a, const btTransform& atA, const btConvexShape& b,
                         const btTransform& atB) {
  const btScalar margins = a.getMargin() + b.getMargin();
  // A sphere's margin is its radius: radii 1 and 0.5 at distance 1.2 overlap, as 1.44 < 2.25.
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    return (atA.getOrigin() - atB.getOrigin()).length2() < margins * margins;
  }
  btVector3 guess = atB.getOrigin() - atA.getOrigin();
  // Shapes with the same centre give no direction to start the search from, so a fixed axis stands
  // in.
  if (guess.fuzzyZero()) {
    guess.setValue(1, 0, 0);
  }
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(&a, atA, &b, atB, guess, result)) {
    return result.distance < margins;
  }
  // The cores themselves intersect, or the query failed on shapes that merely touch.
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace engine::bullet
