#include "engine/nav/NavCrowdSimulation.h"

#include "engine/nav/NavCrowdTuning.h"
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to the end of its path an agent is put exactly on it.
constexpr float kSnapDistance = 0.05f;
// An agent that has stopped and is then pushed this far past its stopping distance walks back.
constexpr float kResumeSlack = 0.25f;
// Slower than this the facing holds still rather than jitter.
constexpr float kTurnMinSpeed = 0.05f;
// On the last straight leg of its path, this close to the end (plus the stopping distance,
// and at least what it covers in kFinalApproachTime), an agent stops steering around walls
// and others and just walks its path: a destination against a wall would otherwise be
// approached ever more slowly. Others are still pushed apart on contact.
constexpr float kFinalApproach = 1.0f;
constexpr float kFinalApproachTime = 0.75f;
// A frame hitch longer than this many steps is not caught up.
constexpr int kMaxStepsPerUpdate = 20;
// A path corridor holds at most 256 polygons, so its straight path has at most 257 corners.
constexpr int kMaxCorridorCorners = 260;
// A full crowd doubles its room up to this many walking agents.
constexpr int kMostAgents = 1 << 16;

float ClampedOr(float value, float lo, float hi, float fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

float WrapAngle(float radians) { return std::remainder(radians, glm::two_pi<float>()); }

// Straight-line length from the agent along the corners Detour steers by, or infinity when
// the end of the path lies beyond them.
float CornerDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return 0.0f;  // Detour drops an end closer than a centimetre
  if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return kInfinity;
  float distance = dtVdist(ag.npos, &ag.cornerVerts[0]);
  for (int i = 1; i < ag.ncorners; ++i) distance += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  return distance;
}

void Turn(NavCrowdAgent& a, float dt) {
  const float vx = a.velocity.x, vz = a.velocity.z;
  if (vx * vx + vz * vz < kTurnMinSpeed * kTurnMinSpeed) return;
  const float delta = WrapAngle(std::atan2(vx, vz) - a.yaw);
  const float step = glm::radians(a.settings.angularSpeed) * dt;
  a.yaw = WrapAngle(a.yaw + std::clamp(delta, -step, step));
}

}  // namespace

NavCrowdSimulation::NavCrowdSimulation(const NavMesh& mesh, const NavCrowdSettings& settings)
    : mesh_(mesh), settings_(settings) {
  settings_.maxAgents = std::clamp(settings_.maxAgents, 1, kMostAgents);
  capacity_ = settings_.maxAgents;
  settings_.maxAgentRadius = ClampedOr(settings_.maxAgentRadius, 0.05f, 100.0f, 1.0f);
  settings_.maxStep = ClampedOr(settings_.maxStep, 0.001f, 1.0f, 0.1f);
  straight_.resize(static_cast<std::size_t>(kMaxCorridorCorners) * 3);
}

NavCrowdAgent* NavCrowdSimulation::Find(NavAgentId id) {
  if (id.IsNull() || id.index >= agents_.size()) return nullptr;
  NavCrowdAgent& a = agents_[id.index];
  return (a.alive && a.generation == id.generation) ? &a : nullptr;
}

const NavCrowdAgent* NavCrowdSimulation::Find(NavAgentId id) const {
  return const_cast<NavCrowdSimulation*>(this)->Find(id);
}

NavAgentId NavCrowdSimulation::Add() {
  std::uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(agents_.size());
    agents_.emplace_back();
  }
  NavCrowdAgent& a = agents_[index];
  const std::uint32_t generation = a.generation + 1;
  a = NavCrowdAgent{};
  a.generation = generation;
  a.alive = true;
  ++agentCount_;
  return {index, generation};
}

void NavCrowdSimulation::Remove(NavAgentId id) {
  NavCrowdAgent* a = Find(id);
  if (a == nullptr) return;
  Leave(*a);
  filters_.Release(a->filter);
  a->alive = false;
  freeSlots_.push_back(id.index);
  --agentCount_;
}

