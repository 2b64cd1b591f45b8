/*
 * Builds the geometry that navigation tests walk on, as sources of quads and boxes tagged with an
 * area, and turns a source into a mesh. SetOrigin is called before the shape it names, so the
 * order of the calls matters.
 */
#include "engine/nav/NavTestLevels.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace navtest {

using engine::NavArea::Animals;
using engine::NavArea::Ground;
using engine::NavArea::NotWalkable;

// The first edge runs along +z and the second along +x; their cross product is +y, so the floor
// faces up.
void AddFloor(engine::NavMeshSource& source, float minX, float minZ, float maxX, float maxZ, float y, int area) {
  source.AddQuad({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}, area);
}

engine::NavMeshSource Farm::Source() {
  engine::NavMeshSource source;
  source.SetOrigin("Ground");
  AddFloor(source, -kHalf, -kHalf, kHalf, kHalf, 0.0f, Ground);
  source.SetOrigin("Pen");
  AddFloor(source, kPenMin, kPenMin, kPenMax, kPenMax, 0.0f, Animals);
  source.SetOrigin("Block");
  // AddBox takes a centre and half extents: -10 and -6 give centre -8 and half 2. With y centre 1
  // and half height 1 the block stands on the floor.
  const float centre = (kBlockMin + kBlockMax) * 0.5f;
  const float half = (kBlockMax - kBlockMin) * 0.5f;
  source.AddBox(glm::translate(glm::mat4(1.0f), {centre, 1.0f, centre}), {half, 1.0f, half}, NotWalkable);
  return source;
}

// Height is ignored. A margin of 0.5 widens the block's span to -10.5 to -5.5, borders excluded; a
// negative one shrinks it.
bool Farm::InBlock(const glm::vec3& p, float margin) {
  return p.x > kBlockMin - margin && p.x < kBlockMax + margin && p.z > kBlockMin - margin && p.z < kBlockMax + margin;
}

bool Farm::InPen(const glm::vec3& p, float margin) {
  return p.x > kPenMin - margin && p.x < kPenMax + margin && p.z > kPenMin - margin && p.z < kPenMax + margin;
}

engine::NavMeshSource SplitRoom::Source() {
  engine::NavMeshSource source;
  AddFloor(source, -10.0f, -5.0f, 10.0f, 5.0f, 0.0f, Ground);
  source.SetOrigin("Wall");
  // The half depth of 6 exceeds the floor's 5, so the wall leaves no gap at either end.
  source.AddBox(glm::translate(glm::mat4(1.0f), {0.0f, 1.5f, 0.0f}), {0.25f, 1.5f, 6.0f}, NotWalkable);
  return source;
}

// ASSERT_TRUE returns from this function only; the calling test runs on unless it checks for a
// fatal failure.
void BuildOrFail(engine::NavMesh& mesh, const engine::NavMeshSource& source, const engine::NavMeshSettings& settings) {
  const engine::NavMeshBuildReport report = mesh.Build(source, settings);
  ASSERT_TRUE(report.ok) << report.message;
}

}  // namespace navtest
