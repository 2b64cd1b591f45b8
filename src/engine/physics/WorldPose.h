#pragma once
// A transform's world position, rotation and (lossy) scale in one walk up its parent chain,
// without building matrices: the physics service reads these for every body and collider on
// every step, so it must be cheap, and comparing them with the last values is how it notices
// that game code moved something.

#include "engine/Math.h"

namespace engine {

class Transform;

struct WorldPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};

  [[nodiscard]] static WorldPose Of(const Transform& transform);
  // `pose` seen from this frame (ignoring this frame's scale).
  [[nodiscard]] WorldPose Relative(const WorldPose& pose) const;

  friend bool operator==(const WorldPose&, const WorldPose&) = default;
};

}  // namespace engine
