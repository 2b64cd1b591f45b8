#pragma once
// What the backend keeps per body and per volume next to the library objects. Internal to the
// physics backend.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::bullet {

inline constexpr std::uint32_t kNoSlot = UINT32_MAX;

struct VolumeRecord {
  std::string name;
  VolumeSettings settings;
  PhysicsPose pose;  // static: world pose of the frame; on a body: relative to the body
  BodyId body;
  std::unique_ptr<btCollisionShape> shape;
  btTransform shapeOffset = btTransform::getIdentity();  // shape within the frame
  // Triggers (ghosts, static or riding a body) and static solids; solids on a body live in
  // the body's shape instead.
  std::unique_ptr<btCollisionObject> object;
  bool live = false;  // enabled and in the world
};

struct BodyRecord {
  std::string name;
  BodySettings settings;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // when the solids are not one centred shape
  std::vector<std::uint32_t> volumes;         // every volume riding the body
  std::vector<std::uint32_t> solids;          // child index in the body's shape -> volume slot
  std::uint32_t layerBits = 0;                // layers of the live solids
};

}  // namespace engine::bullet
