/*
 * Holds the scene mirror, the input checks and two pair trackers together, with the event lists
 * that edits and steps share. Edits between steps change the scene at once, but the trigger leaves
 * they cause wait in pending_ until Step or TakePendingEvents hands them over. Reads with a stale
 * id give default values instead of failing, so Contains is the way to tell a missing object from
 * one with default values.
 */
#pragma once
// The physics backend behind PhysicsWorld (same operations, same rules: see PhysicsWorld.h).
// It checks what callers hand over, decides when pairs end, runs the step and turns the pairs
// that EventCollector reads into events with PairTracker (trigger pairs are read inside the
// library step, right after its collision detection). SceneMirror keeps the library objects
// in step with the records.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsInputCheck.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/bullet/SceneMirror.h"

namespace engine::bullet {

class BulletWorld {
 public:
  BulletWorld();
  // The callback set in the constructor holds this object's address, so a copied callback would go
  // on filling the original's lists. Deleting the copies also rules out implicit moves.
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void SetMessageSink(PhysicsMessageSink sink) { sink_ = std::move(sink); }
  void SetGravity(glm::vec3 gravity);
  [[nodiscard]] glm::vec3 Gravity() const { return mirror_.Gravity(); }
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const { return mirror_.Layers().Collide(layerA, layerB); }

  [[nodiscard]] BodyId AddBody(const BodyDesc& desc);
  void RemoveBody(BodyId id);
  [[nodiscard]] bool Contains(BodyId id) const { return mirror_.AllBodies().Find(id) != nullptr; }
  void SetBodySettings(BodyId id, const BodySettings& settings);
  [[nodiscard]] BodySettings GetBodySettings(BodyId id) const;
  void SetBodyPose(BodyId id, const PhysicsPose& pose);
  [[nodiscard]] PhysicsPose GetBodyPose(BodyId id) const;
  void SetBodyVelocity(BodyId id, glm::vec3 velocity, bool angular);
  [[nodiscard]] glm::vec3 GetBodyVelocity(BodyId id, bool angular) const;
  void AddVelocityChange(BodyId id, glm::vec3 change);
  [[nodiscard]] bool IsBodySleeping(BodyId id) const;
  void WakeBody(BodyId id);

  [[nodiscard]] VolumeId AddVolume(const VolumeDesc& desc);
  void RemoveVolume(VolumeId id);
  [[nodiscard]] bool Contains(VolumeId id) const { return mirror_.AllVolumes().Find(id) != nullptr; }
  void SetVolumeSettings(VolumeId id, const VolumeSettings& settings);
  [[nodiscard]] VolumeSettings GetVolumeSettings(VolumeId id) const;
  void SetVolumeEnabled(VolumeId id, bool enabled);
  void SetVolumeBody(VolumeId id, BodyId body, const PhysicsPose& pose);
  [[nodiscard]] BodyId GetVolumeBody(VolumeId id) const;
  void SetVolumePose(VolumeId id, const PhysicsPose& pose);
  [[nodiscard]] PhysicsPose GetVolumePose(VolumeId id) const;
  [[nodiscard]] PhysicsPose GetVolumeWorldPose(VolumeId id) const;
  [[nodiscard]] PhysicsBounds GetVolumeBounds(VolumeId id) const;

  // The returned list is events_ itself, so the next call clears and refills what an earlier
  // caller still refers to.
  const std::vector<PhysicsEvent>& Step(float dt);
  [[nodiscard]] std::vector<PhysicsEvent> TakePendingEvents();
  [[nodiscard]] std::vector<PhysicsEvent> TakePendingEvents(VolumeId volume);
  // A zero or rejected step leaves the figures of the last step that ran.
  [[nodiscard]] const PhysicsStepStats& LastStepStats() const { return stats_; }

  [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerHits triggers);

  [[nodiscard]] std::size_t BodyCount() const { return mirror_.AllBodies().Size(); }
  [[nodiscard]] std::size_t VolumeCount() const { return mirror_.AllVolumes().Size(); }

 private:
  [[nodiscard]] BodyRecord* FindBody(BodyId id) { return mirror_.AllBodies().Find(id); }
  [[nodiscard]] const BodyRecord* FindBody(BodyId id) const { return mirror_.AllBodies().Find(id); }
  [[nodiscard]] VolumeRecord* FindVolume(VolumeId id) { return mirror_.AllVolumes().Find(id); }
  [[nodiscard]] const VolumeRecord* FindVolume(VolumeId id) const { return mirror_.AllVolumes().Find(id); }
  void EndPairs(std::uint32_t slot);
  void EmitEvents();

  // Must stay declared before check_, which is initialised from it.
  PhysicsMessageSink sink_;
  PhysicsInputCheck check_{sink_};
  SceneMirror mirror_;
  PairTracker overlaps_;
  // Kept apart from overlaps_ because the two are compared with different lists and only the start
  // of a contact is reported.
  PairTracker contacts_;
  std::vector<std::uint64_t> triggerPairs_;  // filled during the library step
  std::vector<std::uint64_t> contactPairs_;
  // Scratch list for EndPairs; its contents mean nothing between calls.
  std::vector<std::uint64_t> forgotten_;
  std::vector<PhysicsEvent> events_;
  // Trigger leaves caused by edits since the last step, in the order in which they were queued.
  std::vector<PhysicsEvent> pending_;
  PhysicsStepStats stats_;
  // Time spent in the trigger callback during the current step, which Step moves from library time
  // to event time.
  double triggerSeconds_ = 0.0;
  // Set by a step that ran and cleared by the first valid ray after it, which refreshes the
  // bounds.
  bool posesStale_ = false;
};

}  // namespace engine::bullet
