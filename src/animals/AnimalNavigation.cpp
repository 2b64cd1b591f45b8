/*
 * Hands out avoidance priorities per kind, rations route planning per frame and tests whether a
 * point can be reached. PlanTo does not check the budget itself, so a caller has to ask TakePlan
 * first.
 */
#include "animals/AnimalNavigation.h"

#include "engine/Engine.h"
#include "engine/nav/NavigationService.h"

namespace game {

int AnimalNavigation::NextPriority(std::string_view kind) {
  auto it = counters_.find(kind);
  if (it == counters_.end()) it = counters_.emplace(std::string(kind), 0).first;
  // Agents accept 0..99; a farm that has bred a hundred chicks starts the count again.
  const int priority = it->second;
  // The 100th animal of a kind gets 99 and the next one 0 again.
  it->second = (priority + 1) % kPriorityCount;
  return priority;
}

int AnimalNavigation::PeekPriority(std::string_view kind) const {
  auto it = counters_.find(kind);
  return it == counters_.end() ? 0 : it->second;
}

bool AnimalNavigation::TakePlan() {
  const long long frame = engine().time().frameCount;
  // The budget refills on the first request of a new frame, with no per-frame update.
  if (frame != frame_) {
    frame_ = frame;
    used_ = 0;
  }
  if (used_ >= plansPerFrame) return false;
  ++used_;
  return true;
}

std::optional<engine::Vec3> AnimalNavigation::PlanTo(const engine::Vec3& from, const engine::Vec3& candidate,
                                                     float radius, int mask) const {
  const engine::NavMesh& mesh = engine().GetService<engine::NavigationService>().Mesh();
  auto hit = mesh.SamplePosition(candidate, radius, mask);
  if (!hit) return std::nullopt;
  // A partial path counts as no plan.
  if (mesh.CalculatePath(from, hit->position, mask).status != engine::NavPathStatus::Complete) return std::nullopt;
  return hit->position;
}

}  // namespace game
