#pragma once
// Reads which pairs of volumes overlap (triggers) and which touch (solids), as PairTracker keys
// of volume slots. Trigger overlaps come from each live trigger's own pair list, never from a
// walk over every manifold of the world: a pair there only means that bounding boxes met, so
// each is settled by OverlapTest (per solid, for a body with several). Contacts are read from
// the library's manifolds after its step. Internal to the physics backend.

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
  static void GatherTriggerPairs(const Volumes& volumes, const Bodies& bodies,
                                 std::span<const std::uint32_t> triggers, std::vector<std::uint64_t>& out);
  // Keys are (lower slot, higher slot).
  static void GatherContactPairs(BulletScene& scene, const Bodies& bodies,
                                 std::vector<std::uint64_t>& out);

  // The volume behind a library object; for a body, the child of its shape (-1: not compound).
  [[nodiscard]] static std::uint32_t VolumeSlotOf(const btCollisionObject& object, int child,
                                                  const Bodies& bodies);
};

}  // namespace engine::bullet
