#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavMeshSource.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Keeps a build within tens of megabytes; past this the cell size is too fine for the level.
constexpr long long kMaxCells = 4LL * 1024 * 1024;
// Recast spans store heights in 13 bits.
constexpr float kMaxHeightCells = 8000.0f;
constexpr int kVertsPerPoly = 6;
constexpr int kMaxListedProblems = 5;

// Collects Recast's error messages so that a failed build can say what went wrong.
class RecastContext : public rcContext {
public:
  RecastContext() : rcContext(true) { enableTimer(false); }
  [[nodiscard]] const std::string& Errors() const { return errors_; }

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    errors_.append(msg, static_cast<std::size_t>(len));
  }

private:
  std::string errors_;
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

NavMeshBuildReport Fail(std::string message) {
  NavMeshBuildReport report;
  report.message = std::move(message);
  return report;
}

std::string StepFailed(const char* step, const RecastContext& ctx) {
  std::string message = std::string("navigation build failed while ") + step;
  if (!ctx.Errors().empty()) message += ": " + ctx.Errors();
  return message;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings)
    : source_(source), settings_(settings) {}

std::string NavMeshBuilder::CheckInput() const {
  if (std::string bad = settings_.Check(); !bad.empty()) return "navigation settings: " + bad;
  if (!source_.Problems().empty()) {
    std::string message = "navigation geometry: " + source_.Problems().front();
    if (source_.Problems().size() > 1)
      message += " (and " + std::to_string(source_.Problems().size() - 1) + " more problems)";
    return message;
  }
  if (source_.Empty()) return "navigation geometry is empty: no walkable surface was given";

  std::ostringstream out;
  int listed = 0, total = 0;
  for (std::size_t t = 0; t < source_.TriangleCount(); ++t) {
    std::string problem;
    const int area = source_.Areas()[t];
    if (area < 0 || area >= NavArea::Count) {
      problem = "area " + std::to_string(area) + " is out of range 0 to " + std::to_string(NavArea::Count - 1);
    }
    for (int c = 0; c < 3 && problem.empty(); ++c) {
      if (!nav_detail::IsFinite(source_.Corner(t, c))) problem = "corner " + std::to_string(c) + " is not a finite point";
    }
    if (problem.empty()) continue;
    ++total;
    if (listed < kMaxListedProblems) {
      out << (listed ? "; " : "") << source_.Describe(t) << ": " << problem;
      ++listed;
    }
  }
  if (total == 0) return {};
  if (total > listed) out << " (and " << (total - listed) << " more)";
  return "navigation geometry: " + out.str();
}

