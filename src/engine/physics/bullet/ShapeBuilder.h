#pragma once
// Turns a checked VolumeSettings into a library shape plus the transform that places it in the
// volume's frame (its centre, and for mesh bounds the centre of the vertices' box). Internal
// to the physics backend.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::bullet {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();
};

class ShapeBuilder {
 public:
  [[nodiscard]] static BuiltShape Build(const VolumeSettings& settings);
};

}  // namespace engine::bullet
