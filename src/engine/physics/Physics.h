#pragma once
// Physics: the engine's physics service. Rigidbody and Collider components register with it
// as they are enabled; in the physics-step phase of every frame (after every OnStep) it
//   1. reads the components: changed fields, kinematic bodies and static colliders moved by
//      game code, dynamic bodies teleported by game code, colliders that changed body;
//   2. runs one physics step;
//   3. writes the pose and velocity of every awake dynamic body back to its component;
//   4. delivers the step's trigger and contact events (see Collider.h for who hears what).
// Ray casts see the world as of the last step.
//
//   auto& physics = engine.GetService<Physics>();
//   if (auto hit = physics.Raycast(eye, direction, distance, visionMask)) {
//     if (hit->collider->gameObject().CompareTag("Player")) ...
//   }
//
// Bad values in components (a negative radius, a layer out of range) are corrected and
// reported to the engine's diagnostics, naming the object.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Service.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/present/Bounds.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class Physics final : public Service {
 public:
  struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider rides, if any
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
  };

  explicit Physics(Engine& engine);

  [[nodiscard]] std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                                  std::uint32_t layerMask = kAllLayers,
                                                  TriggerHits triggers = TriggerHits::Ignore);
  void SetGravity(const Vec3& gravity) { world_.SetGravity(gravity); }
  [[nodiscard]] Vec3 Gravity() const { return world_.Gravity(); }
  void SetLayerCollision(int layerA, int layerB, bool collide) { world_.SetLayersCollide(layerA, layerB, collide); }
  // The backend, for statistics and tests.
  [[nodiscard]] const PhysicsWorld& World() const { return world_; }

  // Called by the components.
  void Track(Rigidbody& body);
  void Untrack(Rigidbody& body);
  void Track(Collider& collider);
  void Untrack(Collider& collider);
  void Forget(Collider& collider);
  void Wake(Rigidbody& body);
  [[nodiscard]] Bounds BoundsOf(Collider& collider);

  void Step(float stepLength) override;

 private:
  void Warn(std::string message);
  void SyncBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void WriteBack(Rigidbody& body);
  void Dispatch(const std::vector<PhysicsEvent>& events);
  void Deliver(PhysicsEventKind kind, Collider& self, Collider& other);
  [[nodiscard]] Rigidbody* NearestBody(const Collider& collider, const Rigidbody* skip = nullptr) const;
  [[nodiscard]] Rigidbody* CachedNearestBody(Collider& collider) const;
  [[nodiscard]] Collider* ColliderOf(VolumeId volume) const;

  PhysicsWorld world_;
  std::vector<Rigidbody*> bodies_;      // enabled ones
  std::vector<Collider*> colliders_;    // enabled ones
  std::vector<Collider*> byVolume_;     // by volume slot: every collider that has a volume
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
  std::uint64_t bodiesVersion_ = 1;  // changes whenever bodyOf_ does
  std::vector<PhysicsEvent> delivering_;
};

}  // namespace engine
