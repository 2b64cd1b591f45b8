/*
 * Sends a walker to a point and judges from its path state whether it got there; To records in
 * accepted whether the mesh took the destination, and Arrived relies on it. ApproachPoint picks a
 * viewing spot separately.
 */
#include "customers/AgentWalk.h"

#include <cmath>

#include "engine/nav/NavTypes.h"

namespace game {

namespace {
// Crowd agents settle a little short of the stopping distance, and never quite at rest.
constexpr float kWalkerArrivalSlack = 0.05f;
constexpr float kWalkerApproachMin = 2.0f;
constexpr float kWalkerApproachMax = 3.0f;
}  // namespace

void AgentWalk::To(const engine::Vec3& destination) {
  accepted = false;
  engine::NavMeshAgent* walker = agent.Get();
  if (walker == nullptr) return;
  if (!walker->enabled()) walker->SetEnabled(true);
  accepted = walker->SetDestination(destination);
}

bool AgentWalk::Arrived() const {
  const engine::NavMeshAgent* walker = agent.Get();
  if (walker == nullptr || !accepted || !walker->IsActiveAndEnabled()) return false;
  // While the path is pending, the remaining distance does not yet describe the new walk.
  if (walker->PathPending() || walker->RemainingDistance() > walker->stoppingDistance + kWalkerArrivalSlack) return false;
  if (walker->PathStatus() == engine::NavPathStatus::Partial) return false;
  return !walker->HasPath() || glm::length(walker->Velocity()) <= kWalkerArrivalSlack;
}

engine::Vec3 ApproachPoint(engine::Random& random, const engine::Vec3& base) {
  glm::vec2 d = random.InsideUnitCircle();
  // A draw at the centre has no direction to normalize, so +x stands in.
  d = glm::length(d) > 1e-5f ? glm::normalize(d) : glm::vec2(1.0f, 0.0f);
  const float r = random.Range(kWalkerApproachMin, kWalkerApproachMax);
  // With d (0.6, 0.8) and r 2.5 the offset is (1.5, 0, -2).
  return base + engine::Vec3(d.x * r, 0.0f, -std::abs(d.y * r));
}

}  // namespace game
