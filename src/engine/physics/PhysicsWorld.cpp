/*
 * Forwards the PhysicsWorld interface to a Bullet-based implementation held through impl_, so that
 * code using the class needs no Bullet headers. The methods add no checks or state of their own;
 * ids, settings and poses pass straight through. The one translation is for velocities, where two
 * pairs of methods share one implementation call and differ by a flag.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

// Inherits everything from BulletWorld, so it needs no adapter code; the separate name lets other
// code refer to the implementation without knowing the Bullet type.
class PhysicsWorld::Impl : public bullet::BulletWorld {};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here and not inline, because destroying impl_ needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;
// Moving hands over impl_ and leaves the source with a null pointer. Such a world may be destroyed
// or assigned to, but any forwarding call on it would dereference null.
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

void PhysicsWorld::SetMessageSink(PhysicsMessageSink sink) { impl_->SetMessageSink(std::move(sink)); }
void PhysicsWorld::SetGravity(glm::vec3 gravity) { impl_->SetGravity(gravity); }
glm::vec3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }
void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  impl_->SetLayersCollide(layerA, layerB, collide);
}
bool PhysicsWorld::LayersCollide(int layerA, int layerB) const { return impl_->LayersCollide(layerA, layerB); }

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) { return impl_->AddBody(desc); }
void PhysicsWorld::RemoveBody(BodyId body) { impl_->RemoveBody(body); }
bool PhysicsWorld::Contains(BodyId body) const { return impl_->Contains(body); }
void PhysicsWorld::SetBodySettings(BodyId body, const BodySettings& settings) {
  impl_->SetBodySettings(body, settings);
}
BodySettings PhysicsWorld::GetBodySettings(BodyId body) const { return impl_->GetBodySettings(body); }
void PhysicsWorld::SetBodyPose(BodyId body, const PhysicsPose& pose) { impl_->SetBodyPose(body, pose); }
PhysicsPose PhysicsWorld::GetBodyPose(BodyId body) const { return impl_->GetBodyPose(body); }
// The last argument selects the kind of velocity: false is linear, true is angular. Getter and
// setter must pass the same flag, or they would refer to different quantities.
void PhysicsWorld::SetBodyVelocity(BodyId body, glm::vec3 velocity) { impl_->SetBodyVelocity(body, velocity, false); }
glm::vec3 PhysicsWorld::GetBodyVelocity(BodyId body) const { return impl_->GetBodyVelocity(body, false); }
void PhysicsWorld::SetBodyAngularVelocity(BodyId body, glm::vec3 velocity) {
  impl_->SetBodyVelocity(body, velocity, true);
}
glm::vec3 PhysicsWorld::GetBodyAngularVelocity(BodyId body) const { return impl_->GetBodyVelocity(body, true); }
void PhysicsWorld::AddVelocityChange(BodyId body, glm::vec3 change) { impl_->AddVelocityChange(body, change); }
bool PhysicsWorld::IsBodySleeping(BodyId body) const { return impl_->IsBodySleeping(body); }
void PhysicsWorld::WakeBody(BodyId body) { impl_->WakeBody(body); }

VolumeId PhysicsWorld::AddVolume(const VolumeDesc& desc) { return impl_->AddVolume(desc); }
void PhysicsWorld::RemoveVolume(VolumeId volume) { impl_->RemoveVolume(volume); }
// Overloaded with the body version by id type; the tags make BodyId and VolumeId distinct, so one
// cannot be passed for the other.
bool PhysicsWorld::Contains(VolumeId volume) const { return impl_->Contains(volume); }
void PhysicsWorld::SetVolumeSettings(VolumeId volume, const VolumeSettings& settings) {
  impl_->SetVolumeSettings(volume, settings);
}
VolumeSettings PhysicsWorld::GetVolumeSettings(VolumeId volume) const { return impl_->GetVolumeSettings(volume); }
void PhysicsWorld::SetVolumeEnabled(VolumeId volume, bool enabled) { impl_->SetVolumeEnabled(volume, enabled); }
// The meaning of pose depends on body: a default BodyId makes the volume static and the pose a
// world pose, otherwise the pose is relative to that body.
void PhysicsWorld::SetVolumeBody(VolumeId volume, BodyId body, const PhysicsPose& pose) {
  impl_->SetVolumeBody(volume, body, pose);
}
BodyId PhysicsWorld::GetVolumeBody(VolumeId volume) const { return impl_->GetVolumeBody(volume); }
void PhysicsWorld::SetVolumePose(VolumeId volume, const PhysicsPose& pose) { impl_->SetVolumePose(volume, pose); }
PhysicsPose PhysicsWorld::GetVolumePose(VolumeId volume) const { return impl_->GetVolumePose(volume); }
PhysicsPose PhysicsWorld::GetVolumeWorldPose(VolumeId volume) const { return impl_->GetVolumeWorldPose(volume); }
PhysicsBounds PhysicsWorld::GetVolumeBounds(VolumeId volume) const { return impl_->GetVolumeBounds(volume); }

// Returns a reference to a list kept by the implementation, so a caller that touches the world
// while reading it should copy it first, as Physics::Step does.
const std::vector<PhysicsEvent>& PhysicsWorld::Step(float dt) { return impl_->Step(dt); }
std::vector<PhysicsEvent> PhysicsWorld::TakePendingEvents() { return impl_->TakePendingEvents(); }
// Takes the waiting events of one volume. Physics::Forget calls it before RemoveVolume, while both
// ids still resolve to colliders.
std::vector<PhysicsEvent> PhysicsWorld::TakePendingEvents(VolumeId volume) {
  return impl_->TakePendingEvents(volume);
}
const PhysicsStepStats& PhysicsWorld::LastStepStats() const { return impl_->LastStepStats(); }

// The const covers the pointer and not what it points to: a unique_ptr lets a const method call
// non-const members of Impl.
std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerHits triggers) const {
  // Casting may first refresh bounds that the last step left behind; nothing visible changes.
  return impl_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }
std::size_t PhysicsWorld::VolumeCount() const { return impl_->VolumeCount(); }

}  // namespace engine
