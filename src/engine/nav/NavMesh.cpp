/*
 * Builds the mesh into a fresh Impl and answers point, path and area queries on it through Detour.
 * Build and Clear replace or drop impl_ and raise generation_, which tells users such as a crowd
 * that the mesh changed. Each query gives its empty answer without a mesh or for a point that is
 * not finite, then finds the polygon nearest the point under a filter made from the areas.
 * CalculatePath works in buffers held by Impl, so even const calls share state.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavMeshSource.h"

#include <DetourCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// Far enough for any level, small enough that Detour's box arithmetic stays exact.
constexpr float kMaxQueryDistance = 100000.0f;
// Caps both the polygon corridor and the corners. A corridor that does not fit is cut short, so
// its last polygon is not the target's and CalculatePath reports Partial.
constexpr int kMaxPathPolys = 2048;

}  // namespace

namespace nav_detail {

DetourQueryPtr MakeQuery(const dtNavMesh& mesh, int polygonCount, int& nodes) {
  // Detour's node indices are 16 bits.
  nodes = std::clamp(polygonCount + 64, 512, 65535);
  DetourQueryPtr query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(&mesh, nodes))) return nullptr;
  return query;
}

}  // namespace nav_detail

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

NavMeshBuildReport NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
  auto built = std::make_unique<Impl>();
  NavMeshBuildReport report = NavMeshBuilder(source, settings).Run(*built);
  if (report.ok) {
    // Sized once per build so that path queries reuse them: 2048 polygon references, and 6144
    // floats for 2048 corners of x, y and z.
    built->pathPolys.resize(kMaxPathPolys);
    built->straightPath.resize(static_cast<std::size_t>(kMaxPathPolys) * 3);
    impl_ = std::move(built);
    // Stored only on success, so the extents the queries read belong to the mesh in impl_.
    settings_ = settings;
  } else {
    impl_.reset();
  }
  // Raised after a failed build too, because the previous mesh is gone then as well.
  ++generation_;
  return report;
}

void NavMesh::Clear() {
  impl_.reset();
  ++generation_;
}

bool NavMesh::IsBuilt() const { return impl_ != nullptr; }

int NavMesh::PolygonCount() const { return impl_ ? impl_->polygonCount : 0; }

glm::vec3 NavMesh::BoundsMin() const { return impl_ ? impl_->boundsMin : glm::vec3(0.0f); }

glm::vec3 NavMesh::BoundsMax() const { return impl_ ? impl_->boundsMax : glm::vec3(0.0f); }

std::optional<NavSample> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) const {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones; an
  // infinite distance passes and is capped below.
  if (!impl_ || !nav_detail::IsFinite(point) || !(maxDistance >= 0.0f)) return std::nullopt;
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const dtQueryFilter filter = nav_detail::MakeFilter(areaMask);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || ref == 0) {
    return std::nullopt;
  }
  NavSample sample;
  sample.position = nav_detail::ToGlm(nearest);
  sample.distance = glm::distance(point, sample.position);
  // The search box reaches past the sphere in its corners.
  if (sample.distance > reach) return std::nullopt;
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  sample.area = area;
  return sample;
}

NavPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask) const {
  NavPath path;
  if (!impl_ || !nav_detail::IsFinite(from) || !nav_detail::IsFinite(to)) return path;
  dtNavMeshQuery& query = *impl_->query;
  const dtQueryFilter filter = nav_detail::MakeFilter(areaMask);
  const glm::vec3& extents = settings_.locateExtents;
  // Detour also succeeds when it finds nothing, leaving the reference 0. It picks polygons whose
  // bounds overlap the box, so the nearest point itself may lie outside and is checked separately.
  const auto locate = [&](const glm::vec3& point, dtPolyRef& ref, float* onMesh) {
    return dtStatusSucceed(query.findNearestPoly(&point.x, &extents.x, &filter, &ref, onMesh)) && ref != 0 &&
           nav_detail::WithinBox(point, onMesh, extents);
  };
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (!locate(from, startRef, start) || !locate(to, endRef, end)) return path;

  std::vector<dtPolyRef>& polys = impl_->pathPolys;
  int polyCount = 0;
  const dtStatus found =
      query.findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, static_cast<int>(polys.size()));
  if (dtStatusFailed(found) || polyCount == 0) return path;

  bool partial = (found & DT_PARTIAL_RESULT) != 0;
  if (polys[static_cast<std::size_t>(polyCount - 1)] != endRef) {
    // Unreachable: the path ends at the point of its last polygon nearest to the target.
    partial = true;
    float reachable[3];
    if (dtStatusFailed(query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], end, reachable, nullptr))) {
      return path;
    }
    // The corridor stops at this polygon, so the straight path has to end there and not at the
    // original target.
    dtVcopy(end, reachable);
  }

  std::vector<float>& straight = impl_->straightPath;
  const int maxCorners = static_cast<int>(straight.size() / 3);
  int cornerCount = 0;
  // Pulls the corridor of polygons tight into the corner points where the route turns, with both
  // ends included.
  if (dtStatusFailed(query.findStraightPath(start, end, polys.data(), polyCount, straight.data(), nullptr, nullptr,
                                            &cornerCount, maxCorners))) {
    return path;
  }
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(nav_detail::ToGlm(&straight[static_cast<std::size_t>(i) * 3]));
  // Set last, so each early return above leaves the path with its default status.
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

int NavMesh::AreaAt(const glm::vec3& point) const {
  if (!impl_ || !nav_detail::IsFinite(point)) return NavArea::NotWalkable;
  const dtQueryFilter filter = nav_detail::MakeFilter(NavArea::AllAreas);
  // Only polygons straight below or above the point count, not ones beside it.
  const float extents[3] = {settings_.cellSize * 0.5f, settings_.locateExtents.y, settings_.cellSize * 0.5f};
  dtPolyRef ref = 0;
  float nearest[3];
  // Even a box half a cell wide to each side can touch a neighbouring polygon; Detour sets this
  // flag only when the point projects inside the polygon it chose.
  bool over = false;
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest, &over)) || ref == 0 ||
      !over) {
    return NavArea::NotWalkable;
  }
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  return area;
}

}  // namespace engine
