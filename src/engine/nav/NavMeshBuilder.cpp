/*
 * Turns the triangles and solid volumes of a NavMeshSource into a Detour mesh and a query over it.
 * Run drives the build: CheckInput, then Classify, then Configure, which needs the bounds Classify
 * measures, then BuildTile once per tile. Each of these steps returns an empty string for success
 * or a message, and the first message ends the build as a failed report. Results gather in members
 * and locals and move into the caller's Impl only after the last check.
 */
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
// Six is also Detour's own limit (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses a larger
// value.
constexpr int kVertsPerPoly = 6;
constexpr int kMaxListedProblems = 5;
// Detour without 64-bit polygon refs has 22 bits for tile and polygon numbers together.
constexpr int kRefBits = 22;

// Collects Recast's error messages so that a failed build can say what went wrong.
class RecastContext : public rcContext {
public:
  // Logging must stay enabled, because rcContext passes messages to doLog only then. The timers
  // are not read here, so they are switched off.
  RecastContext() : rcContext(true) { enableTimer(false); }
  [[nodiscard]] const std::string& Errors() const { return errors_; }

protected:
  // Recast passes the formatted text with its length. Warnings and progress messages are dropped;
  // several errors are joined with "; ".
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    errors_.append(msg, static_cast<std::size_t>(len));
  }

private:
  std::string errors_;
};

// Recast objects must go back through the matching rcFree function, not delete; the overload is
// picked by the pointer's type.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Owning each stage this way lets BuildTile return early from any step and still free what it has
// built so far.
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Leaves every field but the message at its default, so counts gathered before the failure are not
// reported.
NavMeshBuildReport Fail(std::string message) {
  NavMeshBuildReport report;
  report.message = std::move(message);
  return report;
}

// Gives, for example, "navigation build failed while splitting regions: " and Recast's errors. The
// part after the colon is left out when Recast logged nothing, as when an allocation returned null
// before the step ran.
std::string StepFailed(const char* step, const RecastContext& ctx) {
  std::string message = std::string("navigation build failed while ") + step;
  if (!ctx.Errors().empty()) message += ": " + ctx.Errors();
  return message;
}

}  // namespace

// Both arguments are kept as references, so they must outlive the builder and stay unchanged while
// Run works.
NavMeshBuilder::NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings)
    : source_(source), settings_(settings) {}

