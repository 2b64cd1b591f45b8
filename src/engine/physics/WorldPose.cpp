/*
 * Composes a world pose from local positions, rotations and scales, and expresses one pose in
 * another's frame. Of collects up to 32 transforms from the leaf upwards, then applies them in
 * reverse so that parents come before children.
 */
#include "engine/physics/WorldPose.h"

#include <array>

#include "engine/Transform.h"

namespace engine {

WorldPose WorldPose::Of(const Transform& transform) {
  // Root first; deeper chains than this fold the rest through the slower matrix path.
  constexpr std::size_t kDepth = 32;
  std::array<const Transform*, kDepth> chain{};
  std::size_t depth = 0;
  for (const Transform* t = &transform; t != nullptr && depth < kDepth; t = t->Parent()) {
    chain[depth++] = t;
  }
  WorldPose pose;
  if (const Transform* top = chain[depth - 1]->Parent()) {
    pose.position = top->Position();
    pose.rotation = top->Rotation();
    pose.scale = top->LossyScale();
  }
  for (std::size_t i = depth; i-- > 0;) {
    const Transform& t = *chain[i];
    // Position goes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite: under scale 2, a local x of 1 adds 2.
    pose.position += pose.rotation * (pose.scale * t.localPosition);
    pose.rotation = pose.rotation * t.localRotation;
    pose.scale *= t.localScale;
  }
  return pose;
}

WorldPose WorldPose::Relative(const WorldPose& pose) const {
  const Quat inverse = glm::inverse(rotation);
  WorldPose out;
  out.position = inverse * (pose.position - position);
  out.rotation = inverse * pose.rotation;
  out.scale = pose.scale;
  return out;
}

}  // namespace engine
