/*
 * Mirrors Rigidbody and Collider components into a PhysicsWorld and brings the results back. The
 * components carry the values last exchanged with the world (applied_, lastPose_, lastVelocity_,
 * rider_), and synchronisation compares against these, so unchanged components cost no world
 * calls. Bodies have to be synchronised before colliders, because a collider's frame is measured
 * from its rider's lastPose_. Volume ids in events and ray hits are turned back into colliders
 * through byVolume_, which keeps a disabled collider until Forget.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::string NameOf(const Component& component) {
  return component.gameObject().name + " (" + std::string(component.TypeName()) + ")";
}

// Scale is dropped here because a PhysicsPose has none; SyncCollider puts it into the shape and
// centre instead.
PhysicsPose PoseOf(const WorldPose& pose) { return PhysicsPose{pose.position, pose.rotation}; }

// Exact comparison, so lastPose_ must hold precisely what the transform reads back. Scale is left
// out, since it reaches the world through the volume settings.
bool SamePlace(const WorldPose& a, const WorldPose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

Physics::Physics(Engine& engine) : Service(engine) {
  // The sink captures this, so the service must stay at its address while world_ can still report.
  world_.SetMessageSink([this](const std::string& message) { Warn(message); });
}

void Physics::Warn(std::string message) {
  engine().diagnostics().Report(DiagnosticCategory::Physics, std::move(message));
}

// --- registration ---------------------------------------------------------------------------

void Physics::Track(Rigidbody& body) {
  GameObject& object = body.gameObject();
  // try_emplace leaves an existing entry alone, so the first Rigidbody on an object wins. The
  // ignored one gets no body id here, and Untrack returns early for a body without one.
  if (auto [it, added] = bodyOf_.try_emplace(&object, &body); !added && it->second != &body) {
    Warn("physics: " + NameOf(body) + ": the object already has a Rigidbody; this one is ignored");
    return;
  }
  // Must precede the SyncCollider calls below: the new version is what makes CachedNearestBody
  // drop remembered riders.
  ++bodiesVersion_;
  BodyDesc desc;
  desc.name = NameOf(body);
  body.lastPose_ = WorldPose::Of(body.transform());
  desc.pose = PoseOf(body.lastPose_);
  desc.settings = body.Settings();
  desc.velocity = body.velocity;
  desc.angularVelocity = body.angularVelocity;
  // The remembered values equal those in the description, so the next SyncBody finds nothing to
  // send.
  body.applied_ = desc.settings;
  body.lastVelocity_ = body.velocity;
  body.lastAngularVelocity_ = body.angularVelocity;
  body.body_ = world_.AddBody(desc);
  bodies_.push_back(&body);
  // Colliders below it move onto it at their next synchronisation; do it now for the ones
  // already live, so that queries before the next step see the body whole.
  for (Collider* collider : colliders_) {
    // A collider with another Rigidbody between it and this one resolves to the nearer one and is
    // left alone.
    if (NearestBody(*collider) == &body) {
      SyncCollider(*collider);
    }
  }
}

void Physics::Untrack(Rigidbody& body) {
  if (!body.body_.IsValid()) {
    return;
  }
  if (auto it = bodyOf_.find(&body.gameObject()); it != bodyOf_.end() && it->second == &body) {
    bodyOf_.erase(it);
    ++bodiesVersion_;
  }
  // Removing a body removes what rides it: hand every collider on it (live or not) to the
  // next body up its chain, or make it static, first.
  for (Collider* collider : byVolume_) {
    if (collider != nullptr && collider->rider_ == &body) {
      Rigidbody* next = NearestBody(*collider, &body);
      const WorldPose pose = WorldPose::Of(collider->transform());
      // The frame is relative to the next body, or the world pose when there is none. With next at
      // x = 10, unrotated and unscaled, and the collider at x = 12, the frame lies at x = 2.
      const WorldPose frame = next != nullptr ? next->lastPose_.Relative(pose) : pose;
      world_.SetVolumeBody(collider->volume_, next != nullptr ? next->body_ : BodyId{}, PoseOf(frame));
      collider->rider_ = next;
      collider->lastPose_ = frame;
    }
  }
  world_.RemoveBody(body.body_);
  body.body_ = {};
  std::erase(bodies_, &body);
}

void Physics::Track(Collider& collider) {
  // A volume is created at the first Track and kept through Untrack, so enabling the collider
  // again just switches it back on.
  if (!collider.volume_.IsValid()) {
    VolumeDesc desc;
    desc.name = NameOf(collider);
    desc.settings.shape = VolumeShape::Sphere(0.01f);  // replaced by the first synchronisation
    collider.volume_ = world_.AddVolume(desc);
    collider.applied_ = world_.GetVolumeSettings(collider.volume_);
    collider.rider_ = nullptr;
    // Matches the default pose in the VolumeDesc, so the synchronisation below sees any real
    // offset as a change.
    collider.lastPose_ = WorldPose{};
    // Slots are addressed by id index: index 5 with a size of 3 grows the table to 6, with null in
    // the gaps.
    if (byVolume_.size() <= collider.volume_.index) {
      byVolume_.resize(collider.volume_.index + 1, nullptr);
    }
    byVolume_[collider.volume_.index] = &collider;
  } else {
    world_.SetVolumeEnabled(collider.volume_, true);
    // Kept equal to the world's state, otherwise the next comparison would send the settings
    // again.
    collider.applied_.enabled = true;
  }
  colliders_.push_back(&collider);
  // Has to be set before SyncCollider, which copies live_ into the enabled flag and would switch
  // the volume off again.
  collider.live_ = true;
  SyncCollider(collider);
}

// Leaves the volume and its byVolume_ entry in place, so ColliderOf still resolves the collider
// when its TriggerLeave arrives with a later step.
void Physics::Untrack(Collider& collider) {
  if (!collider.volume_.IsValid()) {
    return;
  }
  world_.SetVolumeEnabled(collider.volume_, false);
  collider.applied_.enabled = false;
  std::erase(colliders_, &collider);
  collider.live_ = false;
}

void Physics::Forget(Collider& collider) {
  if (!collider.volume_.IsValid()) {
    return;
  }
  // The collider is about to go: the ends of its overlaps are heard while it still exists.
  for (const PhysicsEvent& e : world_.TakePendingEvents(collider.volume_)) {
    Collider* a = ColliderOf(e.volume);
    Collider* b = ColliderOf(e.other);
    if (a != nullptr && b != nullptr) {
      Deliver(e.kind, *a, *b);
      Deliver(e.kind, *b, *a);
    }
  }
  world_.RemoveVolume(collider.volume_);
  // Needs the index, so it comes before the id is reset.
  byVolume_[collider.volume_.index] = nullptr;
  collider.volume_ = {};
  collider.rider_ = nullptr;
  collider.live_ = false;
  std::erase(colliders_, &collider);
}

void Physics::Wake(Rigidbody& body) { world_.WakeBody(body.body_); }

Bounds Physics::BoundsOf(Collider& collider) {
  // Without a volume there is no shape to measure, so the result is a box of zero extent at the
  // object's position.
  if (!collider.volume_.IsValid()) {
    return Bounds{collider.transform().Position(), Vec3(0.0f)};
  }
  // Where the transforms are now, the body's included, not where the last step left them.
  if (Rigidbody* rider = NearestBody(collider); rider != nullptr && rider->body_.IsValid()) {
    // The rider goes first, as SyncCollider reads its lastPose_. Pending changes by game code
    // therefore reach the world here, ahead of the next step.
    SyncBody(*rider);
  }
  SyncCollider(collider);
  const PhysicsBounds box = world_.GetVolumeBounds(collider.volume_);
  return Bounds::FromMinMax(box.min, box.max);
}

// --- synchronisation ------------------------------------------------------------------------

Rigidbody* Physics::NearestBody(const Collider& collider, const Rigidbody* skip) const {
  // Starts at the collider's own object and climbs to the root, so a Rigidbody on the same object
  // beats one on a parent.
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
    if (auto it = bodyOf_.find(&t->gameObject()); it != bodyOf_.end() && it->second != skip) {
      return it->second;
    }
  }
  return nullptr;
}

// Remembers the transforms from the collider up to the root together with the body found. The
// answer is reused if bodiesVersion_, the transforms and the chain length all match, which covers
// added or removed bodies as well as reparenting.
Rigidbody* Physics::CachedNearestBody(Collider& collider) const {
  std::size_t depth = 0;
  bool same = collider.chainBodies_ == bodiesVersion_;
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent(), ++depth) {
    if (depth == collider.chain_.size()) {
      // A remembered depth of 0 makes the next call miss at its first transform, so a partly
      // overwritten chain is not taken for a match.
      collider.chainDepth_ = 0;  // too deep to remember
      return NearestBody(collider);
    }
    same = same && depth < collider.chainDepth_ && collider.chain_[depth] == t;
    collider.chain_[depth] = t;
  }
  // The length check catches a chain cut at the top: with 3 remembered and 2 left, both remaining
  // transforms match, yet the body may have been on the third.
  if (same && depth == collider.chainDepth_) {
    return collider.nearest_;
  }
  collider.chainDepth_ = depth;
  collider.chainBodies_ = bodiesVersion_;
  collider.nearest_ = NearestBody(collider);
  return collider.nearest_;
}

void Physics::SyncBody(Rigidbody& body) {
  const BodySettings settings = body.Settings();
  if (settings != body.applied_) {
    world_.SetBodySettings(body.body_, settings);
    body.applied_ = settings;  // as written, so a corrected value is reported once
  }
  const WorldPose pose = WorldPose::Of(body.transform());
  if (!SamePlace(pose, body.lastPose_)) {
    world_.SetBodyPose(body.body_, PoseOf(pose));  // kinematic: follows; dynamic: teleports
  }
  // Assigned even when the place is unchanged, because SamePlace ignores scale and SyncCollider
  // reads the scale from here.
  body.lastPose_ = pose;
  if (!settings.isKinematic) {
    // Differs from the last value just when game code wrote the field after WriteBack, so
    // simulated velocities are not sent back to the world.
    if (body.velocity != body.lastVelocity_) {
      world_.SetBodyVelocity(body.body_, body.velocity);
    }
    if (body.angularVelocity != body.lastAngularVelocity_) {
      world_.SetBodyAngularVelocity(body.body_, body.angularVelocity);
    }
  }
}

void Physics::SyncCollider(Collider& collider) {
  Rigidbody* rider = CachedNearestBody(collider);
  WorldPose frame;
  if (rider != nullptr && &rider->gameObject() == &collider.gameObject()) {
    frame.scale = rider->lastPose_.scale;  // the body's own frame
  } else {
    frame = WorldPose::Of(collider.transform());
    if (rider != nullptr) {
      // lastPose_ is where SyncBody last put the body, so the offset and the body's pose in the
      // world belong together.
      frame = rider->lastPose_.Relative(frame);
    }
  }

  // wanted_ persists between calls, so each of its fields must be set again below or it would keep
  // its old value.
  VolumeSettings& wanted = collider.wanted_;
  collider.FillShape(wanted.shape, frame.scale);
  // The world knows no scale: a centre at x = 2 under a scale of 3 becomes x = 6.
  wanted.center = collider.center * frame.scale;
  wanted.isTrigger = collider.isTrigger;
  wanted.layer = collider.layer;
  wanted.enabled = collider.live_;
  if (wanted != collider.applied_) {
    world_.SetVolumeSettings(collider.volume_, wanted);
    collider.applied_ = wanted;
  }

  // SetVolumeBody carries the new frame too, so the separate pose update is needed only while the
  // rider stays the same.
  if (rider != collider.rider_) {
    world_.SetVolumeBody(collider.volume_, rider != nullptr ? rider->body_ : BodyId{}, PoseOf(frame));
    collider.rider_ = rider;
  } else if (!SamePlace(frame, collider.lastPose_)) {
    world_.SetVolumePose(collider.volume_, PoseOf(frame));
  }
  collider.lastPose_ = frame;
}

void Physics::WriteBack(Rigidbody& body) {
  if (!body.isKinematic && !world_.IsBodySleeping(body.body_)) {
    const PhysicsPose pose = world_.GetBodyPose(body.body_);
    Transform& transform = body.transform();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    // What the transform reads back, so that only a change by game code counts as a teleport.
    if (transform.Parent() == nullptr) {
      body.lastPose_.position = transform.localPosition;
      body.lastPose_.rotation = transform.localRotation;
    } else {
      // Under a parent the world pose is stored as a local one and recomputed on reading, which
      // can round differently; keeping the raw physics pose could look like a teleport in
      // SyncBody.
      body.lastPose_ = WorldPose::Of(transform);
    }
  }
  // Runs for sleeping and kinematic bodies too, so their velocity fields are replaced by the
  // world's values after each step.
  body.velocity = body.lastVelocity_ = world_.GetBodyVelocity(body.body_);
  body.angularVelocity = body.lastAngularVelocity_ = world_.GetBodyAngularVelocity(body.body_);
}

void Physics::Step(float stepLength) {
  for (Rigidbody* body : bodies_) {
    SyncBody(*body);
  }
  for (Collider* collider : colliders_) {
    SyncCollider(*collider);
  }
  const std::vector<PhysicsEvent>& events = world_.Step(stepLength);
  // Handlers can reach world_ again through Track, Untrack or Forget while Dispatch iterates, so
  // the loop walks a copy instead of the world's own list.
  delivering_.assign(events.begin(), events.end());
  // All bodies are written back before any event goes out, so handlers see a consistent set of
  // transforms.
  for (Rigidbody* body : bodies_) {
    WriteBack(*body);
  }
  Dispatch(delivering_);
}

// --- events ---------------------------------------------------------------------------------

Collider* Physics::ColliderOf(VolumeId volume) const {
  if (volume.index >= byVolume_.size()) {
    return nullptr;
  }
  Collider* collider = byVolume_[volume.index];
  // Comparing the whole id rejects stale ones: if slot 4 now holds generation 2, an event naming
  // generation 1 gives null.
  return collider != nullptr && collider->volume_ == volume ? collider : nullptr;
}

void Physics::Dispatch(const std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& e : events) {
    // Looked up per event, not in advance, because an earlier handler may have led to Forget; the
    // lookup then yields null.
    Collider* a = ColliderOf(e.volume);
    Collider* b = ColliderOf(e.other);
    if (a == nullptr || b == nullptr) {
      continue;
    }
    // A handler earlier in this step may have switched one of them off: then only its leave,
    // which comes with the next step, is still to be heard.
    auto stillOn = [&] { return e.kind == PhysicsEventKind::TriggerLeave || (a->live_ && b->live_); };
    if (stillOn()) {
      Deliver(e.kind, *a, *b);
    }
    // Asked again because the first delivery may have disabled either collider.
    if (stillOn()) {
      Deliver(e.kind, *b, *a);
    }
  }
}

// Notifies the components on self's object, then those on its rider's object if that is a
// different one. A collider on a child of a body is thus heard by both objects, while one on the
// body's own object is heard once.
void Physics::Deliver(PhysicsEventKind kind, Collider& self, Collider& other) {
  auto deliverTo = [kind, &other](GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
      return;
    }
    // By index: a handler may add components to the object.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component& component = *components[i];
      switch (kind) {
        case PhysicsEventKind::TriggerEnter: component.OnTriggerEnter(other); break;
        case PhysicsEventKind::TriggerStay: component.OnTriggerStay(other); break;
        case PhysicsEventKind::TriggerLeave: component.OnTriggerExit(other); break;
        case PhysicsEventKind::Contact: component.OnContact(other); break;
      }
    }
  };
  GameObject& own = self.gameObject();
  deliverTo(own);
  if (self.rider_ != nullptr && &self.rider_->gameObject() != &own) {
    deliverTo(self.rider_->gameObject());
  }
}

// --- queries --------------------------------------------------------------------------------

std::optional<Physics::RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                    std::uint32_t layerMask, TriggerHits triggers) {
  const auto hit = world_.Raycast(origin, direction, maxDistance, layerMask, triggers);
  if (!hit) {
    return std::nullopt;
  }
  Collider* collider = ColliderOf(hit->volume);
  if (collider == nullptr) {
    return std::nullopt;
  }
  // The rigidbody is the rider recorded at the collider's last synchronisation, and null for a
  // static collider.
  return RaycastHit{collider, collider->rider_, hit->point, hit->normal, hit->distance};
}

}  // namespace engine