// Goes from the general to the particular: settings, problems noted while collecting, emptiness,
// then each triangle. Later steps rely on it: Configure divides by the cell sizes, and Classify
// narrows areas to a byte and takes bounds from the corners.
std::string NavMeshBuilder::CheckInput() const {
  if (std::string bad = settings_.Check(); !bad.empty()) return "navigation settings: " + bad;
  if (!source_.Problems().empty()) {
    std::string message = "navigation geometry: " + source_.Problems().front();
    if (source_.Problems().size() > 1)
      message += " (and " + std::to_string(source_.Problems().size() - 1) + " more problems)";
    return message;
  }
  // Asked after Problems, so that a source whose triangles were all rejected reports the rejection
  // and not just emptiness.
  if (source_.Empty()) return "navigation geometry is empty: no walkable surface was given";

  std::ostringstream out;
  int listed = 0, total = 0;
  for (std::size_t t = 0; t < source_.TriangleCount(); ++t) {
    std::string problem;
    const int area = source_.Areas()[t];
    if (area < 0 || area >= NavArea::Count) {
      problem = "area " + std::to_string(area) + " is out of range 0 to " + std::to_string(NavArea::Count - 1);
    }
    // Skipped once the area is bad, so a triangle contributes at most one problem to the list.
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
  // Twelve bad triangles list the first five and end with "(and 7 more)".
  if (total > listed) out << " (and " << (total - listed) << " more)";
  return "navigation geometry: " + out.str();
}

std::string NavMeshBuilder::Classify() {
  const std::size_t triangleCount = source_.TriangleCount();
  // The y of a unit normal is the cosine of the surface's tilt. With a limit of 45 degrees the
  // threshold is about 0.707: a 30 degree ramp gives 0.866 and passes, a 60 degree one gives 0.5
  // and does not.
  const float walkableNormalY = std::cos(glm::radians(settings_.agentMaxSlope));
  // Triangles that cannot be stood on still rasterise as solid (area 0): they block.
  areas_.assign(triangleCount, RC_NULL_AREA);
  // Kept so that BuildTile can reject a triangle for a tile with four comparisons instead of
  // reading its corners again.
  footprints_.assign(triangleCount * 4, 0.0f);
  // The bounds start inside out, so the first corner replaces both ends.
  for (int i = 0; i < 3; ++i) {
    bmin_[i] = std::numeric_limits<float>::max();
    bmax_[i] = std::numeric_limits<float>::lowest();
  }
  int solid = 0, facingDown = 0, tooSteep = 0;
  walkable_ = 0;
  for (std::size_t t = 0; t < triangleCount; ++t) {
    const glm::vec3 a = source_.Corner(t, 0), b = source_.Corner(t, 1), c = source_.Corner(t, 2);
    float* footprint = &footprints_[t * 4];
    footprint[0] = std::min({a.x, b.x, c.x});
    footprint[1] = std::min({a.z, b.z, c.z});
    footprint[2] = std::max({a.x, b.x, c.x});
    footprint[3] = std::max({a.z, b.z, c.z});
    for (const glm::vec3& p : {a, b, c}) {
      for (int i = 0; i < 3; ++i) {
        bmin_[i] = std::min(bmin_[i], p[i]);
        bmax_[i] = std::max(bmax_[i], p[i]);
      }
    }
    const int area = source_.Areas()[t];
    // Comes after the footprint and bounds updates because solid triangles are rasterised too and
    // must lie within the grid.
    if (!NavArea::IsWalkable(area)) {
      ++solid;
      continue;
    }
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle with no area has a zero normal. Giving it 0 avoids dividing by zero and files it
    // under too steep.
    const float up = length > 0.0f ? normal.y / length : 0.0f;
    if (up > walkableNormalY) {
      areas_[t] = static_cast<unsigned char>(area);
      ++walkable_;
    } else if (up < -walkableNormalY) {
      ++facingDown;
    } else {
      ++tooSteep;
    }
  }
  if (walkable_ > 0) return {};
  std::ostringstream message;
  message << "navigation geometry has no walkable surface: of " << triangleCount << " triangles, " << solid
          << " have area 0, " << tooSteep << " are steeper than agentMaxSlope (" << settings_.agentMaxSlope
          << " degrees) and " << facingDown
          << " face downwards (a floor must be wound counter-clockwise seen from above)";
  return message.str();
}

// Turns the settings into Recast's units, mostly whole cells, then limits the grid and counts the
// tiles. Must run after Classify, whose bounds it reads.
std::string NavMeshBuilder::Configure() {
  cfg_ = rcConfig{};
  cfg_.cs = settings_.cellSize;
  cfg_.ch = settings_.cellHeight;
  cfg_.walkableSlopeAngle = settings_.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding errs towards keeping the agent
  // out. A radius of 0.5 at cellSize 0.2 is 2.5 cells and becomes 3; a climb of 0.43 at cellHeight
  // 0.05 is 8.6 and becomes 8.
  cfg_.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / cfg_.ch));
  cfg_.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / cfg_.ch));
  cfg_.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cfg_.cs));
  // Zero cells turns off splitting by length in Recast.
  cfg_.maxEdgeLen = static_cast<int>(settings_.edgeMaxLength / cfg_.cs);
  cfg_.maxSimplificationError = settings_.edgeMaxError;
  // Square metres over the area of one cell: at cellSize 0.5 a regionMinSize of 2 gives 2 / 0.25 =
  // 8 cells.
  cfg_.minRegionArea = static_cast<int>(settings_.regionMinSize / (cfg_.cs * cfg_.cs));
  cfg_.mergeRegionArea = static_cast<int>(settings_.regionMergeSize / (cfg_.cs * cfg_.cs));
  cfg_.maxVertsPerPoly = kVertsPerPoly;
  // Zero tells Recast to take no height samples inside polygons; distances under 0.9 cells are
  // treated as that.
  cfg_.detailSampleDist = settings_.detailSampleDistance < 0.9f ? 0.0f : cfg_.cs * settings_.detailSampleDistance;
  cfg_.detailSampleMaxError = cfg_.ch * settings_.detailSampleMaxError;
  cfg_.tileSize = settings_.tileSize;
  // Each tile sees this far past its edges, so that carving and regions match across seams.
  cfg_.borderSize = cfg_.walkableRadius + 3;
  // With the default settings the border is 2 + 3 = 5 cells, so a tile of 48 is voxelised as 58 x
  // 58.
  cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
  cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
  rcVcopy(cfg_.bmin, bmin_);
  rcVcopy(cfg_.bmax, bmax_);

  // Doubles, because one stray point can push the product far past what an int holds.
  const double cellsX = std::ceil((bmax_[0] - bmin_[0]) / cfg_.cs);
  const double cellsZ = std::ceil((bmax_[2] - bmin_[2]) / cfg_.cs);
  if (cellsX * cellsZ > static_cast<double>(kMaxCells)) {
    std::ostringstream message;
    message << "navigation geometry spans " << (bmax_[0] - bmin_[0]) << " x " << (bmax_[2] - bmin_[2])
            << " m, which at cellSize " << cfg_.cs << " is " << cellsX << " x " << cellsZ << " cells (at most "
            << kMaxCells << "): raise cellSize or check for stray far-away geometry";
    return message.str();
  }
  // At a cellHeight of 0.05 this allows 400 m from lowest to highest point.
  if ((bmax_[1] - bmin_[1]) / cfg_.ch > kMaxHeightCells) {
    std::ostringstream message;
    message << "navigation geometry is " << (bmax_[1] - bmin_[1]) << " m tall, which at cellHeight " << cfg_.ch
            << " is more than " << kMaxHeightCells << " cells: raise cellHeight or check for stray geometry";
    return message.str();
  }
  // A partly covered tile counts as a whole one: 300 cells at tileSize 48 are 6.25 tiles, so 7.
  tilesX_ = std::max(1, static_cast<int>(std::ceil(cellsX / cfg_.tileSize)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil(cellsZ / cfg_.tileSize)));
  return {};
}

