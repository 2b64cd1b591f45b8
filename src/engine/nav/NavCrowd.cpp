/*
 * Puts an id-based interface in front of the crowd simulation, which owns the agents and Detour's
 * objects. Calls look the id up first and fall back to a default or do nothing when it is unknown.
 * Requests that touch Detour call EnsureBound before acting, because a rebuilt mesh replaces the
 * crowd and gives agents new crowd indices. Queries skip that step and read the stored agent
 * record. Settings are clamped on the way in, so the simulation works with finite, in-range
 * numbers.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavCrowdSimulation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Squared metres: a destination this close to the current one is the same request.
constexpr float kSameDestination = 1e-8f;

// Also what Settings returns by reference for an unknown id, so it has to outlive every call.
const NavAgentSettings kDefaultSettings{};

// Clamping alone would let NaN through. Infinity takes the fallback too, not the upper limit: a
// speed of 5000 becomes 1000, an infinite one 3.5.
float Sanitize(float value, float lo, float hi, float fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

NavAgentSettings Clamped(const NavAgentSettings& in) {
  NavAgentSettings out = in;
  out.radius = Sanitize(in.radius, 0.01f, 100.0f, kDefaultSettings.radius);
  out.height = Sanitize(in.height, 0.01f, 100.0f, kDefaultSettings.height);
  out.speed = Sanitize(in.speed, 0.0f, 1000.0f, kDefaultSettings.speed);
  out.acceleration = Sanitize(in.acceleration, 0.0f, 10000.0f, kDefaultSettings.acceleration);
  out.angularSpeed = Sanitize(in.angularSpeed, 0.0f, 100000.0f, kDefaultSettings.angularSpeed);
  out.stoppingDistance = Sanitize(in.stoppingDistance, 0.0f, 10000.0f, kDefaultSettings.stoppingDistance);
  out.avoidancePriority = std::clamp(in.avoidancePriority, 0, 99);
  return out;
}

// A failed route does not count, so asking again for the same destination after a failure starts a
// new search.
bool IsRouting(const NavCrowdAgent& a) {
  return a.route == NavCrowdAgent::Route::Pending || a.route == NavCrowdAgent::Route::Following;
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings)
    : impl_(std::make_unique<NavCrowdSimulation>(mesh, settings)) {}

// Defined here because unique_ptr needs the complete simulation type to delete it.
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentSettings& settings) {
  impl_->EnsureBound();
  const NavAgentId id = impl_->Add();
  // Looked up only after Add, which may grow the agent storage.
  NavCrowdAgent& a = *impl_->Find(id);
  a.settings = Clamped(settings);
  // Without a free filter the agent could not keep to its areas, so it waits off the mesh.
  a.filter = impl_->Filters().Acquire(a.settings.areaMask);
  // Detour's filter must carry the mask before Place adds the agent under that slot. Slot -1 is
  // ignored.
  impl_->ConfigureFilter(a.filter);
  impl_->Place(a, position);
  return id;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  impl_->EnsureBound();
  impl_->Remove(id);
}

bool NavCrowd::Contains(NavAgentId id) const { return impl_->Find(id) != nullptr; }

int NavCrowd::AgentCount() const { return impl_->AgentCount(); }

// With maxStep 0.1, a dt of 0.25 runs as three steps of about 0.083. A dt that is zero, negative
// or not finite does nothing.
void NavCrowd::Update(float dt) { impl_->Advance(dt); }

void NavCrowd::Sync() { impl_->EnsureBound(); }

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& destination) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr || !nav_detail::IsFinite(destination)) return false;
  impl_->EnsureBound();
  // Tested after EnsureBound, since rebinding can put the agent on the mesh or take it off.
  if (!a->enabled || a->crowdIndex < 0) return false;
  const glm::vec3 moved = destination - a->destination;
  if (IsRouting(*a) && glm::dot(moved, moved) < kSameDestination) return true;
  // Stored first because RequestRoute reads the destination from the agent.
  a->destination = destination;
  return impl_->RequestRoute(*a);
}

void NavCrowd::ResetPath(NavAgentId id) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr) return;
  impl_->EnsureBound();
  impl_->DropRoute(*a);
}

bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr || !a->enabled) return false;
  impl_->EnsureBound();
  glm::vec3 point;
  // Searching before anything is changed lets a failed warp keep the agent's place and path.
  if (!impl_->Locate(*a, position, impl_->LocateExtents(), point)) return false;
  // Place works out the new top speed from the arrived flag and brake speed, so both are reset
  // first.
  impl_->DropRoute(*a);
  return impl_->Place(*a, point);
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr) return;
  impl_->EnsureBound();
  a->stopped = stopped;
  // Stopping works by giving Detour a top speed of 0; the route is untouched, so clearing the flag
  // lets the agent walk on.
  impl_->PushParams(*a);
}

void NavCrowd::Disable(NavAgentId id) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr || !a->enabled) return;
  impl_->EnsureBound();
  impl_->DropRoute(*a);
  impl_->Leave(*a);
  a->enabled = false;
  // Steps skip agents outside the crowd, so the last velocity would otherwise be reported for as
  // long as the agent is disabled.
  a->velocity = glm::vec3(0.0f);
}

void NavCrowd::Enable(NavAgentId id, const glm::vec3& position) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr || a->enabled) return;
  impl_->EnsureBound();
  // Set before Place: a full crowd rebinds and places every agent again, but passes over disabled
  // ones.
  a->enabled = true;
  impl_->Place(*a, position);
}

bool NavCrowd::SetSettings(NavAgentId id, const NavAgentSettings& settings) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr) return false;
  impl_->EnsureBound();
  NavAgentSettings wanted = Clamped(settings);
  bool ok = true;
  bool maskChanged = false;
  // An agent without a filter tries for one again here, even when its mask is unchanged.
  if (wanted.areaMask != a->settings.areaMask || a->filter < 0) {
    const int slot = impl_->Filters().Acquire(wanted.areaMask);
    // The old slot is released only once a new one is held. On refusal the old mask stays, while
    // the other settings still apply.
    if (slot < 0) {
      wanted.areaMask = a->settings.areaMask;
      ok = false;
    } else {
      impl_->Filters().Release(a->filter);
      a->filter = slot;
      impl_->ConfigureFilter(slot);
      maskChanged = true;
    }
  }
  a->settings = wanted;
  if (a->crowdIndex >= 0) {
    // Forced, because PushParams otherwise skips the update when speed and avoidance are
    // unchanged, and a new radius or filter would not reach Detour.
    impl_->PushParams(*a, true);
  } else if (a->enabled && maskChanged) {
    impl_->Place(*a, a->position);  // it may have been waiting for a filter
  }
  // The current path was searched under the old mask and may cross areas now closed.
  if (maskChanged && IsRouting(*a)) impl_->RequestRoute(*a);
  return ok;
}

// Changes one field of a copy and sends it through SetSettings, so single setters get the same
// clamping and filter handling. The Contains test comes first because Settings answers defaults
// for an unknown id.
template <class Change>
static bool Modify(NavCrowd& crowd, NavAgentId id, Change change) {
  if (!crowd.Contains(id)) return false;
  NavAgentSettings settings = crowd.Settings(id);
  change(settings);
  return crowd.SetSettings(id, settings);
}

void NavCrowd::SetSpeed(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.speed = v; });
}
void NavCrowd::SetAcceleration(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.acceleration = v; });
}
void NavCrowd::SetAngularSpeed(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.angularSpeed = v; });
}
void NavCrowd::SetStoppingDistance(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.stoppingDistance = v; });
}
void NavCrowd::SetAvoidancePriority(NavAgentId id, int v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.avoidancePriority = v; });
}
bool NavCrowd::SetAreaMask(NavAgentId id, int v) {
  return Modify(*this, id, [v](NavAgentSettings& s) { s.areaMask = v; });
}
void NavCrowd::SetRadius(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.radius = v; });
}
void NavCrowd::SetHeight(NavAgentId id, float v) {
  Modify(*this, id, [v](NavAgentSettings& s) { s.height = v; });
}

void NavCrowd::SetRotation(NavAgentId id, const glm::quat& rotation) {
  NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr) return;
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // A forward vector pointing almost straight up or down has no usable heading, so the yaw stays
  // as it was.
  if (!nav_detail::IsFinite(forward) || forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
  // Forward is +z, so x goes first: facing +x gives atan2(1, 0), a quarter turn.
  a->yaw = std::atan2(forward.x, forward.z);
}

const NavAgentSettings& NavCrowd::Settings(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? a->settings : kDefaultSettings;
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? a->position : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? a->velocity : glm::vec3(0.0f);
}

glm::quat NavCrowd::Rotation(NavAgentId id) const { return glm::angleAxis(Yaw(id), glm::vec3(0.0f, 1.0f, 0.0f)); }

float NavCrowd::Yaw(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? a->yaw : 0.0f;
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? a->destination : glm::vec3(0.0f);
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a && a->route == NavCrowdAgent::Route::Following;
}

bool NavCrowd::PathPending(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a && a->route == NavCrowdAgent::Route::Pending;
}

// An idle agent reads Complete but an unknown id Invalid. The stored status counts only while a
// path is being followed.
NavPathStatus NavCrowd::PathStatus(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  if (a == nullptr) return NavPathStatus::Invalid;
  switch (a->route) {
    case NavCrowdAgent::Route::None: return NavPathStatus::Complete;
    case NavCrowdAgent::Route::Pending: return NavPathStatus::Partial;
    case NavCrowdAgent::Route::Following: return a->status;
    case NavCrowdAgent::Route::Failed: return NavPathStatus::Invalid;
  }
  return NavPathStatus::Invalid;
}

// Reads 0 for a failed route and an unknown id as well as an idle agent, so 0 alone does not prove
// arrival; PathStatus tells a failure apart.
float NavCrowd::RemainingDistance(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a ? impl_->RemainingDistance(*a) : 0.0f;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a && a->stopped;
}

bool NavCrowd::IsEnabled(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  return a && a->enabled;
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
  const NavCrowdAgent* a = impl_->Find(id);
  // Detour can keep an agent in its crowd in an invalid state, so holding a crowd slot is not
  // enough.
  return a && a->crowdIndex >= 0 && a->onMesh;
}

}  // namespace engine
