/*
 * Runs the physics on Bullet: callers edit bodies and volumes by id, run steps and cast rays. An
 * edit to an existing object does nothing when its id is stale; otherwise its numbers go through
 * check_ and mirror_ then updates records and library objects. Edits that end trigger pairs queue
 * leave events in pending_, and the next Step hands those out ahead of the events it finds itself.
 * Step gathers trigger pairs in a callback during the library step and contact pairs after it, and
 * compares both with the pairs tracked so far.
 */
#include "engine/physics/bullet/BulletWorld.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/EventCollector.h"
#include "engine/physics/bullet/RayQuery.h"

namespace engine::bullet {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

BulletWorld::BulletWorld()
    : sink_([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }) {
  // The list is replaced on each detection, while the time adds up until Step resets it: Step has
  // to take all of it off the library's own time.
  mirror_.Scene().SetAfterDetection([this] {
    const Clock::time_point start = Clock::now();
    triggerPairs_.clear();
    EventCollector::GatherTriggerPairs(mirror_.AllVolumes(), mirror_.AllBodies(), mirror_.LiveTriggers(),
                                       triggerPairs_);
    triggerSeconds_ += Seconds(start, Clock::now());
  });
}

void BulletWorld::SetGravity(glm::vec3 gravity) {
  if (const auto checked = check_.Vector(gravity, "gravity", "world")) {
    mirror_.SetGravity(*checked);
  }
}

void BulletWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  // A layer is one bit of a 32-bit filter, so a number outside 0..31 has no bit and is turned away
  // before it reaches the mirror.
  if (!CollisionLayers::IsLayer(layerA) || !CollisionLayers::IsLayer(layerB)) {
    check_.Report("layer pair", std::to_string(layerA) + "/" + std::to_string(layerB),
                  "layers must be in 0..31; nothing changed");
    return;
  }
  mirror_.SetLayersCollide(layerA, layerB, collide);
}

// --- bodies ---------------------------------------------------------------------------------

BodyId BulletWorld::AddBody(const BodyDesc& desc) {
  BodyRecord record;
  record.name = desc.name;
  record.settings = check_.Body(desc.settings, desc.name);
  // An unusable pose does not stop the body from being made: the default pose is used instead and
  // the caller still gets an id.
  const PhysicsPose pose = check_.Pose(desc.pose, "body", desc.name).value_or(PhysicsPose{});
  const BodyId id = mirror_.InsertBody(std::move(record), pose);
  // Velocities need the library body that InsertBody creates, so they go in last. SetBodyVelocity
  // checks them and ignores them for a kinematic body.
  SetBodyVelocity(id, desc.velocity, false);
  SetBodyVelocity(id, desc.angularVelocity, true);
  return id;
}

void BulletWorld::RemoveBody(BodyId id) {
  BodyRecord* body = FindBody(id);
  if (body == nullptr) {
    return;
  }
  // Pairs have to end before the erase: leave events turn slots into ids through the volume table,
  // and EraseBody erases the riding volumes too.
  for (const std::uint32_t slot : body->volumes) {
    EndPairs(slot);
  }
  mirror_.EraseBody(id);
}

void BulletWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
  if (BodyRecord* body = FindBody(id)) {
    body->settings = check_.Body(settings, body->name);
    mirror_.ApplySettings(id.index);
  }
}

BodySettings BulletWorld::GetBodySettings(BodyId id) const {
  const BodyRecord* body = FindBody(id);
  return body != nullptr ? body->settings : BodySettings{};
}

void BulletWorld::SetBodyPose(BodyId id, const PhysicsPose& pose) {
  const BodyRecord* body = FindBody(id);
  if (body == nullptr) {
    return;
  }
  if (const auto checked = check_.Pose(pose, "body", body->name)) {
    mirror_.PlaceBody(id.index, *checked);
  }
}

PhysicsPose BulletWorld::GetBodyPose(BodyId id) const {
  const BodyRecord* body = FindBody(id);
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
  // The factors scale each axis, so a locked axis takes no speed: with a linear factor of (1, 0,
  // 1), a velocity of (2, 3, 4) is stored as (2, 0, 4).
  if (angular) {
    rb.setAngularVelocity(ToBt(*checked) * rb.getAngularFactor());
  } else {
    rb.setLinearVelocity(ToBt(*checked) * rb.getLinearFactor());
  }
  // Setting zero leaves a sleeping body asleep, while real speed has to wake it, or the body would
  // not move.
  if (*checked != glm::vec3(0.0f)) {
    rb.activate(true);
  }
}

glm::vec3 BulletWorld::GetBodyVelocity(BodyId id, bool angular) const {
  const BodyRecord* body = FindBody(id);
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
  if (const auto checked = check_.Vector(change, "velocity change", body->name)) {
    btRigidBody& rb = *body->body;
    // Adds straight to the speed, so mass plays no part, and only the change is scaled by the axis
    // factors.
    rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(*checked) * rb.getLinearFactor());
    rb.activate(true);
  }
}

