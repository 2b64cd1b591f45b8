#pragma once
// Internal to NavCrowd: the agents' records next to Detour's crowd, and the work between
// them. It binds Detour's crowd to the current build of the NavMesh (and moves agents over
// when the mesh is rebuilt), places agents, turns destinations into Detour move requests,
// and after every Detour step reads positions back, turns facings and handles arrival:
// braking to stop at the stopping distance and snapping onto a destination reached.

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavCrowdAgent.h"
#include "engine/nav/NavFilterTable.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class NavCrowdSimulation {
public:
  NavCrowdSimulation(const NavMesh& mesh, const NavCrowdSettings& settings);

  [[nodiscard]] NavCrowdAgent* Find(NavAgentId id);
  [[nodiscard]] const NavCrowdAgent* Find(NavAgentId id) const;
  [[nodiscard]] NavAgentId Add();
  void Remove(NavAgentId id);
  [[nodiscard]] int AgentCount() const { return agentCount_; }

  // Every entry point calls this first: it moves the crowd to a rebuilt mesh.
  void EnsureBound();
  [[nodiscard]] bool HasCrowd() const { return crowd_ != nullptr; }
  void Advance(float dt);

  void ConfigureFilter(int slot);
  [[nodiscard]] NavFilterTable& Filters() { return filters_; }
  // Sends changed settings (or a changed top speed) to Detour.
  void PushParams(NavCrowdAgent& a, bool force = false);
  // The mesh point nearest `point` on the agent's areas within `extents` (half sizes).
  [[nodiscard]] bool Locate(const NavCrowdAgent& a, const glm::vec3& point, const glm::vec3& extents,
                            glm::vec3& onMesh, dtPolyRef* polygon = nullptr) const;
  [[nodiscard]] const glm::vec3& LocateExtents() const { return locateExtents_; }
  // Puts an enabled agent into Detour's crowd at the mesh point nearest `at`.
  bool Place(NavCrowdAgent& a, const glm::vec3& at);
  void Leave(NavCrowdAgent& a);
  bool RequestRoute(NavCrowdAgent& a);
  void DropRoute(NavCrowdAgent& a);
  [[nodiscard]] float RemainingDistance(const NavCrowdAgent& a) const;

private:
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
  };

  void Rebind();
  [[nodiscard]] float EffectiveSpeed(const NavCrowdAgent& a) const;
  [[nodiscard]] static bool Avoids(const NavCrowdAgent& a, float speed);
  void Halt(NavCrowdAgent& a);
  void Fail(NavCrowdAgent& a);
  [[nodiscard]] float PathDistance(const dtCrowdAgent& ag) const;
  void SnapToEnd(NavCrowdAgent& a);
  void Follow(NavCrowdAgent& a, const dtCrowdAgent& ag);
  void Step(float dt);

  const NavMesh& mesh_;
  NavCrowdSettings settings_;
  int capacity_ = 0;  // room in Detour's crowd: settings_.maxAgents, doubled while too few
  std::vector<NavCrowdAgent> agents_;
  std::vector<std::uint32_t> freeSlots_;
  int agentCount_ = 0;
  NavFilterTable filters_;

  bool bound_ = false;
  std::uint32_t boundGeneration_ = 0;
  // Keeps the Detour mesh the crowd was made for alive until the crowd moves to a new one.
  std::shared_ptr<dtNavMesh> boundMesh_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  DetourQueryPtr query_;
  glm::vec3 locateExtents_{1.0f};
  glm::vec3 meshMin_{0.0f};
  glm::vec3 meshMax_{0.0f};
  std::uint64_t tick_ = 0;
  mutable std::vector<float> straight_;
};

}  // namespace engine
