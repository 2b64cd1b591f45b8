#pragma once
// First-hit ray casts over the library world, naming the volume that was hit (for a body with
// several solids, the child that was hit) and skipping volumes outside the layer mask and,
// unless asked, triggers. Internal to the physics backend.

#include <cstdint>
#include <optional>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SlotTable.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/PhysicsRecords.h"

namespace engine::bullet {

class RayQuery {
 public:
  // Rays longer than this are cut: the library's bounds tests need finite ends.
  static constexpr float kLongestRay = 1.0e5f;

  [[nodiscard]] static std::optional<RayHit> Cast(BulletScene& scene,
                                                  const SlotTable<VolumeRecord, VolumeId>& volumes,
                                                  const SlotTable<BodyRecord, BodyId>& bodies,
                                                  glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  TriggerHits triggers);
};

}  // namespace engine::bullet
