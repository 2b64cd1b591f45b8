#include "engine/physics/bullet/EventCollector.h"

#include <algorithm>

#include "engine/physics/PairTracker.h"

namespace engine::bullet {

std::uint32_t EventCollector::VolumeSlotOf(const btCollisionObject& object, int child,
                                           const Bodies& bodies) {
  const auto slot = static_cast<std::uint32_t>(BulletScene::SlotOf(object));
  if (BulletScene::KindOf(object) == ObjectKind::Volume) {
    return slot;
  }
  const std::vector<std::uint32_t>& solids = bodies.AtSlot(slot).solids;
  if (solids.empty()) {
    return kNoSlot;
  }
  if (!object.getCollisionShape()->isCompound()) {
    return solids.front();
  }
  return child >= 0 && static_cast<std::size_t>(child) < solids.size() ? solids[child] : kNoSlot;
}

void EventCollector::GatherTriggerPairs(BulletScene& scene, const Volumes& volumes,
                                        const Bodies& bodies,
                                        std::span<const std::uint32_t> triggers,
                                        std::vector<std::uint64_t>& out) {
  btOverlappingPairCache& pairs = scene.Pairs();
  for (const std::uint32_t slot : triggers) {
    auto* ghost = static_cast<btGhostObject*>(volumes.AtSlot(slot).object.get());
    btBroadphaseProxy* own = ghost->getBroadphaseHandle();
    const int count = ghost->getNumOverlappingObjects();
    for (int i = 0; i < count; ++i) {
      btCollisionObject* other = ghost->getOverlappingObject(i);
      const bool otherIsTrigger =
          BulletScene::KindOf(*other) == ObjectKind::Volume && BulletScene::IsTrigger(*other);
      if (otherIsTrigger && static_cast<std::uint32_t>(BulletScene::SlotOf(*other)) < slot) {
        continue;  // the other trigger reports this pair
      }
      btBroadphasePair* pair = pairs.findPair(own, other->getBroadphaseHandle());
      if (pair == nullptr || pair->m_algorithm == nullptr) {
        continue;
      }
      manifolds_.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds_);
      const bool manyParts = other->getCollisionShape()->isCompound();
      for (int m = 0; m < manifolds_.size(); ++m) {
        const btPersistentManifold& manifold = *manifolds_[m];
        const bool ghostFirst = manifold.getBody0() == ghost;
        bool found = false;
        for (int p = 0; p < manifold.getNumContacts() && !found; ++p) {
          const btManifoldPoint& point = manifold.getContactPoint(p);
          if (point.getDistance() >= 0.0f) {
            continue;
          }
          found = true;
          const int child = ghostFirst ? point.m_index1 : point.m_index0;
          const std::uint32_t otherSlot = VolumeSlotOf(*other, child, bodies);
          if (otherSlot != kNoSlot) {
            out.push_back(PairTracker::Key(slot, otherSlot));
          }
        }
        if (found && !manyParts) {
          break;  // one penetrating point settles a single-shape pair
        }
      }
    }
  }
}

void EventCollector::GatherContactPairs(BulletScene& scene, const Bodies& bodies,
                                        std::vector<std::uint64_t>& out) const {
  btCollisionDispatcher& dispatcher = scene.Dispatcher();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold.getNumContacts();
    if (points == 0) {
      continue;
    }
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    if (BulletScene::IsTrigger(a) || BulletScene::IsTrigger(b)) {
      continue;  // trigger overlaps are read per trigger
    }
    const bool manyParts = a.getCollisionShape()->isCompound() || b.getCollisionShape()->isCompound();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() >= kContactDistance) {
        continue;
      }
      const std::uint32_t first = VolumeSlotOf(a, point.m_index0, bodies);
      const std::uint32_t second = VolumeSlotOf(b, point.m_index1, bodies);
      if (first != kNoSlot && second != kNoSlot) {
        out.push_back(PairTracker::Key(std::min(first, second), std::max(first, second)));
      }
      if (!manyParts) {
        break;
      }
    }
  }
}

}  // namespace engine::bullet
