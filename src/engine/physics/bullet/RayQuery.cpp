/*
 * Casts a ray through the library world and returns the nearest accepted volume. Filtering takes
 * two stages: whole objects are dropped by their combined layer bits or as triggers, then each hit
 * is traced to its volume and that volume's own layer is tested. The callback keeps the nearest
 * hit, which Cast turns into ids and world distances.
 */
#include "engine/physics/bullet/RayQuery.h"

#include <algorithm>

#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/EventCollector.h"

namespace engine::bullet {
namespace {

class FirstHit : public btCollisionWorld::ClosestRayResultCallback {
 public:
  FirstHit(const btVector3& from, const btVector3& to, std::uint32_t layerMask, TriggerHits triggers,
           const SlotTable<VolumeRecord, VolumeId>& volumes, const SlotTable<BodyRecord, BodyId>& bodies)
      : ClosestRayResultCallback(from, to),
        layerMask_(layerMask),
        triggers_(triggers),
        volumes_(volumes),
        bodies_(bodies) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // A proxy's group holds the layers of its volumes (for a body, of all its solids).
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) {
      return false;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers_ == TriggerHits::Include || !BulletScene::IsTrigger(*object);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const std::uint32_t slot = EventCollector::VolumeSlotOf(*result.m_collisionObject, child, bodies_);
    // A body with solids on layers 1 and 3 passes a mask of 0b0010 as a whole, but a hit on its
    // layer 3 solid fails here. Returning the fraction unchanged lets the ray go on to whatever
    // lies behind.
    if (slot == kNoSlot || (layerMask_ & (1u << volumes_.AtSlot(slot).settings.layer)) == 0) {
      return m_closestHitFraction;  // a solid of a body on a layer outside the mask
    }
    // Stored together with the base class's point, normal and fraction, so that all of them
    // describe the same hit.
    hitSlot = slot;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  std::uint32_t hitSlot = kNoSlot;

 private:
  std::uint32_t layerMask_;
  TriggerHits triggers_;
  const SlotTable<VolumeRecord, VolumeId>& volumes_;
  const SlotTable<BodyRecord, BodyId>& bodies_;
};

}  // namespace

std::optional<RayHit> RayQuery::Cast(BulletScene& scene, const SlotTable<VolumeRecord, VolumeId>& volumes,
                                     const SlotTable<BodyRecord, BodyId>& bodies, glm::vec3 origin,
                                     glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                     TriggerHits triggers) {
  // An infinite length becomes kLongestRay here. The negated test below turns away zero, negative
  // and NaN lengths alike.
  const float length = std::min(maxDistance, kLongestRay);
  const float directionLength = glm::length(direction);
  if (!(length > 0.0f) || directionLength < 1e-6f) {
    return std::nullopt;
  }
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / directionLength * length);
  FirstHit callback(from, to, layerMask, triggers, volumes, bodies);
  scene.World().rayTest(from, to, callback);
  if (!callback.hasHit() || callback.hitSlot == kNoSlot) {
    return std::nullopt;
  }
  const VolumeRecord& volume = volumes.AtSlot(callback.hitSlot);
  RayHit hit;
  hit.volume = volumes.IdAt(callback.hitSlot);
  hit.body = volume.body;
  hit.point = ToGlm(callback.m_hitPointWorld);
  btVector3 normal = callback.m_hitNormalWorld;
  // A zero normal is passed on as it is, since normalising it would divide by zero.
  if (normal.length2() > 0.0f) {
    normal.normalize();
  }
  hit.normal = ToGlm(normal);
  // The fraction runs from 0 to 1 along the cut ray, so 0.25 of a 40 unit ray is a distance of 10.
  hit.distance = callback.m_closestHitFraction * length;
  return hit;
}

}  // namespace engine::bullet
