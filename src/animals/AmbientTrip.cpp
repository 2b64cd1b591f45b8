/*
 * Runs a trip as a coroutine in three phases, planning a point, waiting for the path and walking
 * it, and tests the agent handle again after suspending because the agent may be gone by then.
 */
#include "animals/AmbientTrip.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"

namespace game {

namespace {
constexpr float kPathWait = 5.0f;
constexpr float kWalkBudgetFactor = 2.5f;
}  // namespace

engine::Routine AmbientTrip(engine::Component& owner, engine::Handle<engine::NavMeshAgent> agent, float searchRadius,
                            std::function<void()> onTarget) {
  engine::Engine& engine = owner.engine();
  auto& nav = engine.GetService<AnimalNavigation>();
  std::optional<engine::Vec3> point;
  while (!point) {
    const engine::Vec3 own = owner.transform().Position();
    const glm::vec2 c = engine.random().InsideUnitCircle();
    point = nav.PlanTo(own, own + engine::Vec3(c.x, 0.0f, c.y) * searchRadius, searchRadius, engine::NavArea::AllAreas);
    if (!point) co_await engine::NextFrame();
  }
  if (onTarget) onTarget();
  if (!agent) co_return;
  agent->SetDestination(*point);
  float wait = kPathWait;
  while (agent && agent->PathStatus() != engine::NavPathStatus::Complete && wait > 0.0f) {
    wait -= owner.time().deltaTime;
    co_await engine::NextFrame();
  }
  if (!agent) co_return;
  // A wait that ran out also gets here, so the walk is still tried. 10 units at speed 2 give 10 /
  // 2 * 2.5 = 12.5 s; the floor avoids dividing by zero.
  float budget = agent->RemainingDistance() / std::max(agent->speed, 1e-3f) * kWalkBudgetFactor;
  while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
    budget -= owner.time().deltaTime;
    co_await engine::NextFrame();
  }
}

}  // namespace game
