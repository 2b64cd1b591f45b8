#include "engine/physics/bullet/ShapeBuilder.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/physics/bullet/BulletMath.h"

namespace engine::bullet {
namespace {

// The library keeps a collision margin inside boxes; on thin boxes the default margin is
// thicker than the box itself, so it shrinks with the smallest half extent.
constexpr btScalar kDefaultMargin = 0.04f;
constexpr btScalar kHullMargin = 0.01f;  // hulls grow by their margin, keep it small
constexpr int kHullPointsBeforeReduction = 64;

std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 size) {
  const btVector3 half = ToBt(size * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  const btScalar smallest = std::min({half.x(), half.y(), half.z()});
  box->setMargin(std::min(kDefaultMargin, smallest * 0.2f));
  return box;
}

}  // namespace

BuiltShape ShapeBuilder::Build(const VolumeSettings& settings) {
  const VolumeShape& shape = settings.shape;
  BuiltShape built;
  built.offset.setOrigin(ToBt(settings.center));
  switch (shape.kind) {
    case ShapeKind::Sphere:
      built.shape = std::make_unique<btSphereShape>(shape.radius);
      break;
    case ShapeKind::Capsule:
      // Shorter than its two caps, a capsule is a sphere.
      built.shape = std::make_unique<btCapsuleShape>(
          shape.radius, std::max(0.0f, shape.height - 2.0f * shape.radius));
      break;
    case ShapeKind::MeshBounds: {
      glm::vec3 low = shape.points.front();
      glm::vec3 high = low;
      for (glm::vec3 p : shape.points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
      const glm::vec3 size = glm::max(high - low, glm::vec3(1e-3f));
      built.shape = MakeBox(size);
      built.offset.setOrigin(ToBt(settings.center + (low + high) * 0.5f));
      break;
    }
    case ShapeKind::MeshHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (glm::vec3 p : shape.points) {
        hull->addPoint(ToBt(p), false);
      }
      hull->recalcLocalAabb();
      if (shape.points.size() > kHullPointsBeforeReduction) {
        hull->optimizeConvexHull();
      }
      hull->setMargin(kHullMargin);
      built.shape = std::move(hull);
      break;
    }
    case ShapeKind::Box:
    default:
      built.shape = MakeBox(shape.size);
      break;
  }
  return built;
}

}  // namespace engine::bullet