void NavCrowdSimulation::EnsureBound() {
  if (!bound_ || boundGeneration_ != mesh_.Generation()) Rebind();
}

void NavCrowdSimulation::Rebind() {
  bound_ = true;
  boundGeneration_ = mesh_.Generation();
  crowd_.reset();
  query_.reset();
  boundMesh_.reset();
  int walking = 0;
  for (NavCrowdAgent& a : agents_) {
    a.crowdIndex = -1;
    if (a.alive && a.enabled) ++walking;
  }
  while (capacity_ < walking && capacity_ < kMostAgents) capacity_ *= 2;

  if (const NavMesh::Impl* internals = mesh_.Internals()) {
    crowd_.reset(dtAllocCrowd());
    int nodes = 0;
    query_ = nav_detail::MakeQuery(*internals->mesh, internals->polygonCount, nodes);
    if (!crowd_ || !query_ || !crowd_->init(capacity_, settings_.maxAgentRadius, internals->mesh.get())) {
      crowd_.reset();
      query_.reset();
    } else {
      boundMesh_ = internals->mesh;
      locateExtents_ = mesh_.Settings().locateExtents;
      meshMin_ = internals->boundsMin;
      meshMax_ = internals->boundsMax;
      nav_detail::ConfigureAvoidance(*crowd_);
      for (int slot = 0; slot < NavFilterTable::Capacity; ++slot) {
        if (filters_.Users(slot) > 0) ConfigureFilter(slot);
      }
    }
  }
  // Agents stand where they stood and look again for their destinations.
  for (NavCrowdAgent& a : agents_) {
    if (!a.alive || !a.enabled) continue;
    a.arrived = false;
    const bool placed = Place(a, a.position);
    if (a.route == NavCrowdAgent::Route::None) continue;
    if (placed) {
      RequestRoute(a);
    } else {
      Fail(a);
    }
  }
}

void NavCrowdSimulation::ConfigureFilter(int slot) {
  if (!crowd_ || slot < 0) return;
  *crowd_->getEditableFilter(slot) = nav_detail::MakeFilter(filters_.MaskOf(slot));
}

float NavCrowdSimulation::EffectiveSpeed(const NavCrowdAgent& a) const {
  return (a.stopped || a.arrived) ? 0.0f : std::min(a.settings.speed, a.brakeSpeed);
}

// An agent held at rest (top speed 0) would come out of Detour's avoidance and separation at
// a standstill anyway, as both are capped by its top speed; leaving them out spares the
// velocity sampling, the costliest part of a crowd update, for every waiting animal.
bool NavCrowdSimulation::Avoids(const NavCrowdAgent& a, float speed) { return !a.finalApproach && speed > 0.0f; }

void NavCrowdSimulation::PushParams(NavCrowdAgent& a, bool force) {
  if (!crowd_ || a.crowdIndex < 0) return;
  const float speed = EffectiveSpeed(a);
  const bool avoid = Avoids(a, speed);
  if (!force && speed == a.appliedSpeed && avoid == a.appliedAvoid) return;
  const dtCrowdAgentParams params = nav_detail::AgentParams(a.settings, speed, a.filter, avoid);
  crowd_->updateAgentParameters(a.crowdIndex, &params);
  a.appliedSpeed = speed;
  a.appliedAvoid = avoid;
}

bool NavCrowdSimulation::Locate(const NavCrowdAgent& a, const glm::vec3& point, const glm::vec3& extents,
                                glm::vec3& onMesh, dtPolyRef* polygon) const {
  if (!query_ || a.filter < 0 || !nav_detail::IsFinite(point)) return false;
  const dtQueryFilter filter = nav_detail::MakeFilter(a.settings.areaMask);
  float nearest[3];
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) || ref == 0 ||
      !nav_detail::WithinBox(point, nearest, extents)) {
    return false;
  }
  onMesh = nav_detail::ToGlm(nearest);
  if (polygon != nullptr) *polygon = ref;
  return true;
}

