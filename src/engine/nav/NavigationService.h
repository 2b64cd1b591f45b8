#pragma once
// NavigationService: the engine's navigation facility. It owns the level's NavMesh and the
// NavCrowd its NavMeshAgents belong to. When a scene finishes loading it builds the mesh from
// every active, enabled NavMeshSurface (a failed build is reported as a diagnostic and leaves
// no mesh); once a frame, after the per-frame calls, it moves every enabled agent and writes
// the results to their objects. Game code asks the mesh directly for points and paths:
//
//   auto& nav = engine.GetService<NavigationService>();
//   if (auto hit = nav.Mesh().SamplePosition(candidate, searchRadius, NavArea::MaskOf(NavArea::Animals)))
//     if (nav.Mesh().CalculatePath(position, hit->position, mask).status == NavPathStatus::Complete) ...
//
// Problems that are not worth a crash go to the engine's diagnostics.

#include "engine/Handle.h"
#include "engine/Service.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

#include <string>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationService final : public Service {
public:
  explicit NavigationService(Engine& engine);

  // Used by the next build (the next scene load or Rebuild).
  NavMeshSettings meshSettings;

  [[nodiscard]] NavMesh& Mesh() { return mesh_; }
  [[nodiscard]] NavCrowd& Crowd() { return crowd_; }

  // Builds the mesh from the surfaces active and enabled now; with none, clears it.
  NavMeshBuildReport Rebuild();
  [[nodiscard]] const NavMeshBuildReport& LastBuild() const { return lastBuild_; }
  // Rebuilds at the end of this frame, before the agents move (once, however often asked).
  void RequestRebuild() { rebuildRequested_ = true; }
  [[nodiscard]] int RebuildCount() const { return rebuilds_; }

  void Warn(std::string message);

  // Called by the components as they are enabled and disabled.
  void Track(NavMeshSurface& surface);
  void Untrack(NavMeshSurface& surface);
  void Track(NavMeshAgent& agent);
  void Untrack(NavMeshAgent& agent);

  void AfterFrame(float deltaTime) override;
  void OnSceneLoaded() override;

private:
  // Declared before the crowd, which refers to it.
  NavMesh mesh_;
  NavCrowd crowd_;
  NavMeshBuildReport lastBuild_;
  bool rebuildRequested_ = false;
  int rebuilds_ = 0;
  std::vector<Handle<NavMeshSurface>> surfaces_;
  std::vector<Handle<NavMeshAgent>> agents_;
};

}  // namespace engine
