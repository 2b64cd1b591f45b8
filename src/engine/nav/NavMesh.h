#pragma once
// The level's navigation mesh, built with Recast from a NavMeshSource when a scene loads,
// and the queries the game asks of it: the nearest walkable point within a distance and a
// path between two points, each limited to a set of areas (a mask, see NavTypes.h).
//
//   NavMesh mesh;
//   NavMeshBuildReport report = mesh.Build(source);      // report.message says what was wrong
//   auto hit = mesh.SamplePosition(p, 5.0f, NavArea::MaskOf(NavArea::Animals));
//   NavPath path = mesh.CalculatePath(from, hit->position, NavArea::AllAreas);
//
// A NavCrowd walks agents on the mesh. A mesh may be rebuilt or cleared while crowds use
// it; they move over to the new mesh on their next call. Queries are for one thread: the
// mesh owns a single Detour query object. The mesh must outlive the crowds that use it.

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class NavMeshSource;

struct NavMeshBuildReport {
  bool ok = false;
  std::string message;  // empty on success
  int polygonCount = 0;
  int vertexCount = 0;
  int gridWidth = 0;  // cells along x
  int gridDepth = 0;  // cells along z
  int tileCount = 0;
  double milliseconds = 0.0;
};

class NavMesh {
public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. On failure the mesh is left empty and the report names the problem.
  NavMeshBuildReport Build(const NavMeshSource& source, const NavMeshSettings& settings = {});
  void Clear();

  [[nodiscard]] bool IsBuilt() const;
  // Changes on every successful build and every clear, so users can tell the mesh changed.
  [[nodiscard]] std::uint32_t Generation() const { return generation_; }
  [[nodiscard]] const NavMeshSettings& Settings() const { return settings_; }
  [[nodiscard]] int PolygonCount() const;
  // Bounds of the geometry the mesh was built from.
  [[nodiscard]] glm::vec3 BoundsMin() const;
  [[nodiscard]] glm::vec3 BoundsMax() const;

  // The point of the mesh nearest to `point` within `maxDistance`, on the areas of
  // `areaMask`; nothing when there is none.
  [[nodiscard]] std::optional<NavSample> SamplePosition(const glm::vec3& point, float maxDistance,
                                                        int areaMask) const;
  // A path over the areas of `areaMask`. Both ends are moved onto the mesh when it lies
  // within Settings().locateExtents; otherwise the path is Invalid. An end that cannot be
  // reached gives a Partial path to the reachable point nearest to it.
  [[nodiscard]] NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask) const;
  // The area of the mesh under (or over) `point`, NavArea::NotWalkable where there is none.
  [[nodiscard]] int AreaAt(const glm::vec3& point) const;

  // Detour objects stay behind this; NavCrowd and the benchmark reach them via NavMeshImpl.h.
  struct Impl;
  [[nodiscard]] const Impl* Internals() const { return impl_.get(); }

private:
  std::unique_ptr<Impl> impl_;
  NavMeshSettings settings_;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