bool BulletWorld::IsBodySleeping(BodyId id) const {
  const BodyRecord* body = FindBody(id);
  return body != nullptr && body->body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::WakeBody(BodyId id) {
  if (BodyRecord* body = FindBody(id)) {
    body->body->activate(true);
  }
}

// --- volumes --------------------------------------------------------------------------------

VolumeId BulletWorld::AddVolume(const VolumeDesc& desc) {
  VolumeRecord record;
  record.name = desc.name;
  record.settings = check_.Volume(desc.settings, desc.name);
  record.pose = check_.Pose(desc.pose, "volume", desc.name).value_or(PhysicsPose{});
  // An invalid id is the normal way to ask for a static volume and passes without a message. When
  // a valid id has lost its body, the record keeps its default body, so the pose is then read as a
  // world pose.
  if (desc.body.IsValid() && FindBody(desc.body) == nullptr) {
    check_.Report("volume", desc.name, "its body no longer exists; the volume is static");
  } else {
    record.body = desc.body;
  }
  return mirror_.InsertVolume(std::move(record));
}

void BulletWorld::RemoveVolume(VolumeId id) {
  if (FindVolume(id) != nullptr) {
    EndPairs(id.index);
    mirror_.EraseVolume(id.index);
  }
}

// Makes both trackers forget the pairs of a slot. Ended overlaps become leave events, while
// contacts go silently because they have no end event. It has to run while the volume still
// exists, since IdAt turns its slot into the id that listeners know.
void BulletWorld::EndPairs(std::uint32_t slot) {
  const auto& volumes = mirror_.AllVolumes();
  forgotten_.clear();
  overlaps_.Forget(slot, forgotten_);
  for (const std::uint64_t key : forgotten_) {
    pending_.push_back(PhysicsEvent{volumes.IdAt(PairTracker::First(key)), volumes.IdAt(PairTracker::Second(key)),
                                    PhysicsEventKind::TriggerLeave});
  }
  forgotten_.clear();
  contacts_.Forget(slot, forgotten_);
}

void BulletWorld::SetVolumeSettings(VolumeId id, const VolumeSettings& settings) {
  const VolumeRecord* volume = FindVolume(id);
  if (volume == nullptr) {
    return;
  }
  const VolumeSettings checked = check_.Volume(settings, volume->name);
  // Pairs end at once only when the trigger flag flips or the volume is switched off. A new shape
  // or layer keeps its pairs, and the next step's comparison settles which of them still hold.
  if (checked.isTrigger != volume->settings.isTrigger || (volume->settings.enabled && !checked.enabled)) {
    EndPairs(id.index);
  }
  mirror_.Reshape(id.index, checked);
}

VolumeSettings BulletWorld::GetVolumeSettings(VolumeId id) const {
  const VolumeRecord* volume = FindVolume(id);
  return volume != nullptr ? volume->settings : VolumeSettings{};
}

void BulletWorld::SetVolumeEnabled(VolumeId id, bool enabled) {
  VolumeRecord* volume = FindVolume(id);
  if (volume == nullptr || volume->settings.enabled == enabled) {
    return;
  }
  // The flag goes first because GoLive refuses a volume that is not enabled.
  volume->settings.enabled = enabled;
  if (enabled) {
    mirror_.GoLive(id.index);
  } else {
    EndPairs(id.index);
    mirror_.GoDark(id.index, true);
  }
}

void BulletWorld::SetVolumeBody(VolumeId id, BodyId body, const PhysicsPose& pose) {
  const VolumeRecord* volume = FindVolume(id);
  if (volume == nullptr) {
    return;
  }
  const auto checked = check_.Pose(pose, "volume", volume->name);
  if (!checked) {
    return;
  }
  // Unlike in AddVolume, a missing body leaves the volume where it was instead of making it
  // static.
  if (body.IsValid() && FindBody(body) == nullptr) {
    check_.Report("volume", volume->name, "cannot ride a body that no longer exists; nothing changed");
    return;
  }
  mirror_.MoveToBody(id.index, body, *checked);
}

BodyId BulletWorld::GetVolumeBody(VolumeId id) const {
  const VolumeRecord* volume = FindVolume(id);
  return volume != nullptr ? volume->body : BodyId{};
}

void BulletWorld::SetVolumePose(VolumeId id, const PhysicsPose& pose) {
  const VolumeRecord* volume = FindVolume(id);
  if (volume == nullptr) {
    return;
  }
  if (const auto checked = check_.Pose(pose, "volume", volume->name)) {
    mirror_.PlaceVolume(id.index, *checked);
  }
}

PhysicsPose BulletWorld::GetVolumePose(VolumeId id) const {
  const VolumeRecord* volume = FindVolume(id);
  return volume != nullptr ? volume->pose : PhysicsPose{};
}

PhysicsPose BulletWorld::GetVolumeWorldPose(VolumeId id) const {
  const VolumeRecord* volume = FindVolume(id);
  return volume != nullptr ? ToPose(mirror_.FrameWorld(*volume)) : PhysicsPose{};
}

PhysicsBounds BulletWorld::GetVolumeBounds(VolumeId id) const {
  const VolumeRecord* volume = FindVolume(id);
  if (volume == nullptr) {
    return {};
  }
  btVector3 low;
  btVector3 high;
  // The shape sits at shapeOffset inside the frame. It is kept while a volume is disabled, so
  // bounds can be asked for then too.
  volume->shape->getAabb(mirror_.FrameWorld(*volume) * volume->shapeOffset, low, high);
  return PhysicsBounds{ToGlm(low), ToGlm(high)};
}

// --- stepping -------------------------------------------------------------------------------

const std::vector<PhysicsEvent>& BulletWorld::Step(float dt) {
  // Emptying the old list before the swap leaves pending_ empty, so queued events are delivered
  // once, even when dt is zero or rejected below.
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
  // Drag and the places of riding triggers have to be settled before the library runs.
  mirror_.BeforeStep(dt);
  triggerPairs_.clear();
  triggerSeconds_ = 0.0;
  const Clock::time_point simulateStart = Clock::now();
  // No sub-steps: the engine accumulates frame time and asks for whole steps.
  mirror_.Scene().World().stepSimulation(dt, 0, dt);
  const Clock::time_point simulateEnd = Clock::now();
  mirror_.AfterStep();
  EmitEvents();
  posesStale_ = true;

  const Clock::time_point end = Clock::now();
  // The trigger callback ran inside the simulate span, so its time is moved to the events. With 5
  // ms in the library, 1 ms of it in the callback, and 0.5 ms each before and after, this gives 4
  // ms and 2 ms.
  stats_.simulateSeconds = Seconds(simulateStart, simulateEnd) - triggerSeconds_;
  stats_.eventSeconds = Seconds(start, simulateStart) + triggerSeconds_ + Seconds(simulateEnd, end);
  stats_.triggerPairs = overlaps_.Current().size();
  stats_.contactPairs = contacts_.Current().size();
  return events_;
}

void BulletWorld::EmitEvents() {
  const auto& volumes = mirror_.AllVolumes();
  auto emit = [&](std::span<const std::uint64_t> keys, PhysicsEventKind kind) {
    for (const std::uint64_t key : keys) {
      events_.push_back(
          PhysicsEvent{volumes.IdAt(PairTracker::First(key)), volumes.IdAt(PairTracker::Second(key)), kind});
    }
  };
  // Update compares the fresh list with the tracked pairs. Leaves go out before enters, so a
  // listener sees old overlaps close before new ones open.
  overlaps_.Update(triggerPairs_);
  emit(overlaps_.Ended(), PhysicsEventKind::TriggerLeave);
  emit(overlaps_.Began(), PhysicsEventKind::TriggerEnter);
  emit(overlaps_.Current(), PhysicsEventKind::TriggerStay);

  contactPairs_.clear();
  EventCollector::GatherContactPairs(mirror_.Scene(), mirror_.AllBodies(), contactPairs_);
  contacts_.Update(contactPairs_);
  // Only new contacts are reported, so a pair at rest does not repeat its event on each step.
  emit(contacts_.Began(), PhysicsEventKind::Contact);
}

// Events taken here are gone from pending_, so the next Step does not deliver them a second time.
std::vector<PhysicsEvent> BulletWorld::TakePendingEvents() {
  std::vector<PhysicsEvent> taken;
  taken.swap(pending_);
  return taken;
}

std::vector<PhysicsEvent> BulletWorld::TakePendingEvents(VolumeId volume) {
  std::vector<PhysicsEvent> taken;
  // The predicate also collects, which works because erase_if applies it exactly once to each
  // event.
  std::erase_if(pending_, [&](const PhysicsEvent& e) {
    const bool involved = e.volume == volume || e.other == volume;
    if (involved) {
      taken.push_back(e);
    }
    return involved;
  });
  return taken;
}

// --- queries --------------------------------------------------------------------------------

std::optional<RayHit> BulletWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerHits triggers) {
  // Only NaN is refused for the length: an infinite ray is allowed, since Cast cuts it to
  // kLongestRay.
  if (!PhysicsInputCheck::IsFinite(origin) || !PhysicsInputCheck::IsFinite(direction) ||
      std::isnan(maxDistance)) {
    check_.Report("ray", "query", "origin, direction or length is not a number; nothing is hit");
    return std::nullopt;
  }
  // Ghosts are moved before the boxes are rebuilt from their transforms. One refresh serves the
  // rays until the next step, as edits in between update the boxes of what they move.
  if (posesStale_) {
    // Bodies moved in the last step after the library had refreshed their bounds.
    mirror_.SyncRidingTriggers();
    mirror_.Scene().World().updateAabbs();
    posesStale_ = false;
  }
  return RayQuery::Cast(mirror_.Scene(), mirror_.AllVolumes(), mirror_.AllBodies(), origin, direction,
                        maxDistance, layerMask, triggers);
}

}  // namespace engine::bullet