// An empty result means the tile was added or had nothing to add; the caller can tell only from
// `polygons`. Each Recast stage feeds the next, so their order is fixed.
std::string NavMeshBuilder::BuildTile(int tileX, int tileZ, dtNavMesh& mesh, int& polygons, int& vertices) {
  const float tileWorld = static_cast<float>(cfg_.tileSize) * cfg_.cs;
  const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
  // Works on a copy, since cfg_ holds the whole level's bounds that the next tile starts from.
  // Only x and z are narrowed; every tile keeps the full height range.
  rcConfig cfg = cfg_;
  // With 48 cells of 0.2 m a tile is 9.6 m wide and the border 1 m, so tile 1 covers 8.6 to 20.2 m
  // from the level's minimum.
  cfg.bmin[0] = cfg_.bmin[0] + static_cast<float>(tileX) * tileWorld - border;
  cfg.bmin[2] = cfg_.bmin[2] + static_cast<float>(tileZ) * tileWorld - border;
  cfg.bmax[0] = cfg_.bmin[0] + static_cast<float>(tileX + 1) * tileWorld + border;
  cfg.bmax[2] = cfg_.bmin[2] + static_cast<float>(tileZ + 1) * tileWorld + border;

  RecastContext ctx;
  RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
  if (!heightfield || !rcCreateHeightfield(&ctx, *heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                           cfg.ch)) {
    return StepFailed("creating a height field", ctx);
  }
  int rasterised = 0;
  const float* corners = source_.Corners().data();
  for (std::size_t t = 0; t < areas_.size(); ++t) {
    const float* f = &footprints_[t * 4];
    // Touching counts as overlapping, so a triangle on a seam goes into the tiles on both sides.
    if (f[2] < cfg.bmin[0] || f[0] > cfg.bmax[0] || f[3] < cfg.bmin[2] || f[1] > cfg.bmax[2]) continue;
    const float* v = corners + t * 9;
    // Where spans merge and their tops are within walkableClimb cells, Recast keeps the larger
    // area number, so a walkable area wins over area 0.
    if (!rcRasterizeTriangle(&ctx, v, v + 3, v + 6, areas_[t], *heightfield, cfg.walkableClimb)) {
      return StepFailed("rasterising triangles", ctx);
    }
    ++rasterised;
  }
  if (rasterised == 0) return {};
  // This filter can make low obstacles walkable again, so it runs before the two that remove
  // ledges and places without headroom; those have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *heightfield);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *heightfield);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield, *compact)) {
    return StepFailed("compacting the height field", ctx);
  }
  // Later stages read only the compact form, so the larger one is freed before they allocate.
  heightfield.reset();
  // Before carving the agent radius, so that agents keep clear of solid volumes too.
  for (const NavSolidVolume& volume : source_.SolidVolumes()) {
    // Recast blocks whole cells up to and including the top one. With cellHeight 0.25 and a box
    // top 1 m above the bounds' minimum, the surface is at cell 4; lowering the limit to 0.875 m
    // gives cell 3, so the top stays walkable.
    const float top = volume.keepTop ? volume.maxY - cfg.ch * 0.5f : volume.maxY;
    // Reads the footprint as packed x, y, z floats. It has at least three points, since
    // AddSolidVolume stores no smaller hull.
    rcMarkConvexPolyArea(&ctx, &volume.footprint[0].x, static_cast<int>(volume.footprint.size()), volume.minY, top,
                         RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return StepFailed("carving the agent radius", ctx);
  if (!rcBuildDistanceField(&ctx, *compact)) return StepFailed("building the distance field", ctx);
  // Needs the distance field from the line before. Cells in the border get no ordinary region, so
  // polygons stop at the tile's edge instead of overlapping the neighbour's.
  if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return StepFailed("splitting regions", ctx);
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return StepFailed("tracing outlines", ctx);
  }
  // An entirely blocked or carved-away tile is normal. Returning here matters, because Detour
  // refuses to create a tile without vertices.
  if (contours->nconts == 0) return {};
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    return StepFailed("making polygons", ctx);
  }
  if (polys->npolys == 0) return {};
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  // Samples heights from the compact field, which therefore has to live until this point.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                        *detail)) {
    return StepFailed("building the height detail", ctx);
  }
  // Recast leaves the flags zero, and Detour's filter passes only polygons sharing an include
  // flag, so without this queries would find nothing. Area 3 gets bit 3, the value 8.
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
  // Detour takes these three in metres, unlike the cell counts in cfg.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  params.tileX = tileX;
  // Detour calls the second grid axis y; here it runs along world z.
  params.tileY = tileZ;
  // These bounds already exclude the border, which Recast removed when tracing the outlines;
  // cfg.bmin would shift the tile.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return "navigation build failed: Detour refused tile " + std::to_string(tileX) + ", " + std::to_string(tileZ) +
           " (" + std::to_string(polys->npolys) + " polygons, " + std::to_string(polys->nverts) + " vertices)";
  }
  // With this flag the mesh owns the data and frees it with the tile, but only if adding succeeds.
  // On failure it is still ours to free.
  if (dtStatusFailed(mesh.addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    return "navigation build failed: Detour could not add tile " + std::to_string(tileX) + ", " + std::to_string(tileZ);
  }
  polygons += polys->npolys;
  vertices += polys->nverts;
  return {};
}

