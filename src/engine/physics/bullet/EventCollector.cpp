/*
 * Turns the library's collision state into lists of volume-pair keys. Both gatherers take
 * candidate pairs from the library, settle whether they really meet, and use VolumeSlotOf to get
 * from an object and child index to a volume slot; a pair without a slot on either side is
 * dropped. They keep no state and only append, so the caller has to clear the output list first.
 */
#include "engine/physics/bullet/EventCollector.h"

#include <algorithm>

#include "engine/physics/PairTracker.h"
#include "engine/physics/bullet/OverlapTest.h"

namespace engine::bullet {

// A volume's own object carries its slot directly. A body's object carries a body slot, so the
// child index is looked up in solids: with solids {4, 9} in a compound, child 1 is volume 9. A
// body with one plain shape ignores the index, and a body without solids or an index out of range
// gives kNoSlot.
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

void EventCollector::GatherTriggerPairs(const Volumes& volumes, const Bodies& bodies,
                                        std::span<const std::uint32_t> triggers,
                                        std::vector<std::uint64_t>& out) {
  for (const std::uint32_t slot : triggers) {
    // The cast and the handle rely on the list naming live triggers only: GoLive makes each a
    // ghost and adds it to the world.
    const auto& ghost = static_cast<const btGhostObject&>(*volumes.AtSlot(slot).object);
    const auto& ghostShape = static_cast<const btConvexShape&>(*ghost.getCollisionShape());
    const btTransform& ghostAt = ghost.getWorldTransform();
    const btBroadphaseProxy& own = *ghost.getBroadphaseHandle();
    const int count = ghost.getNumOverlappingObjects();
    for (int i = 0; i < count; ++i) {
      const btCollisionObject& other = *ghost.getOverlappingObject(i);
      // The kind is tested first because a body's number comes from another table and cannot be
      // compared with a volume slot. Of triggers 3 and 7, ghost 7 skips the pair and ghost 3
      // reports it as (3, 7).
      const bool otherIsTrigger =
          BulletScene::KindOf(other) == ObjectKind::Volume && BulletScene::IsTrigger(other);
      if (otherIsTrigger && static_cast<std::uint32_t>(BulletScene::SlotOf(other)) < slot) {
        continue;  // the other trigger reports this pair
      }
      // The broadphase drops pairs lazily: check that the boxes still meet.
      const btBroadphaseProxy& theirs = *other.getBroadphaseHandle();
      if (!TestAabbAgainstAabb2(own.m_aabbMin, own.m_aabbMax, theirs.m_aabbMin, theirs.m_aabbMax)) {
        continue;
      }
      const btCollisionShape& shape = *other.getCollisionShape();
      if (!shape.isCompound()) {
        if (OverlapTest::Convex(ghostShape, ghostAt, static_cast<const btConvexShape&>(shape),
                                other.getWorldTransform())) {
          const std::uint32_t otherSlot = VolumeSlotOf(other, -1, bodies);
          if (otherSlot != kNoSlot) {
            out.push_back(PairTracker::Key(slot, otherSlot));
          }
        }
        continue;
      }
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      // One trigger can overlap several solids of a body, and each gives its own pair. The box
      // test comes first to spare the costlier distance query.
      for (int child = 0; child < compound.getNumChildShapes(); ++child) {
        const btTransform childAt = other.getWorldTransform() * compound.getChildTransform(child);
        const auto& childShape = static_cast<const btConvexShape&>(*compound.getChildShape(child));
        btVector3 low;
        btVector3 high;
        childShape.getAabb(childAt, low, high);
        if (TestAabbAgainstAabb2(own.m_aabbMin, own.m_aabbMax, low, high) &&
            OverlapTest::Convex(ghostShape, ghostAt, childShape, childAt)) {
          const std::uint32_t otherSlot = VolumeSlotOf(other, child, bodies);
          if (otherSlot != kNoSlot) {
            out.push_back(PairTracker::Key(slot, otherSlot));
          }
        }
      }
    }
  }
}

void EventCollector::GatherContactPairs(BulletScene& scene, const Bodies& bodies,
                                        std::vector<std::uint64_t>& out) {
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
    const bool manyParts = a.getCollisionShape()->isCompound() || b.getCollisionShape()->isCompound();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // A manifold can also hold points that are still apart: a gap of 0.02 is skipped, while a
      // distance of -0.003, a slight penetration, counts.
      if (point.getDistance() >= kContactDistance) {
        continue;
      }
      const std::uint32_t first = VolumeSlotOf(a, point.m_index0, bodies);
      const std::uint32_t second = VolumeSlotOf(b, point.m_index1, bodies);
      if (first != kNoSlot && second != kNoSlot) {
        // Sorting gives a pair the same key whichever body the manifold lists first.
        out.push_back(PairTracker::Key(std::min(first, second), std::max(first, second)));
      }
      // Without compounds all points name the same two volumes, so one is enough. With them each
      // point may name another child, and the same key can be added more than once.
      if (!manyParts) {
        break;
      }
    }
  }
}

}  // namespace engine::bullet
