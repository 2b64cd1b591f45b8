/*
 * Moves an animal one leg at a time: wait for a plan, wait for the path, then walk until arrival
 * or timeout. The agent handle is tested again after each wait, since the agent may be gone by the
 * next frame.
 */
#include "animals/RoamLeg.h"

#include <algorithm>
#include <optional>

#include "animals/AnimalNavigation.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"

namespace game {

namespace {
// Keeps the walking time finite for an agent whose speed is zero.
constexpr float kMinSpeed = 1e-3f;
constexpr float kFullTurn = 360.0f;
}  // namespace

engine::Routine RoamLeg(engine::Component& owner, engine::Handle<engine::NavMeshAgent> agent,
                        std::function<engine::Vec3(const engine::Vec3&)> candidate, float radius, int mask,
                        float budgetFactor) {
  auto& nav = owner.engine().GetService<AnimalNavigation>();
  std::optional<engine::Vec3> point;
  while (!point) {
    if (nav.TakePlan()) {
      // Position and candidate are taken afresh on each try, so a failed random point is not
      // simply retried.
      const engine::Vec3 own = owner.transform().Position();
      point = nav.PlanTo(own, candidate(own), radius, mask);
    }
    if (!point) co_await engine::NextFrame();
  }
  if (!agent) co_return;
  agent->SetDestination(*point);
  while (agent && agent->PathStatus() != engine::NavPathStatus::Complete) co_await engine::NextFrame();
  if (!agent) co_return;
  // With 6 m to go, speed 3 and factor 1.5 the leg may last 3 s.
  float budget = agent->RemainingDistance() / std::max(agent->speed, kMinSpeed) * budgetFactor;
  while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
    budget -= owner.time().deltaTime;
    co_await engine::NextFrame();
  }
}

void FaceRandomly(engine::Transform& transform, engine::Random& random) {
  transform.SetLocalEulerAngles(engine::Vec3(0.0f, random.Value() * kFullTurn, 0.0f));
}

engine::Vec3 WanderCandidate(engine::Component& owner, const engine::Vec3& own, float radius) {
  // The disc's y becomes world z, so the height of own is kept.
  const glm::vec2 c = owner.engine().random().InsideUnitCircle();
  return own + engine::Vec3(c.x, 0.0f, c.y) * radius;
}

}  // namespace game