bool NavCrowdSimulation::Place(NavCrowdAgent& a, const glm::vec3& at) {
  Leave(a);
  a.position = nav_detail::IsFinite(at) ? at : glm::vec3(0.0f);
  a.velocity = glm::vec3(0.0f);
  glm::vec3 point;
  if (!crowd_ || !Locate(a, a.position, locateExtents_, point)) return false;
  a.finalApproach = false;
  const float speed = EffectiveSpeed(a);
  const dtCrowdAgentParams params = nav_detail::AgentParams(a.settings, speed, a.filter, Avoids(a, speed));
  const int index = crowd_->addAgent(&point.x, &params);
  if (index < 0) {
    // The crowd is full: it makes room for twice as many and places everyone again, as after
    // a mesh rebuild, this agent too.
    if (capacity_ >= kMostAgents) return false;
    capacity_ *= 2;
    Rebind();
    return a.crowdIndex >= 0;
  }
  const dtCrowdAgent& ag = *crowd_->getAgent(index);
  a.crowdIndex = index;
  a.appliedSpeed = params.maxSpeed;
  a.appliedAvoid = Avoids(a, speed);
  a.onMesh = ag.state != DT_CROWDAGENT_STATE_INVALID;
  a.position = nav_detail::ToGlm(ag.npos);
  return true;
}

void NavCrowdSimulation::Leave(NavCrowdAgent& a) {
  if (crowd_ && a.crowdIndex >= 0) crowd_->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
  a.onMesh = false;
}

// Detour keeps steering along an abandoned path unless told to hold a zero velocity instead.
void NavCrowdSimulation::Halt(NavCrowdAgent& a) {
  if (!crowd_ || a.crowdIndex < 0) return;
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(a.crowdIndex, zero);
}

void NavCrowdSimulation::Fail(NavCrowdAgent& a) {
  a.route = NavCrowdAgent::Route::Failed;
  a.status = NavPathStatus::Invalid;
  a.arrived = false;
  a.brakeSpeed = kInfinity;
  a.finalApproach = false;
  Halt(a);
  PushParams(a);
}

void NavCrowdSimulation::DropRoute(NavCrowdAgent& a) {
  a.route = NavCrowdAgent::Route::None;
  a.status = NavPathStatus::Complete;
  a.arrived = false;
  a.brakeSpeed = kInfinity;
  a.finalApproach = false;
  Halt(a);
  PushParams(a);
}

bool NavCrowdSimulation::RequestRoute(NavCrowdAgent& a) {
  a.remainingTick = NavCrowdAgent::kNoTick;
  if (!crowd_ || a.crowdIndex < 0) {
    Fail(a);
    return false;
  }
  glm::vec3 target;
  dtPolyRef ref = 0;
  bool offMesh = false;
  if (!Locate(a, a.destination, locateExtents_, target, &ref)) {
    // Far from the mesh: head for the nearest point of the agent's areas anywhere.
    const glm::vec3 reach =
        glm::max(glm::abs(a.destination - meshMin_), glm::abs(a.destination - meshMax_)) + glm::vec3(1.0f);
    if (!Locate(a, a.destination, reach, target, &ref)) {
      Fail(a);
      return false;
    }
    offMesh = true;
  }
  crowd_->requestMoveTarget(a.crowdIndex, ref, &target.x);
  a.route = NavCrowdAgent::Route::Pending;
  a.status = NavPathStatus::Partial;
  a.destinationOffMesh = offMesh;
  a.arrived = false;
  a.brakeSpeed = kInfinity;
  a.finalApproach = false;
  PushParams(a);
  return true;
}

float NavCrowdSimulation::PathDistance(const dtCrowdAgent& ag) const {
  const dtPathCorridor& corridor = ag.corridor;
  int count = 0;
  if (!query_ || corridor.getPathCount() == 0 ||
      dtStatusFailed(query_->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                              corridor.getPathCount(), straight_.data(), nullptr, nullptr, &count,
                                              kMaxCorridorCorners))) {
    return dtVdist(corridor.getPos(), corridor.getTarget());
  }
  float distance = 0.0f;
  for (int i = 1; i < count; ++i) distance += dtVdist(&straight_[(i - 1) * 3], &straight_[i * 3]);
  return distance;
}

