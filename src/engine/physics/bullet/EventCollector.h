#pragma once
// Reads, after a library step, which pairs of volumes overlap (triggers) and which touch
// (solids), as PairTracker keys of volume slots. Trigger overlaps come from each live
// trigger's own pair list, never from a walk over every manifold of the world; a pair counts
// when its narrow phase found penetration, not merely touching bounding boxes. Internal to
// the physics backend.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/SlotTable.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/PhysicsRecords.h"

namespace engine::bullet {

class EventCollector {
 public:
  using Volumes = SlotTable<VolumeRecord, VolumeId>;
  using Bodies = SlotTable<BodyRecord, BodyId>;

  // Solids closer than this touch: resting contacts hover around zero distance.
  static constexpr btScalar kContactDistance = 0.01f;

  // Keys are (trigger, other); for two triggers, (lower slot, higher slot).
  void GatherTriggerPairs(BulletScene& scene, const Volumes& volumes, const Bodies& bodies,
                          std::span<const std::uint32_t> triggers, std::vector<std::uint64_t>& out);
  // Keys are (lower slot, higher slot).
  void GatherContactPairs(BulletScene& scene, const Bodies& bodies,
                          std::vector<std::uint64_t>& out) const;

  // The volume behind a library object; for a body, the child of its shape (-1: not compound).
  [[nodiscard]] static std::uint32_t VolumeSlotOf(const btCollisionObject& object, int child,
                                                  const Bodies& bodies);

 private:
  btManifoldArray manifolds_;
};

}  // namespace engine::bullet
