#pragma once
// Internal: runs the Recast pipeline over a NavMeshSource, one square tile at a time
// (voxelise, filter, block solid volumes, carve by the agent radius, split into regions,
// trace outlines, make polygons and a height detail mesh) and stitches the tiles into one
// Detour mesh. NavMesh::Build is the public way in.

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"

#include <Recast.h>

#include <string>
#include <vector>

namespace engine {

class NavMeshSource;

class NavMeshBuilder {
public:
  NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings);

  // Fills `out` and returns a report with ok set, or leaves `out` alone and says what failed.
  NavMeshBuildReport Run(NavMesh::Impl& out);

private:
  [[nodiscard]] std::string CheckInput() const;
  // Sets each triangle's Recast area (0 where it cannot be stood on) and the bounds; says
  // why when nothing at all is walkable.
  [[nodiscard]] std::string Classify();
  [[nodiscard]] std::string Configure();
  // Builds one tile into `mesh`; `polygons` grows by the tile's polygon count.
  [[nodiscard]] std::string BuildTile(int tileX, int tileZ, dtNavMesh& mesh, int& polygons, int& vertices);

  const NavMeshSource& source_;
  const NavMeshSettings& settings_;
  std::vector<unsigned char> areas_;
  std::vector<float> footprints_;  // per triangle: min x, min z, max x, max z
  float bmin_[3] = {0, 0, 0};
  float bmax_[3] = {0, 0, 0};
  int walkable_ = 0;
  rcConfig cfg_{};
  int tilesX_ = 0;
  int tilesZ_ = 0;
};

}  // namespace engine
