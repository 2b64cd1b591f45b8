/*
 * Pushes BodySettings onto a library body, replacing what an earlier call set, so a body can
 * switch between kinematic and dynamic. Apply sets mass and flags first, then gravity, frozen
 * axes, sweeping and sleep. Inertia and sweep radius come from the shape, so the final shape must
 * be in place beforehand. ApplyDrag works apart from this and scales the velocities for one step.
 */
#include "engine/physics/bullet/BodyTuner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BulletMath.h"

namespace engine::bullet {
namespace {

btVector3 Factor(AxisMask frozen) {
  return {HasAxis(frozen, AxisMask::X) ? 0.0f : 1.0f, HasAxis(frozen, AxisMask::Y) ? 0.0f : 1.0f,
          HasAxis(frozen, AxisMask::Z) ? 0.0f : 1.0f};
}

}  // namespace

btVector3 BodyTuner::LinearFactor(const BodySettings& settings) {
  return Factor(settings.frozenPosition);
}

void BodyTuner::ApplyGravity(btRigidBody& body, const BodySettings& settings, glm::vec3 gravity) {
  // Gravity is always set per body, so a world-wide change never overrides a body without it.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const bool falls = settings.useGravity && !settings.isKinematic;
  body.setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
}

void BodyTuner::ApplyDrag(btRigidBody& body, const BodySettings& settings, float stepSeconds) {
  if (settings.drag > 0.0f) {
    // Dividing by 1 + drag * dt slows the body without reversing it, however large the drag: drag
    // 5 with a 0.02 s step keeps 1 / 1.1, about 91%, of the speed.
    body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + settings.drag * stepSeconds)));
  }
  if (settings.angularDrag > 0.0f) {
    body.setAngularVelocity(body.getAngularVelocity() *
                            (1.0f / (1.0f + settings.angularDrag * stepSeconds)));
  }
}

void BodyTuner::Apply(btRigidBody& body, const BodySettings& settings, glm::vec3 gravity) {
  int flags = body.getCollisionFlags();
  if (settings.isKinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // Mass zero marks a body static; a kinematic body is not, so the world keeps moving it.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(settings.mass, inertia);
    body.setMassProps(settings.mass, inertia);
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();

  ApplyGravity(body, settings, gravity);
  // ApplyDrag does the slowing; library damping on top would count drag twice.
  body.setDamping(0.0f, 0.0f);

  const btVector3 linear = Factor(settings.frozenPosition);
  body.setLinearFactor(linear);
  body.setAngularFactor(Factor(settings.frozenRotation));
  // The factors only hold back later changes, so speed already present along a frozen axis is
  // removed here.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * Factor(settings.frozenRotation));

  if (settings.collisionMode == CollisionMode::Continuous) {
    btVector3 low;
    btVector3 high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    // The thinnest side decides: an extent of 2 x 1 x 0.5 gives a threshold of 0.25 and a swept
    // sphere of 0.225.
    const btScalar radius = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
    // Sweep once a step moves the body by more than its own half thickness.
    body.setCcdMotionThreshold(radius);
    body.setCcdSweptSphereRadius(radius * 0.9f);
  } else {
    body.setCcdMotionThreshold(0.0f);
    body.setCcdSweptSphereRadius(0.0f);
  }

  // Treats the threshold as energy per unit mass, v * v / 2: 0.005 gives sqrt(0.01) = 0.1, used
  // for linear and angular speed alike.
  const btScalar sleepSpeed = std::sqrt(2.0f * settings.sleepThreshold);
  body.setSleepingThresholds(sleepSpeed, sleepSpeed);

  if (settings.isKinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // activate() cannot leave DISABLE_DEACTIVATION, so a body that was kinematic needs the forced
    // change or it would never sleep.
    if (body.getActivationState() == DISABLE_DEACTIVATION) {
      body.forceActivationState(ACTIVE_TAG);
    }
    body.activate(true);
  }
}

}  // namespace engine::bullet
