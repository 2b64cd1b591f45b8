#pragma once
// Collider: the base of the collision volumes (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). A collider belongs to the nearest enabled Rigidbody on its object or up its
// parent chain and moves with it; without one it is static and follows its own transform.
// Sizes scale with the transform's lossy scale; `center` is in the object's local space.
//
// A solid collider blocks bodies; a trigger (isTrigger) lets them through and reports to the
// components of both objects, once per physics step, OnTriggerEnter, OnTriggerStay (every
// step while they overlap, the first included) and OnTriggerExit, each with the other
// collider, when at least one of the two rides a Rigidbody. Solids report OnContact to both
// objects when they first touch. The events also reach the object of the Rigidbody a collider
// rides, when that is another object. Components of inactive objects hear nothing; disabled
// components still do.
//
// Disabling a collider or deactivating its object ends its overlaps: the other side hears
// OnTriggerExit in the next physics step. Destroying it ends them at once, while it still
// exists, in the end-of-frame phase where destruction happens.

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldPose.h"
#include "engine/present/Bounds.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};
  int layer = 0;  // 0 .. 31; ray casts select layers by mask

  template <class B>
  static void Reflect(B& b) {
    b.Field("isTrigger", &Collider::isTrigger);
    b.Field("center", &Collider::center);
    b.Field("layer", &Collider::layer);
  }

  // The Rigidbody the collider rides, if any.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // World bounding box of the volume where its transform is now.
  [[nodiscard]] Bounds WorldBounds() const;

  // The shape at the given lossy scale, in the collider's own frame (centre excluded).
  virtual void FillShape(VolumeShape& shape, Vec3 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;

  VolumeId volume_;
  Rigidbody* rider_ = nullptr;  // the body it rides, as last synchronised
  VolumeSettings applied_;
  VolumeSettings wanted_;       // reused every step, so filling it does not allocate
  WorldPose lastPose_;          // world pose, or pose relative to the body it rides
  bool live_ = false;           // enabled on an active object: it takes part in the world
  // The nearest body as last looked up, good while the parent chain and the set of bodies
  // stay as they were.
  std::array<const Transform*, 8> chain_{};
  std::size_t chainDepth_ = 0;
  std::uint64_t chainBodies_ = 0;
  Rigidbody* nearest_ = nullptr;
};

}  // namespace engine
