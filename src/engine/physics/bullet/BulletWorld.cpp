#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/physics/bullet/BodyTuner.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/RayQuery.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::bullet {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

bool IsIdentity(const btTransform& t) {
  return t.getOrigin().fuzzyZero() && std::abs(t.getRotation().getW()) > 1.0f - 1e-6f;
}

int AsFilter(std::uint32_t bits) { return static_cast<int>(bits); }

}  // namespace

BulletWorld::BulletWorld()
    : sink_([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }) {
  scene_.World().setGravity(ToBt(gravity_));
  scene_.SetAfterDetection([this] {
    const Clock::time_point start = Clock::now();
    triggerPairs_.clear();
    EventCollector::GatherTriggerPairs(volumes_, bodies_, triggers_, triggerPairs_);
    triggerSeconds_ += Seconds(start, Clock::now());
  });
}

BulletWorld::~BulletWorld() {
  // Library objects must leave the world before the records that own them go.
  btDiscreteDynamicsWorld& world = scene_.World();
  volumes_.ForEach([&world](VolumeId, VolumeRecord& volume) {
    if (volume.object && volume.object->getBroadphaseHandle() != nullptr) {
      world.removeCollisionObject(volume.object.get());
    }
  });
  bodies_.ForEach([&world](BodyId, BodyRecord& body) { world.removeRigidBody(body.body.get()); });
}

void BulletWorld::SetGravity(glm::vec3 gravity) {
  const auto checked = check_.Vector(gravity, "gravity", "world");
  if (!checked) {
    return;
  }
  gravity_ = *checked;
  scene_.World().setGravity(ToBt(gravity_));
  bodies_.ForEach([this](BodyId, BodyRecord& body) {
    BodyTuner::ApplyGravity(*body.body, body.settings, gravity_);
    body.body->activate(true);
  });
}

void BulletWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (!CollisionLayers::IsLayer(layerA) || !CollisionLayers::IsLayer(layerB)) {
    check_.Report("layer pair", std::to_string(layerA) + "/" + std::to_string(layerB),
                  "layers must be in 0..31; nothing changed");
    return;
  }
  layers_.SetCollide(layerA, layerB, collide);
  // Existing proxies keep their old masks: re-insert everything with the new ones.
  for (std::uint32_t slot : std::vector<std::uint32_t>(triggers_)) {
    GoDark(slot, false);
    GoLive(slot);
  }
  volumes_.ForEach([this](VolumeId id, VolumeRecord& volume) {
    if (volume.live && !volume.body.IsValid() && !volume.settings.isTrigger) {
      GoDark(id.index, false);
      GoLive(id.index);
    }
  });
  bodies_.ForEach([this](BodyId id, BodyRecord&) { RebuildBody(id.index); });
}

// --- bodies ---------------------------------------------------------------------------------

BodyId BulletWorld::AddBody(const BodyDesc& desc) {
  BodyRecord record;
  record.name = desc.name;
  record.settings = check_.Body(desc.settings, desc.name);
  const PhysicsPose pose = check_.Pose(desc.pose, "body", desc.name).value_or(PhysicsPose{});
  btRigidBody::btRigidBodyConstructionInfo info(record.settings.mass, nullptr, &scene_.NoShape());
  record.body = std::make_unique<btRigidBody>(info);
  record.body->setWorldTransform(ToBt(pose));
  record.body->setInterpolationWorldTransform(ToBt(pose));
  const BodyId id = bodies_.Insert(std::move(record));
  BodyRecord& body = bodies_.AtSlot(id.index);
  BulletScene::Tag(*body.body, ObjectKind::Body, static_cast<int>(id.index), static_cast<int>(id.index));
  RebuildBody(id.index);
  SetBodyVelocity(id, desc.velocity, false);
  SetBodyVelocity(id, desc.angularVelocity, true);
  return id;
}

void BulletWorld::RemoveBody(BodyId id) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr) {
    return;
  }
  // Out of the world first: its shape still points at the shapes of its solids.
  scene_.World().removeRigidBody(body->body.get());
  for (std::uint32_t slot : std::vector<std::uint32_t>(body->volumes)) {
    EraseVolume(slot, false);
  }
  bodies_.Erase(id);
}

void BulletWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr) {
    return;
  }
  const bool wasKinematic = body->settings.isKinematic;
  body->settings = check_.Body(settings, body->name);
  if (wasKinematic != body->settings.isKinematic) {
    RebuildBody(id.index);  // the world sorts bodies by kind when they are added
  } else {
    BodyTuner::Apply(*body->body, body->settings, gravity_);
  }
}