NavMeshBuildReport NavMeshBuilder::Run(NavMesh::Impl& out) {
  const auto started = std::chrono::steady_clock::now();
  if (std::string bad = CheckInput(); !bad.empty()) return Fail(std::move(bad));

  const std::size_t triangleCount = source_.TriangleCount();
  const float walkableNormalY = std::cos(glm::radians(settings_.agentMaxSlope));

  // Triangles that cannot be stood on still rasterise as solid (area 0): they block.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  int walkable = 0, solid = 0, facingDown = 0, tooSteep = 0;
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  for (std::size_t t = 0; t < triangleCount; ++t) {
    const glm::vec3 a = source_.Corner(t, 0), b = source_.Corner(t, 1), c = source_.Corner(t, 2);
    for (const glm::vec3& p : {a, b, c}) {
      for (int i = 0; i < 3; ++i) {
        bmin[i] = std::min(bmin[i], p[i]);
        bmax[i] = std::max(bmax[i], p[i]);
      }
    }
    const int area = source_.Areas()[t];
    if (!NavArea::IsWalkable(area)) {
      ++solid;
      continue;
    }
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    const float up = length > 0.0f ? normal.y / length : 0.0f;
    if (up > walkableNormalY) {
      areas[t] = static_cast<unsigned char>(area);
      ++walkable;
    } else if (up < -walkableNormalY) {
      ++facingDown;
    } else {
      ++tooSteep;
    }
  }
  if (walkable == 0) {
    std::ostringstream message;
    message << "navigation geometry has no walkable surface: of " << triangleCount << " triangles, " << solid
            << " have area 0, " << tooSteep << " are steeper than agentMaxSlope (" << settings_.agentMaxSlope
            << " degrees) and " << facingDown
            << " face downwards (a floor must be wound counter-clockwise seen from above)";
    return Fail(message.str());
  }

  rcConfig cfg{};
  cfg.cs = settings_.cellSize;
  cfg.ch = settings_.cellHeight;
  cfg.walkableSlopeAngle = settings_.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(settings_.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = settings_.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(settings_.regionMinSize / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(settings_.regionMergeSize / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = settings_.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings_.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * settings_.detailSampleMaxError;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);

  const double cellsX = std::ceil((bmax[0] - bmin[0]) / cfg.cs);
  const double cellsZ = std::ceil((bmax[2] - bmin[2]) / cfg.cs);
  if (cellsX * cellsZ > static_cast<double>(kMaxCells)) {
    std::ostringstream message;
    message << "navigation geometry spans " << (bmax[0] - bmin[0]) << " x " << (bmax[2] - bmin[2])
            << " m, which at cellSize " << cfg.cs << " is " << cellsX << " x " << cellsZ << " cells (at most "
            << kMaxCells << "): raise cellSize or check for stray far-away geometry";
    return Fail(message.str());
  }
  if ((bmax[1] - bmin[1]) / cfg.ch > kMaxHeightCells) {
    std::ostringstream message;
    message << "navigation geometry is " << (bmax[1] - bmin[1]) << " m tall, which at cellHeight " << cfg.ch
            << " is more than " << kMaxHeightCells << " cells: raise cellHeight or check for stray geometry";
    return Fail(message.str());
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastContext ctx;
  RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
  if (!heightfield || !rcCreateHeightfield(&ctx, *heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                           cfg.ch)) {
    return Fail(StepFailed("creating the height field", ctx));
  }
  if (!rcRasterizeTriangles(&ctx, source_.Corners().data(), areas.data(), static_cast<int>(triangleCount),
                            *heightfield, cfg.walkableClimb)) {
    return Fail(StepFailed("rasterising triangles", ctx));
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *heightfield);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *heightfield);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield, *compact)) {
    return Fail(StepFailed("compacting the height field", ctx));
  }
  heightfield.reset();
  // Before carving the agent radius, so that agents keep clear of solid volumes too.
  for (const NavSolidVolume& volume : source_.SolidVolumes()) {
    const float top = volume.keepTop ? volume.maxY - cfg.ch * 0.5f : volume.maxY;
    rcMarkConvexPolyArea(&ctx, &volume.footprint[0].x, static_cast<int>(volume.footprint.size()), volume.minY, top,
                         RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return Fail(StepFailed("carving the agent radius", ctx));
  if (!rcBuildDistanceField(&ctx, *compact)) return Fail(StepFailed("building the distance field", ctx));
  if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Fail(StepFailed("splitting regions", ctx));
  }

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return Fail(StepFailed("tracing outlines", ctx));
  }
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    return Fail(StepFailed("making polygons", ctx));
  }
  if (polys->npolys == 0) {
    std::ostringstream message;
    message << "navigation geometry has " << walkable << " walkable triangles but nothing is left after keeping "
            << "agentRadius (" << settings_.agentRadius << " m) from edges and agentHeight ("
            << settings_.agentHeight << " m) of headroom: the walkable surfaces are too small or too cramped";
    return Fail(message.str());
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                        *detail)) {
    return Fail(StepFailed("building the height detail", ctx));
  }

  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = static_cast<unsigned short>(NavArea::MaskOf(polys->areas[i]));
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return Fail("navigation build failed: Detour refused the polygon mesh (" + std::to_string(polys->npolys) +
                " polygons, " + std::to_string(polys->nverts) + " vertices)");
  }
  std::shared_ptr<dtNavMesh> mesh(dtAllocNavMesh(), DetourDeleter{});
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("navigation build failed: Detour could not load the polygon mesh");
  }
  int nodes = 0;
  DetourQueryPtr query = nav_detail::MakeQuery(*mesh, polys->npolys, nodes);
  if (!query) return Fail("navigation build failed: out of memory for the path query");

  out.mesh = std::move(mesh);
  out.query = std::move(query);
  out.boundsMin = nav_detail::ToGlm(polys->bmin);
  out.boundsMax = nav_detail::ToGlm(polys->bmax);
  out.polygonCount = polys->npolys;
  out.queryNodes = nodes;

  NavMeshBuildReport report;
  report.ok = true;
  report.polygonCount = polys->npolys;
  report.vertexCount = polys->nverts;
  report.gridWidth = cfg.width;
  report.gridDepth = cfg.height;
  report.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace engine
