/*
 * Ties an object's transform and public fields to one agent in the shared NavCrowd. PushToCrowd
 * sends what changed since the last push; PullFromCrowd writes the crowd's pose to the transform
 * and remembers it in syncedPosition_ and syncedRotation_, which lets the next push tell an
 * outside move from the agent's own. SetDestination and Warp push first so that they act on
 * current fields. The id outlives disabling and is given up only on destruction; while it is null,
 * calls do nothing or return defaults.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/Engine.h"
#include "engine/nav/NavigationService.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Closer than this, a transform still holds the pose the agent wrote.
constexpr float kMovedDistance = 1e-4f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows a turn of about half a degree.
constexpr float kTurnedDot = 0.99999f;

// A new setting has to be added here as well as in WantedSettings, or a change to it alone would
// not reach the crowd.
bool SameSettings(const NavAgentSettings& a, const NavAgentSettings& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
         a.angularSpeed == b.angularSpeed && a.stoppingDistance == b.stoppingDistance &&
         a.avoidancePriority == b.avoidancePriority && a.areaMask == b.areaMask;
}

}  // namespace

NavCrowd& NavMeshAgent::Crowd() const { return engine().GetService<NavigationService>().Crowd(); }

NavAgentSettings NavMeshAgent::WantedSettings() const {
  NavAgentSettings s;
  s.radius = radius;
  s.height = height;
  s.speed = speed;
  s.acceleration = acceleration;
  s.angularSpeed = angularSpeed;
  s.stoppingDistance = stoppingDistance;
  s.avoidancePriority = avoidancePriority;
  s.areaMask = areaMask;
  return s;
}

// The crowd works with the point on the ground: with a baseOffset of 1, a transform at height 3
// has its foot at 2. PullFromCrowd adds the offset back.
Vec3 NavMeshAgent::Foot() const { return transform().Position() - Vec3(0.0f, baseOffset, 0.0f); }

void NavMeshAgent::PushToCrowd() {
  if (id_.IsNull()) return;
  NavCrowd& crowd = Crowd();
  const NavAgentSettings wanted = WantedSettings();
  if (!SameSettings(wanted, applied_)) {
    // A failed check only warns; the settings are still handed to the crowd.
    if (std::string problem = wanted.Check(); !problem.empty()) {
      engine().GetService<NavigationService>().Warn("NavMeshAgent on '" + gameObject().name + "': " + problem);
    }
    if (!crowd.SetSettings(id_, wanted)) {
      engine().GetService<NavigationService>().Warn(
          "NavMeshAgent on '" + gameObject().name + "': area mask " + std::to_string(areaMask) +
          " cannot be used, too many different area masks are in use at once");
    }
    // Recorded even after a refusal, so the warnings are not repeated on each push; a push tries
    // again once a field changes.
    applied_ = wanted;
  }
  if (isStopped != appliedStopped_) {
    crowd.SetStopped(id_, isStopped);
    appliedStopped_ = isStopped;
  }
  // Something else moved or turned the object since the agent last placed it.
  if (updatePosition && glm::distance(transform().Position(), syncedPosition_) > kMovedDistance) {
    const Vec3 foot = Foot();
    if (!crowd.Warp(id_, foot)) {
      crowd.Disable(id_);  // off the mesh: the agent waits where the object was put
      crowd.Enable(id_, foot);
    }
    // Recorded whether or not the warp worked, so an object left off the mesh is not placed again
    // until it moves.
    syncedPosition_ = transform().Position();
  }
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  if (updateRotation && std::abs(glm::dot(transform().Rotation(), syncedRotation_)) < kTurnedDot) {
    crowd.SetRotation(id_, transform().Rotation());
    syncedRotation_ = transform().Rotation();
  }
}

void NavMeshAgent::PullFromCrowd() {
  if (id_.IsNull()) return;
  NavCrowd& crowd = Crowd();
  // An agent off the mesh has no pose worth copying, so the object stays where it was put.
  if (!crowd.IsOnNavMesh(id_)) return;
  if (updatePosition) {
    transform().SetPosition(crowd.Position(id_) + Vec3(0.0f, baseOffset, 0.0f));
    // Read back from the transform, so a value altered slightly by setting it is not taken for an
    // outside move.
    syncedPosition_ = transform().Position();
  }
  if (updateRotation) {
    transform().SetRotation(crowd.Rotation(id_));
    syncedRotation_ = transform().Rotation();
  }
}

bool NavMeshAgent::SetDestination(const Vec3& destination) {
  if (id_.IsNull() || !IsActiveAndEnabled()) return false;
  PushToCrowd();  // fields changed this frame (an area mask, say) apply to this request
  return Crowd().SetDestination(id_, destination);
}

void NavMeshAgent::ResetPath() {
  if (!id_.IsNull()) Crowd().ResetPath(id_);
}

// Takes the foot position, not the transform's. Pulling at once makes the transform show the new
// place before the call returns.
bool NavMeshAgent::Warp(const Vec3& position) {
  if (id_.IsNull() || !IsActiveAndEnabled()) return false;
  PushToCrowd();
  NavCrowd& crowd = Crowd();
  if (!crowd.Warp(id_, position)) return false;
  PullFromCrowd();
  return true;
}

Vec3 NavMeshAgent::Destination() const { return id_.IsNull() ? Vec3(0.0f) : Crowd().Destination(id_); }
Vec3 NavMeshAgent::Velocity() const { return id_.IsNull() ? Vec3(0.0f) : Crowd().Velocity(id_); }
float NavMeshAgent::RemainingDistance() const { return id_.IsNull() ? 0.0f : Crowd().RemainingDistance(id_); }
NavPathStatus NavMeshAgent::PathStatus() const {
  return id_.IsNull() ? NavPathStatus::Invalid : Crowd().PathStatus(id_);
}
bool NavMeshAgent::PathPending() const { return !id_.IsNull() && Crowd().PathPending(id_); }
bool NavMeshAgent::HasPath() const { return !id_.IsNull() && Crowd().HasPath(id_); }
bool NavMeshAgent::IsOnNavMesh() const { return !id_.IsNull() && Crowd().IsOnNavMesh(id_); }
// Without an agent this falls back to the object's own foot point instead of the origin.
Vec3 NavMeshAgent::NextPosition() const { return id_.IsNull() ? Foot() : Crowd().Position(id_); }

void NavMeshAgent::OnEnable() {
  auto& service = engine().GetService<NavigationService>();
  NavCrowd& crowd = service.Crowd();
  // Filled in before the agent is added or enabled, so the next push sends only later changes.
  applied_ = WantedSettings();
  appliedStopped_ = isStopped;
  // A known id is enabled again; one the crowd no longer contains is replaced by a new agent.
  if (id_.IsNull() || !crowd.Contains(id_)) {
    id_ = crowd.AddAgent(Foot(), applied_);
  } else {
    crowd.SetSettings(id_, applied_);
    crowd.Enable(id_, Foot());
  }
  crowd.SetStopped(id_, isStopped);
  crowd.SetRotation(id_, transform().Rotation());
  syncedPosition_ = transform().Position();
  syncedRotation_ = transform().Rotation();
  service.Track(*this);
}

void NavMeshAgent::OnDisable() {
  if (id_.IsNull()) return;
  auto& service = engine().GetService<NavigationService>();
  service.Untrack(*this);
  service.Crowd().Disable(id_);
}

void NavMeshAgent::OnDestroy() {
  if (id_.IsNull()) return;
  engine().GetService<NavigationService>().Crowd().RemoveAgent(id_);
  // Cleared so that later calls take the null path instead of naming a removed agent.
  id_ = NavAgentId{};
}

}  // namespace engine
