#pragma once
// The physics backend behind PhysicsWorld (same operations, same rules: see PhysicsWorld.h).
// It keeps the bodies and volumes in slot tables, mirrors them as library objects, and after
// each library step turns the pairs that EventCollector reads into events with PairTracker
// (trigger pairs are read inside the step, right after the library's collision detection).
//
// How volumes map onto the library:
//  - solids riding a body are the body's shape (one centred shape as is, else a compound
//    whose child i is `solids[i]` of the body record);
//  - triggers are ghost objects, static or following their body (moved before each step);
//  - static solids are plain collision objects.
// Static objects sleep so that the library skips them; one that appears or moves is awake
// for the next step so that its pairs are computed once.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsInputCheck.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SlotTable.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/EventCollector.h"
#include "engine/physics/bullet/PhysicsRecords.h"

namespace engine::bullet {

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void SetMessageSink(PhysicsMessageSink sink) { sink_ = std::move(sink); }
  void SetGravity(glm::vec3 gravity);
  [[nodiscard]] glm::vec3 Gravity() const { return gravity_; }
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const { return layers_.Collide(layerA, layerB); }

  [[nodiscard]] BodyId AddBody(const BodyDesc& desc);
  void RemoveBody(BodyId id);
  [[nodiscard]] bool Contains(BodyId id) const { return bodies_.Find(id) != nullptr; }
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
  [[nodiscard]] bool Contains(VolumeId id) const { return volumes_.Find(id) != nullptr; }
  void SetVolumeSettings(VolumeId id, const VolumeSettings& settings);
  [[nodiscard]] VolumeSettings GetVolumeSettings(VolumeId id) const;
  void SetVolumeEnabled(VolumeId id, bool enabled);
  void SetVolumeBody(VolumeId id, BodyId body, const PhysicsPose& pose);
  [[nodiscard]] BodyId GetVolumeBody(VolumeId id) const;
  void SetVolumePose(VolumeId id, const PhysicsPose& pose);
  [[nodiscard]] PhysicsPose GetVolumePose(VolumeId id) const;
  [[nodiscard]] PhysicsPose GetVolumeWorldPose(VolumeId id) const;
  [[nodiscard]] PhysicsBounds GetVolumeBounds(VolumeId id) const;

  const std::vector<PhysicsEvent>& Step(float dt);
  [[nodiscard]] std::vector<PhysicsEvent> TakePendingEvents();
  [[nodiscard]] const PhysicsStepStats& LastStepStats() const { return stats_; }

  [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerHits triggers);

  [[nodiscard]] std::size_t BodyCount() const { return bodies_.Size(); }
  [[nodiscard]] std::size_t VolumeCount() const { return volumes_.Size(); }

 private:
  [[nodiscard]] BodyRecord* FindBody(BodyId id) { return bodies_.Find(id); }
  [[nodiscard]] btTransform FrameWorld(const VolumeRecord& volume) const;
  [[nodiscard]] static btTransform Local(const VolumeRecord& volume);

  void GoLive(std::uint32_t slot);
  void GoDark(std::uint32_t slot, bool rebuildBody);
  void EndPairs(std::uint32_t slot);
  void EraseVolume(std::uint32_t slot, bool rebuildBody);
  void RebuildBody(std::uint32_t bodySlot);
  void FollowBody(BodyRecord& body);
  void WakeStaticForAStep(std::uint32_t slot);
  void ApplyDrag(float dt);
  void SyncRidingTriggers();
  void RefreshForQueries();
  void EmitEvents();

  PhysicsMessageSink sink_;
  PhysicsInputCheck check_{sink_};
  BulletScene scene_;
  CollisionLayers layers_;
  SlotTable<BodyRecord, BodyId> bodies_;
  SlotTable<VolumeRecord, VolumeId> volumes_;
  std::vector<std::uint32_t> triggers_;        // live triggers
  std::vector<std::uint32_t> ridingTriggers_;  // live triggers on a body
  std::vector<VolumeId> wokenStatics_;
  PairTracker overlaps_;
  PairTracker contacts_;
  std::vector<std::uint64_t> triggerPairs_;  // filled during the library step
  std::vector<std::uint64_t> contactPairs_;
  double triggerSeconds_ = 0.0;
  std::vector<std::uint64_t> forgotten_;
  std::vector<PhysicsEvent> events_;
  std::vector<PhysicsEvent> pending_;
  PhysicsStepStats stats_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool posesStale_ = false;
};

}  // namespace engine::bullet