BodySettings BulletWorld::GetBodySettings(BodyId id) const {
  const BodyRecord* body = bodies_.Find(id);
  return body != nullptr ? body->settings : BodySettings{};
}

void BulletWorld::SetBodyPose(BodyId id, const PhysicsPose& pose) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr) {
    return;
  }
  const auto checked = check_.Pose(pose, "body", body->name);
  if (!checked) {
    return;
  }
  btRigidBody& rb = *body->body;
  rb.setWorldTransform(ToBt(*checked));
  if (!body->settings.isKinematic) {
    // A teleport; a kinematic body keeps its last pose there, so the library derives the
    // velocity with which it pushes others.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  }
  scene_.World().updateSingleAabb(&rb);
  FollowBody(*body);
}

PhysicsPose BulletWorld::GetBodyPose(BodyId id) const {
  const BodyRecord* body = bodies_.Find(id);
  return body != nullptr ? ToPose(body->body->getWorldTransform()) : PhysicsPose{};
}

void BulletWorld::SetBodyVelocity(BodyId id, glm::vec3 velocity, bool angular) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr || body->settings.isKinematic) {
    return;
  }
  const auto checked = check_.Vector(velocity, angular ? "angular velocity" : "velocity", body->name);
  if (!checked) {
    return;
  }
  btRigidBody& rb = *body->body;
  if (angular) {
    rb.setAngularVelocity(ToBt(*checked) * rb.getAngularFactor());
  } else {
    rb.setLinearVelocity(ToBt(*checked) * rb.getLinearFactor());
  }
  if (*checked != glm::vec3(0.0f)) {
    rb.activate(true);
  }
}

glm::vec3 BulletWorld::GetBodyVelocity(BodyId id, bool angular) const {
  const BodyRecord* body = bodies_.Find(id);
  if (body == nullptr) {
    return glm::vec3(0.0f);
  }
  return ToGlm(angular ? body->body->getAngularVelocity() : body->body->getLinearVelocity());
}

void BulletWorld::AddVelocityChange(BodyId id, glm::vec3 change) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr || body->settings.isKinematic) {
    return;
  }
  const auto checked = check_.Vector(change, "velocity change", body->name);
  if (!checked) {
    return;
  }
  btRigidBody& rb = *body->body;
  rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(*checked) * rb.getLinearFactor());
  rb.activate(true);
}

