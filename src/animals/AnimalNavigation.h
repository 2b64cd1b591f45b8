// AnimalNavigation: what the farm animals share about moving on the navigation mesh.
// - Avoidance priorities: one running counter per kind of animal (chickens, chicks, hand-fed
//   chickens...); each new animal takes the next number of its kind.
// - A planning budget: mesh queries (nearest point plus path) are the costly part of a
//   wander, and a failed draw is retried, so a large flock could query every frame. Each
//   frame only `plansPerFrame` plans are granted; an animal refused waits a frame and asks
//   again, which spreads a flock's re-planning over frames.
//
//   agent->avoidancePriority = nav.NextPriority("chicken");
//   while (!nav.TakePlan()) co_await engine::NextFrame();
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Service.h"

namespace game {

class AnimalNavigation final : public engine::Service {
 public:
  explicit AnimalNavigation(engine::Engine& engine) : engine::Service(engine) {}

  int plansPerFrame = 8;

  // Avoidance priorities an agent accepts: 0 .. kPriorityCount - 1.
  static constexpr int kPriorityCount = 100;

  // The kind's counter before it is incremented (0 for the first animal), wrapping at
  // kPriorityCount.
  int NextPriority(std::string_view kind);
  [[nodiscard]] int PeekPriority(std::string_view kind) const;

  // True while this frame's planning budget lasts.
  bool TakePlan();
  [[nodiscard]] int PlansThisFrame() const { return used_; }

  // A reachable mesh point near `candidate` (within `radius`, on the areas of `mask`) with a
  // complete path from `from`; nothing when the mesh has none.
  [[nodiscard]] std::optional<engine::Vec3> PlanTo(const engine::Vec3& from, const engine::Vec3& candidate,
                                                   float radius, int mask) const;

 private:
  std::map<std::string, int, std::less<>> counters_;
  long long frame_ = -1;
  int used_ = 0;
};

}  // namespace game
