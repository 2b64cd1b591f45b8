#pragma once
// Internal: runs the Recast pipeline (voxelise, filter, carve by the agent radius, split into
// regions, trace outlines, make polygons and a height detail mesh) over a NavMeshSource and
// hands the result to Detour. NavMesh::Build is the public way in.

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {

class NavMeshSource;

class NavMeshBuilder {
public:
  NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings);

  // Fills `out` and returns a report with ok set, or leaves `out` alone and says what failed.
  NavMeshBuildReport Run(NavMesh::Impl& out);

private:
  [[nodiscard]] std::string CheckInput() const;

  const NavMeshSource& source_;
  const NavMeshSettings& settings_;
};

}  // namespace engine