bool BulletWorld::IsBodySleeping(BodyId id) const {
  const BodyRecord* body = bodies_.Find(id);
  return body != nullptr && body->body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::WakeBody(BodyId id) {
  if (BodyRecord* body = FindBody(id)) {
    body->body->activate(true);
  }
}

void BulletWorld::RebuildBody(std::uint32_t bodySlot) {
  BodyRecord& body = bodies_.AtSlot(bodySlot);
  body.solids.clear();
  body.layerBits = 0;
  for (const std::uint32_t slot : body.volumes) {
    const VolumeRecord& volume = volumes_.AtSlot(slot);
    if (volume.live && !volume.settings.isTrigger) {
      body.solids.push_back(slot);
      body.layerBits |= 1u << volume.settings.layer;
    }
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &scene_.NoShape();
  if (body.solids.size() == 1 && IsIdentity(Local(volumes_.AtSlot(body.solids.front())))) {
    shape = volumes_.AtSlot(body.solids.front()).shape.get();
  } else if (!body.solids.empty()) {
    // A tree over the children only pays off for larger compounds.
    compound = std::make_unique<btCompoundShape>(body.solids.size() > 8, static_cast<int>(body.solids.size()));
    for (const std::uint32_t slot : body.solids) {
      const VolumeRecord& volume = volumes_.AtSlot(slot);
      compound->addChildShape(Local(volume), volume.shape.get());
    }
    shape = compound.get();
  }
  btRigidBody& rb = *body.body;
  btDiscreteDynamicsWorld& world = scene_.World();
  if (rb.isInWorld()) {
    world.removeRigidBody(&rb);
  }
  rb.setCollisionShape(shape);
  body.compound.swap(compound);  // the old compound goes once the body has let go of it
  BodyTuner::Apply(rb, body.settings, gravity_);
  world.addRigidBody(&rb, AsFilter(body.layerBits), AsFilter(layers_.MaskFor(body.layerBits)));
  FollowBody(body);
}

void BulletWorld::FollowBody(BodyRecord& body) {
  const btTransform& frame = body.body->getWorldTransform();
  for (const std::uint32_t slot : body.volumes) {
    VolumeRecord& volume = volumes_.AtSlot(slot);
    if (volume.live && volume.object) {
      volume.object->setWorldTransform(frame * Local(volume));
      scene_.World().updateSingleAabb(volume.object.get());
    }
  }
}

// --- volumes --------------------------------------------------------------------------------

btTransform BulletWorld::Local(const VolumeRecord& volume) {
  return ToBt(volume.pose) * volume.shapeOffset;
}

btTransform BulletWorld::FrameWorld(const VolumeRecord& volume) const {
  const BodyRecord* body = bodies_.Find(volume.body);
  return body != nullptr ? body->body->getWorldTransform() * ToBt(volume.pose) : ToBt(volume.pose);
}

VolumeId BulletWorld::AddVolume(const VolumeDesc& desc) {
  VolumeRecord record;
  record.name = desc.name;
  record.settings = check_.Volume(desc.settings, desc.name);
  record.pose = check_.Pose(desc.pose, "volume", desc.name).value_or(PhysicsPose{});
  if (desc.body.IsValid() && FindBody(desc.body) == nullptr) {
    check_.Report("volume", desc.name, "its body no longer exists; the volume is static");
  } else {
    record.body = desc.body;
  }
  BuiltShape built = ShapeBuilder::Build(record.settings);
  record.shape = std::move(built.shape);
  record.shapeOffset = built.offset;
  const VolumeId id = volumes_.Insert(std::move(record));
  if (BodyRecord* body = FindBody(volumes_.AtSlot(id.index).body)) {
    body->volumes.push_back(id.index);
  }
  GoLive(id.index);
  return id;
}

void BulletWorld::RemoveVolume(VolumeId id) {
  if (volumes_.Find(id) != nullptr) {
    EraseVolume(id.index, true);
  }
}

void BulletWorld::EraseVolume(std::uint32_t slot, bool rebuildBody) {
  EndPairs(slot);
  GoDark(slot, rebuildBody);
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (BodyRecord* body = FindBody(volume.body)) {
    std::erase(body->volumes, slot);
  }
  volumes_.Erase(volumes_.IdAt(slot));
}

void BulletWorld::GoLive(std::uint32_t slot) {
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (volume.live || !volume.settings.enabled) {
    return;
  }
  volume.live = true;
  BodyRecord* body = FindBody(volume.body);
  if (body != nullptr && !volume.settings.isTrigger) {
    RebuildBody(volume.body.index);
    return;
  }
  if (!volume.object) {
    volume.object = volume.settings.isTrigger ? std::make_unique<btGhostObject>()
                                              : std::make_unique<btCollisionObject>();
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (volume.settings.isTrigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    volume.object->setCollisionFlags(flags);
    volume.object->setCollisionShape(volume.shape.get());
    BulletScene::Tag(*volume.object, ObjectKind::Volume, static_cast<int>(slot),
                     body != nullptr ? static_cast<int>(volume.body.index) : -1);
  }
  volume.object->setWorldTransform(FrameWorld(volume) * volume.shapeOffset);
  const std::uint32_t group = 1u << volume.settings.layer;
  scene_.World().addCollisionObject(volume.object.get(), AsFilter(group), AsFilter(layers_.MaskFor(group)));
  if (volume.settings.isTrigger) {
    triggers_.push_back(slot);
  }
  if (body != nullptr) {
    ridingTriggers_.push_back(slot);
    body->body->activate(true);  // its ghost follows the body's activity
  } else {
    volume.object->forceActivationState(ISLAND_SLEEPING);
    WakeStaticForAStep(slot);
  }
}

void BulletWorld::GoDark(std::uint32_t slot, bool rebuildBody) {
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (!volume.live) {
    return;
  }
  volume.live = false;
  if (volume.object && volume.object->getBroadphaseHandle() != nullptr) {
    scene_.World().removeCollisionObject(volume.object.get());
    std::erase(triggers_, slot);
    std::erase(ridingTriggers_, slot);
  } else if (rebuildBody && FindBody(volume.body) != nullptr) {
    RebuildBody(volume.body.index);
  }
}

void BulletWorld::EndPairs(std::uint32_t slot) {
  forgotten_.clear();
  overlaps_.Forget(slot, forgotten_);
  for (const std::uint64_t key : forgotten_) {
    pending_.push_back(PhysicsEvent{volumes_.IdAt(PairTracker::First(key)),
                                    volumes_.IdAt(PairTracker::Second(key)),
                                    PhysicsEventKind::TriggerLeave});
  }
  forgotten_.clear();
  contacts_.Forget(slot, forgotten_);
}

void BulletWorld::WakeStaticForAStep(std::uint32_t slot) {
  btCollisionObject& object = *volumes_.AtSlot(slot).object;
  if (object.getActivationState() == ISLAND_SLEEPING) {
    object.forceActivationState(ACTIVE_TAG);
    wokenStatics_.push_back(volumes_.IdAt(slot));
  }
}

void BulletWorld::SetVolumeSettings(VolumeId id, const VolumeSettings& settings) {
  VolumeRecord* volume = volumes_.Find(id);
  if (volume == nullptr) {
    return;
  }
  const VolumeSettings checked = check_.Volume(settings, volume->name);
  const bool endsPairs = checked.isTrigger != volume->settings.isTrigger ||
                         (volume->settings.enabled && !checked.enabled);
  if (endsPairs) {
    EndPairs(id.index);
  }
  GoDark(id.index, true);
  volume->object.reset();  // a trigger flag or shape change needs another library object
  volume->settings = checked;
  BuiltShape built = ShapeBuilder::Build(checked);
  volume->shape = std::move(built.shape);
  volume->shapeOffset = built.offset;
  GoLive(id.index);
}

VolumeSettings BulletWorld::GetVolumeSettings(VolumeId id) const {
  const VolumeRecord* volume = volumes_.Find(id);
  return volume != nullptr ? volume->settings : VolumeSettings{};
}

void BulletWorld::SetVolumeEnabled(VolumeId id, bool enabled) {
  VolumeRecord* volume = volumes_.Find(id);
  if (volume == nullptr || volume->settings.enabled == enabled) {
    return;
  }
  volume->settings.enabled = enabled;
  if (enabled) {
    GoLive(id.index);
  } else {
    EndPairs(id.index);
    GoDark(id.index, true);
  }
}

void BulletWorld::SetVolumeBody(VolumeId id, BodyId bodyId, const PhysicsPose& pose) {
  VolumeRecord* volume = volumes_.Find(id);
  if (volume == nullptr) {
    return;
  }
  const auto checked = check_.Pose(pose, "volume", volume->name);
  if (!checked) {
    return;
  }
  BodyRecord* target = FindBody(bodyId);
  if (bodyId.IsValid() && target == nullptr) {
    check_.Report("volume", volume->name, "cannot ride a body that no longer exists; nothing changed");
    return;
  }
  GoDark(id.index, true);
  if (BodyRecord* old = FindBody(volume->body)) {
    std::erase(old->volumes, id.index);
  }
  volume->object.reset();  // its owner is written into the library object
  volume->body = target != nullptr ? bodyId : BodyId{};
  volume->pose = *checked;
  if (target != nullptr) {
    target->volumes.push_back(id.index);
  }
  GoLive(id.index);
}

BodyId BulletWorld::GetVolumeBody(VolumeId id) const {
  const VolumeRecord* volume = volumes_.Find(id);
  return volume != nullptr ? volume->body : BodyId{};
}

void BulletWorld::SetVolumePose(VolumeId id, const PhysicsPose& pose) {
  VolumeRecord* volume = volumes_.Find(id);
  if (volume == nullptr) {
    return;
  }
  const auto checked = check_.Pose(pose, "volume", volume->name);
  if (!checked) {
    return;
  }
  volume->pose = *checked;
  if (!volume->live) {
    return;
  }
  if (!volume->object) {
    RebuildBody(volume->body.index);  // a solid part of its body's shape
    return;
  }
  volume->object->setWorldTransform(FrameWorld(*volume) * volume->shapeOffset);
  scene_.World().updateSingleAabb(volume->object.get());
  if (!volume->body.IsValid()) {
    WakeStaticForAStep(id.index);
  }
}

PhysicsPose BulletWorld::GetVolumePose(VolumeId id) const {
  const VolumeRecord* volume = volumes_.Find(id);
  return volume != nullptr ? volume->pose : PhysicsPose{};
}

PhysicsPose BulletWorld::GetVolumeWorldPose(VolumeId id) const {
  const VolumeRecord* volume = volumes_.Find(id);
  return volume != nullptr ? ToPose(FrameWorld(*volume)) : PhysicsPose{};
}

PhysicsBounds BulletWorld::GetVolumeBounds(VolumeId id) const {
  const VolumeRecord* volume = volumes_.Find(id);
  if (volume == nullptr) {
    return {};
  }
  btVector3 low;
  btVector3 high;
  volume->shape->getAabb(FrameWorld(*volume) * volume->shapeOffset, low, high);
  return PhysicsBounds{ToGlm(low), ToGlm(high)};
}

// --- stepping -------------------------------------------------------------------------------

void BulletWorld::ApplyDrag(float dt) {
  bodies_.ForEach([dt](BodyId, BodyRecord& body) {
    if (!body.settings.isKinematic && body.body->isActive()) {
      BodyTuner::ApplyDrag(*body.body, body.settings, dt);
    }
  });
}

void BulletWorld::SyncRidingTriggers() {
  for (const std::uint32_t slot : ridingTriggers_) {
    VolumeRecord& volume = volumes_.AtSlot(slot);
    const btRigidBody& rb = *bodies_.AtSlot(volume.body.index).body;
    btCollisionObject& ghost = *volume.object;
    if (rb.isActive()) {
      ghost.setWorldTransform(rb.getWorldTransform() * Local(volume));
      if (!ghost.isActive()) {
        ghost.forceActivationState(ACTIVE_TAG);
      }
    } else if (ghost.isActive()) {
      ghost.forceActivationState(ISLAND_SLEEPING);  // a sleeping body's trigger sleeps too
    }
  }
}

const std::vector<PhysicsEvent>& BulletWorld::Step(float dt) {
  events_.clear();
  events_.swap(pending_);
  if (!std::isfinite(dt) || dt < 0.0f) {
    check_.Report("step", "world", "step length is not a non-negative number; no step was run");
    return events_;
  }
  if (dt == 0.0f) {
    return events_;
  }
  const Clock::time_point start = Clock::now();
  ApplyDrag(dt);
  SyncRidingTriggers();
  triggerPairs_.clear();
  triggerSeconds_ = 0.0;
  const Clock::time_point simulateStart = Clock::now();
  // No sub-steps: the engine accumulates frame time and asks for whole steps.
  scene_.World().stepSimulation(dt, 0, dt);
  const Clock::time_point simulateEnd = Clock::now();

  for (const VolumeId id : wokenStatics_) {
    if (const VolumeRecord* volume = volumes_.Find(id); volume != nullptr && volume->live) {
      volume->object->forceActivationState(ISLAND_SLEEPING);
    }
  }
  wokenStatics_.clear();
  EmitEvents();
  posesStale_ = true;

  const Clock::time_point end = Clock::now();
  stats_.simulateSeconds = Seconds(simulateStart, simulateEnd) - triggerSeconds_;
  stats_.eventSeconds = Seconds(start, simulateStart) + triggerSeconds_ + Seconds(simulateEnd, end);
  stats_.triggerPairs = overlaps_.Current().size();
  stats_.contactPairs = contacts_.Current().size();
  return events_;
}

void BulletWorld::EmitEvents() {
  auto emit = [this](std::span<const std::uint64_t> keys, PhysicsEventKind kind) {
    for (const std::uint64_t key : keys) {
      events_.push_back(PhysicsEvent{volumes_.IdAt(PairTracker::First(key)),
                                     volumes_.IdAt(PairTracker::Second(key)), kind});
    }
  };
  overlaps_.Update(triggerPairs_);
  emit(overlaps_.Ended(), PhysicsEventKind::TriggerLeave);
  emit(overlaps_.Began(), PhysicsEventKind::TriggerEnter);
  emit(overlaps_.Current(), PhysicsEventKind::TriggerStay);

  contactPairs_.clear();
  EventCollector::GatherContactPairs(scene_, bodies_, contactPairs_);
  contacts_.Update(contactPairs_);
  emit(contacts_.Began(), PhysicsEventKind::Contact);
}

std::vector<PhysicsEvent> BulletWorld::TakePendingEvents() {
  std::vector<PhysicsEvent> taken;
  taken.swap(pending_);
  return taken;
}

// --- queries --------------------------------------------------------------------------------

void BulletWorld::RefreshForQueries() {
  if (!posesStale_) {
    return;
  }
  // Bodies moved in the last step after the library had refreshed their bounds.
  SyncRidingTriggers();
  scene_.World().updateAabbs();
  posesStale_ = false;
}

std::optional<RayHit> BulletWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerHits triggers) {
  if (!PhysicsInputCheck::IsFinite(origin) || !PhysicsInputCheck::IsFinite(direction) ||
      std::isnan(maxDistance)) {
    check_.Report("ray", "query", "origin, direction or length is not a number; nothing is hit");
    return std::nullopt;
  }
  RefreshForQueries();
  return RayQuery::Cast(scene_, volumes_, bodies_, origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace engine::bullet