float NavCrowdSimulation::RemainingDistance(const NavCrowdAgent& a) const {
  switch (a.route) {
    case NavCrowdAgent::Route::None:
    case NavCrowdAgent::Route::Failed: return 0.0f;
    case NavCrowdAgent::Route::Pending: return kInfinity;
    case NavCrowdAgent::Route::Following: break;
  }
  if (a.remainingTick != tick_ && crowd_ && a.crowdIndex >= 0) {
    a.remaining = PathDistance(*crowd_->getAgent(a.crowdIndex));
    a.remainingTick = tick_;
  }
  return a.remaining;
}

void NavCrowdSimulation::SnapToEnd(NavCrowdAgent& a) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex);
  float target[3];
  dtVcopy(target, ag->corridor.getTarget());
  ag->corridor.movePosition(target, query_.get(), crowd_->getFilter(a.filter));
  dtVcopy(ag->npos, ag->corridor.getPos());
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  a.position = nav_detail::ToGlm(ag->npos);
  a.velocity = glm::vec3(0.0f);
}

void NavCrowdSimulation::Follow(NavCrowdAgent& a, const dtCrowdAgent& ag) {
  switch (ag.targetState) {
    case DT_CROWDAGENT_TARGET_VALID: break;
    case DT_CROWDAGENT_TARGET_FAILED:
    case DT_CROWDAGENT_TARGET_NONE: Fail(a); return;
    default: return;  // still searching; a re-plan keeps the status it had
  }
  a.route = NavCrowdAgent::Route::Following;
  a.status = (!a.destinationOffMesh && ag.corridor.getLastPoly() == ag.targetRef) ? NavPathStatus::Complete
                                                                                  : NavPathStatus::Partial;
  const float stopAt = a.settings.stoppingDistance;
  const float corners = CornerDistance(ag);
  if (a.arrived || corners <= std::max(stopAt, kSnapDistance) + kResumeSlack) {
    float left = PathDistance(ag);
    if (left <= kSnapDistance && left > 0.0f) {
      SnapToEnd(a);
      left = 0.0f;
    }
    if (left <= std::max(stopAt, kSnapDistance)) {
      a.arrived = true;
    } else if (a.arrived && left > stopAt + kResumeSlack) {
      a.arrived = false;
    }
    a.remaining = left;
    a.remainingTick = tick_;
  }
  a.finalApproach = ag.ncorners <= 1 &&
                    corners <= stopAt + std::max(kFinalApproach, a.settings.speed * kFinalApproachTime);
  // Brake so as to come to rest at the stopping distance rather than overshoot it.
  a.brakeSpeed = std::isfinite(corners) ? std::sqrt(2.0f * a.settings.acceleration * std::max(0.0f, corners - stopAt))
                                        : kInfinity;
  PushParams(a);
}

void NavCrowdSimulation::Step(float dt) {
  crowd_->update(dt, nullptr);
  for (NavCrowdAgent& a : agents_) {
    if (!a.alive || a.crowdIndex < 0) continue;
    const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex);
    a.position = nav_detail::ToGlm(ag.npos);
    a.velocity = nav_detail::ToGlm(ag.vel);
    a.onMesh = ag.state != DT_CROWDAGENT_STATE_INVALID;
    Turn(a, dt);
    if (a.route == NavCrowdAgent::Route::Pending || a.route == NavCrowdAgent::Route::Following) Follow(a, ag);
  }
}

void NavCrowdSimulation::Advance(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  EnsureBound();
  if (!crowd_) return;
  ++tick_;
  const float maxStep = settings_.maxStep;
  const int steps = std::clamp(static_cast<int>(std::ceil(dt / maxStep)), 1, kMaxStepsPerUpdate);
  const float step = std::min(dt / static_cast<float>(steps), maxStep);
  for (int i = 0; i < steps; ++i) Step(step);
}

}  // namespace engine
