#pragma once
// Applies BodySettings to a library rigid body: mass and inertia from its current shape,
// kinematic flags, gravity, frozen axes, continuous collision and sleeping. Internal to
// the physics backend; the caller takes the body out of the world around changes that the
// world must see again (a switch between kinematic and dynamic, a new shape).

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::bullet {

class BodyTuner {
 public:
  static void Apply(btRigidBody& body, const BodySettings& settings, glm::vec3 gravity);
  static void ApplyGravity(btRigidBody& body, const BodySettings& settings, glm::vec3 gravity);
  // Drag is applied here before each step rather than by the library's damping, whose
  // (1 - d)^dt form rounds to a dead stop in single precision once drag * dt nears 1.
  static void ApplyDrag(btRigidBody& body, const BodySettings& settings, float stepSeconds);
  [[nodiscard]] static btVector3 LinearFactor(const BodySettings& settings);
};

}  // namespace engine::bullet
