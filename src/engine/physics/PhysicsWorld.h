#pragma once
// PhysicsWorld: rigid bodies, collision volumes and trigger volumes on the physics library,
// addressed by plain ids (the library stays behind this header).
//
// A body moves (dynamic: under forces, gravity and contacts; kinematic: only where the game
// puts it). A volume is a box, sphere, Y-axis capsule or mesh (its bounds or convex hull),
// solid or trigger, enabled or not; it rides a body (its pose is then relative to the body)
// or is static (its pose is a world pose). A volume's shape is centred at `center` in that
// frame. Poses of kinematic bodies and static volumes are set by the game; dynamic bodies
// own their pose, which the game reads back after each step and may override (a teleport).
//
// Step(dt) runs exactly one library step of dt (the engine accumulates frame time itself)
// and returns what happened in it, in this order:
//   1. TriggerLeave for pairs ended by disabling or removing a volume or its body since the
//      last step (see below), then TriggerLeave for pairs that stopped overlapping;
//   2. TriggerEnter for pairs that began to overlap;
//   3. TriggerStay for every pair overlapping in this step, the entering ones included, so a
//      pair that overlaps for n steps reports one enter, n stays and one leave;
//   4. Contact for pairs of solids that began to touch (first touch only; touching again
//      after parting is a new first touch).
// Within each group, events are ordered by the volumes' slots, so a run repeats exactly.
// Triggers overlap solids and other triggers when at least one side rides a body (dynamic or
// kinematic): a static trigger and a static volume never report, nor do two volumes of one
// body. Two solids touch only when one of them is dynamic. Layers filter both; the solids of
// one body meet another volume as a group (when any of their layers meets its layer), while
// ray casts check each solid's own layer. Moving a solid relative to its body rebuilds the
// body's shape, so parts that move every step are better triggers or bodies of their own.
//
// Disabling a volume, removing it, making a trigger solid or removing its body ends its
// overlaps at once: the TriggerLeave events are queued and reported at the front of the next
// step's list, never later; TakePendingEvents() hands them over earlier (all of them, or those
// of one volume), for a caller that must deliver them while the leaving volume's owner still
// exists. Re-enabling before the
// next step starts the pair over (leave, then enter, in that step).
//
// Bad values (NaN, negative sizes, zero masses) never reach the library: they are corrected
// or refused, and the message sink hears what was wrong and on which named body or volume.
// Ids of removed bodies or volumes are harmless: setters ignore them, queries return defaults.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

  // Messages about bad values; by default they go to standard error.
  void SetMessageSink(PhysicsMessageSink sink);
  void SetGravity(glm::vec3 gravity);
  [[nodiscard]] glm::vec3 Gravity() const;
  // Meant for level set-up: existing pairs are rebuilt.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  // Bodies. Removing a body removes the volumes riding it; to keep a volume, move it to
  // another body or make it static first (SetVolumeBody).
  [[nodiscard]] BodyId AddBody(const BodyDesc& desc);
  void RemoveBody(BodyId body);
  [[nodiscard]] bool Contains(BodyId body) const;
  void SetBodySettings(BodyId body, const BodySettings& settings);
  [[nodiscard]] BodySettings GetBodySettings(BodyId body) const;
  void SetBodyPose(BodyId body, const PhysicsPose& pose);
  [[nodiscard]] PhysicsPose GetBodyPose(BodyId body) const;
  void SetBodyVelocity(BodyId body, glm::vec3 velocity);
  [[nodiscard]] glm::vec3 GetBodyVelocity(BodyId body) const;
  void SetBodyAngularVelocity(BodyId body, glm::vec3 velocity);
  [[nodiscard]] glm::vec3 GetBodyAngularVelocity(BodyId body) const;
  // Adds to the velocity at once, regardless of mass; frozen axes are not changed.
  void AddVelocityChange(BodyId body, glm::vec3 change);
  [[nodiscard]] bool IsBodySleeping(BodyId body) const;
  void WakeBody(BodyId body);

  // Volumes.
  [[nodiscard]] VolumeId AddVolume(const VolumeDesc& desc);
  void RemoveVolume(VolumeId volume);
  [[nodiscard]] bool Contains(VolumeId volume) const;
  void SetVolumeSettings(VolumeId volume, const VolumeSettings& settings);
  [[nodiscard]] VolumeSettings GetVolumeSettings(VolumeId volume) const;
  void SetVolumeEnabled(VolumeId volume, bool enabled);
  // Moves the volume onto `body` (pose relative to it), or makes it static (no body, world
  // pose). Overlaps that go on are not restarted.
  void SetVolumeBody(VolumeId volume, BodyId body, const PhysicsPose& pose);
  [[nodiscard]] BodyId GetVolumeBody(VolumeId volume) const;
  void SetVolumePose(VolumeId volume, const PhysicsPose& pose);
  [[nodiscard]] PhysicsPose GetVolumePose(VolumeId volume) const;
  // The frame's world pose (the volume's pose composed with its body's).
  [[nodiscard]] PhysicsPose GetVolumeWorldPose(VolumeId volume) const;
  [[nodiscard]] PhysicsBounds GetVolumeBounds(VolumeId volume) const;

  // Simulation. The returned list stays valid until the next Step.
  const std::vector<PhysicsEvent>& Step(float dt);
  [[nodiscard]] std::vector<PhysicsEvent> TakePendingEvents();
  [[nodiscard]] std::vector<PhysicsEvent> TakePendingEvents(VolumeId volume);
  [[nodiscard]] const PhysicsStepStats& LastStepStats() const;

  // First hit along the ray within maxDistance, on volumes whose layer is in layerMask.
  // A ray starting inside a volume does not hit that volume. A zero direction hits nothing.
  [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, std::uint32_t layerMask = kAllLayers,
                                              TriggerHits triggers = TriggerHits::Ignore) const;

  [[nodiscard]] std::size_t BodyCount() const;
  [[nodiscard]] std::size_t VolumeCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