NavMeshBuildReport NavMeshBuilder::Run(NavMesh::Impl& out) {
  const auto started = std::chrono::steady_clock::now();
  if (std::string bad = CheckInput(); !bad.empty()) return Fail(std::move(bad));
  if (std::string bad = Classify(); !bad.empty()) return Fail(std::move(bad));
  if (std::string bad = Configure(); !bad.empty()) return Fail(std::move(bad));

  // The bits needed to number all tiles: 7 x 11 = 77 tiles need 7, giving room for 128 tiles and
  // 2^15 = 32768 polygons in each.
  const int tileBits = std::max(1, static_cast<int>(std::ceil(std::log2(static_cast<double>(tilesX_ * tilesZ_)))));
  // Leaves at least 8 bits for polygons, so 256 per tile, and allows up to 2^14 = 16384 tiles.
  if (tileBits > kRefBits - 8) {
    return Fail("navigation geometry needs " + std::to_string(tilesX_ * tilesZ_) +
                " tiles, too many for Detour: raise tileSize or cellSize");
  }
  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, bmin_);
  meshParams.tileWidth = static_cast<float>(cfg_.tileSize) * cfg_.cs;
  meshParams.tileHeight = meshParams.tileWidth;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (kRefBits - tileBits);
  std::shared_ptr<dtNavMesh> mesh(dtAllocNavMesh(), DetourDeleter{});
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) return Fail("navigation build failed: Detour could not start a mesh");

  int polygons = 0, vertices = 0;
  for (int z = 0; z < tilesZ_; ++z) {
    for (int x = 0; x < tilesX_; ++x) {
      // Detour links each new tile to the neighbours already present, so seams join up as the grid
      // fills.
      if (std::string bad = BuildTile(x, z, *mesh, polygons, vertices); !bad.empty()) return Fail(std::move(bad));
    }
  }
  // Empty tiles count as success, so a level with nothing left shows up only in this total.
  if (polygons == 0) {
    std::ostringstream message;
    message << "navigation geometry has " << walkable_ << " walkable triangles but nothing is left after keeping "
            << "agentRadius (" << settings_.agentRadius << " m) from edges and agentHeight ("
            << settings_.agentHeight << " m) of headroom: the walkable surfaces are too small or too cramped";
    return Fail(message.str());
  }
  int nodes = 0;
  DetourQueryPtr query = nav_detail::MakeQuery(*mesh, polygons, nodes);
  if (!query) return Fail("navigation build failed: out of memory for the path query");

  // The query holds a plain pointer to the mesh. Moving the shared pointer keeps that address, and
  // both must be replaced together.
  out.mesh = std::move(mesh);
  out.query = std::move(query);
  out.boundsMin = nav_detail::ToGlm(bmin_);
  out.boundsMax = nav_detail::ToGlm(bmax_);
  out.polygonCount = polygons;
  out.queryNodes = nodes;

  NavMeshBuildReport report;
  report.ok = true;
  report.polygonCount = polygons;
  report.vertexCount = vertices;
  // Counts cells over the whole geometry, without the borders that tiles add.
  report.gridWidth = static_cast<int>(std::ceil((bmax_[0] - bmin_[0]) / cfg_.cs));
  report.gridDepth = static_cast<int>(std::ceil((bmax_[2] - bmin_[2]) / cfg_.cs));
  report.tileCount = tilesX_ * tilesZ_;
  report.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace engine
