/*
 * Gathers the tracked surfaces into one source, builds the mesh from it and drives the crowd over
 * the result. Components enter and leave the lists through Track and Untrack, while AfterFrame
 * runs any requested rebuild and then moves the agents. Build failures end up both in the stored
 * report and in the diagnostics.
 */
#include "engine/nav/NavigationService.h"

#include "engine/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void TrackOnce(std::vector<Handle<T>>& list, T& item) {
  // Null handles are pruned here too, so the list does not keep entries for objects that are gone.
  std::erase_if(list, [](const Handle<T>& h) { return h.IsNull(); });
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void DropHandle(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&item](const Handle<T>& h) { return h.IsNull() || h == &item; });
}

}  // namespace

NavigationService::NavigationService(Engine& engine) : Service(engine), crowd_(mesh_) {}

NavMeshBuildReport NavigationService::Rebuild() {
  // Cleared up front, so a direct call also settles a pending request and AfterFrame does not
  // build again.
  rebuildRequested_ = false;
  ++rebuilds_;
  NavMeshSource source;
  int used = 0;
  for (const Handle<NavMeshSurface>& surface : surfaces_) {
    if (!surface || !surface->IsActiveAndEnabled()) continue;
    // A surface with nothing to give is reported and skipped; the others still build.
    if (std::string problem = surface->Collect(source); !problem.empty()) {
      Warn(problem);
      continue;
    }
    ++used;
  }
  if (used == 0) {
    mesh_.Clear();
    lastBuild_ = NavMeshBuildReport{};
    lastBuild_.message = "no navigation surfaces";
  } else {
    lastBuild_ = mesh_.Build(source, meshSettings);
    if (!lastBuild_.ok) Warn(lastBuild_.message);
  }
  crowd_.Sync();  // agents placed before the build stand on the new mesh from now on
  return lastBuild_;
}

void NavigationService::Warn(std::string message) {
  engine().diagnostics().Report(DiagnosticCategory::Navigation, std::move(message));
}

void NavigationService::Track(NavMeshSurface& surface) { TrackOnce(surfaces_, surface); }
void NavigationService::Untrack(NavMeshSurface& surface) { DropHandle(surfaces_, surface); }
void NavigationService::Track(NavMeshAgent& agent) { TrackOnce(agents_, agent); }
void NavigationService::Untrack(NavMeshAgent& agent) { DropHandle(agents_, agent); }

void NavigationService::AfterFrame(float deltaTime) {
  if (rebuildRequested_) Rebuild();
  // Every agent pushes before the single crowd update and pulls after it, so all results come from
  // the same step.
  for (const Handle<NavMeshAgent>& agent : agents_) {
    if (agent) agent->PushToCrowd();
  }
  crowd_.Update(deltaTime);
  for (const Handle<NavMeshAgent>& agent : agents_) {
    if (agent) agent->PullFromCrowd();
  }
}

void NavigationService::OnSceneLoaded() { Rebuild(); }

}  // namespace engine
