#pragma once
// Keeps the library world in step with the backend's records of bodies and volumes: which
// library objects exist, where they are, what shape a body has and which filters apply. It
// knows nothing of events; BulletWorld decides when pairs end and asks this class to change
// the world. Internal to the physics backend.
//
// How volumes map onto the library:
//  - solids riding a body are the body's shape (one centred shape as is, else a compound
//    whose child i is `solids[i]` of the body record);
//  - triggers are ghost objects, static or following their body (moved before each step);
//  - static solids are plain collision objects.
// Static objects sleep so that the library skips them; one that appears or moves is awake for
// the next step so that its contacts with sleeping bodies are computed once.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SlotTable.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/PhysicsRecords.h"

namespace engine::bullet {

class SceneMirror {
 public:
  using Bodies = SlotTable<BodyRecord, BodyId>;
  using Volumes = SlotTable<VolumeRecord, VolumeId>;

  SceneMirror();
  ~SceneMirror();
  SceneMirror(const SceneMirror&) = delete;
  SceneMirror& operator=(const SceneMirror&) = delete;

  [[nodiscard]] BulletScene& Scene() { return scene_; }
  [[nodiscard]] Bodies& AllBodies() { return bodies_; }
  [[nodiscard]] const Bodies& AllBodies() const { return bodies_; }
  [[nodiscard]] Volumes& AllVolumes() { return volumes_; }
  [[nodiscard]] const Volumes& AllVolumes() const { return volumes_; }
  [[nodiscard]] std::span<const std::uint32_t> LiveTriggers() const { return triggers_; }
  [[nodiscard]] glm::vec3 Gravity() const { return gravity_; }
  [[nodiscard]] const CollisionLayers& Layers() const { return layers_; }

  void SetGravity(glm::vec3 gravity);
  void SetLayersCollide(int layerA, int layerB, bool collide);

  BodyId InsertBody(BodyRecord record, const PhysicsPose& pose);
  // Erases the volumes riding the body too.
  void EraseBody(BodyId id);
  void ApplySettings(std::uint32_t bodySlot);
  void PlaceBody(std::uint32_t bodySlot, const PhysicsPose& pose);

  VolumeId InsertVolume(VolumeRecord record);
  void EraseVolume(std::uint32_t slot);
  void GoLive(std::uint32_t slot);
  void GoDark(std::uint32_t slot, bool rebuildBody);
  void Reshape(std::uint32_t slot, const VolumeSettings& settings);
  void MoveToBody(std::uint32_t slot, BodyId body, const PhysicsPose& pose);
  void PlaceVolume(std::uint32_t slot, const PhysicsPose& pose);

  [[nodiscard]] btTransform FrameWorld(const VolumeRecord& volume) const;

  // Around each library step.
  void BeforeStep(float dt);
  void AfterStep();
  // Moves every trigger riding an awake body onto the body's current pose.
  void SyncRidingTriggers();

 private:
  [[nodiscard]] static btTransform Local(const VolumeRecord& volume);
  void RebuildBody(std::uint32_t bodySlot);
  void FollowBody(BodyRecord& body);
  void WakeStaticForAStep(std::uint32_t slot);

  BulletScene scene_;
  CollisionLayers layers_;
  Bodies bodies_;
  Volumes volumes_;
  std::vector<std::uint32_t> triggers_;        // live triggers
  std::vector<std::uint32_t> ridingTriggers_;  // live triggers on a body
  std::vector<VolumeId> wokenStatics_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine::bullet
