#pragma once
// How the navigation mesh is voxelised and which agent it is carved for. The defaults suit a
// level of about 60 x 100 metres walked by people and animals up to 2 m tall: a 0.2 m cell
// gives a 300 x 500 grid in 7 x 11 tiles, built in a fraction of a second at scene load.
// Tiles keep polygons small, which keeps paths close to the shortest: the path search
// measures polygons by their edge midpoints, so a few huge polygons give detours.
// Mesh surfaces lie up to one cellHeight above the geometry they were built from.

#include <glm/vec3.hpp>

#include <string>

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.2f;        // horizontal voxel size, metres
  float cellHeight = 0.05f;     // vertical voxel size, metres
  int tileSize = 48;            // cells along a tile's side
  float agentRadius = 0.4f;     // walls and drops are kept this far from the walkable area
  float agentHeight = 1.8f;     // lower ceilings are not walkable
  float agentMaxClimb = 0.4f;   // steps up to this height are walkable
  float agentMaxSlope = 45.0f;  // degrees; steeper surfaces are not walkable
  float regionMinSize = 1.0f;   // metres^2; smaller isolated patches are dropped
  float regionMergeSize = 16.0f;         // metres^2; smaller regions merge into neighbours
  float edgeMaxLength = 12.0f;           // metres; longer outline edges are split
  float edgeMaxError = 1.3f;             // cells; how far an outline may stray from the voxels
  float detailSampleDistance = 6.0f;     // cells between height samples on a polygon
  float detailSampleMaxError = 1.0f;     // cell heights; allowed height error of the detail mesh
  // Half sizes of the box in which a point counts as lying on the mesh: path ends and agent
  // destinations are moved onto the mesh when it is this close.
  glm::vec3 locateExtents{1.0f, 2.0f, 1.0f};

  // Empty when every value is usable, else a message naming each bad field.
  [[nodiscard]] std::string Check() const;
};

}  // namespace engine
