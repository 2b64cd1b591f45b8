#pragma once
// Internal to the navigation code (and its benchmark): the Detour objects behind NavMesh,
// and small helpers for talking to Detour. Game code never includes this.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

struct DetourDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;

struct NavMesh::Impl {
  // Shared with crowds, so a crowd still holding the previous build never dangles.
  std::shared_ptr<dtNavMesh> mesh;
  DetourQueryPtr query;
  glm::vec3 boundsMin{};
  glm::vec3 boundsMax{};
  int polygonCount = 0;
  int queryNodes = 0;
  // Reused by CalculatePath so a query does not allocate its working buffers.
  mutable std::vector<dtPolyRef> pathPolys;
  mutable std::vector<float> straightPath;
};

namespace nav_detail {

// Area N is poly flag bit N; bits above 15 name no area, so they are simply dropped.
[[nodiscard]] inline dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
  filter.setExcludeFlags(0);
  return filter;
}

[[nodiscard]] inline glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

[[nodiscard]] inline bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Detour's nearest-polygon search looks at polygons touching the box but may return a point
// of one outside it; callers that promise "within the box" check with this.
[[nodiscard]] inline bool WithinBox(const glm::vec3& centre, const float* point, const glm::vec3& halfExtents) {
  return std::abs(point[0] - centre.x) <= halfExtents.x && std::abs(point[1] - centre.y) <= halfExtents.y &&
         std::abs(point[2] - centre.z) <= halfExtents.z;
}

// A query object sized for a full search over `mesh`: one node per polygon is enough.
[[nodiscard]] DetourQueryPtr MakeQuery(const dtNavMesh& mesh, int polygonCount, int& nodes);

}  // namespace nav_detail

}  // namespace engine
