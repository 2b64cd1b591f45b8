// Small levels for the navigation tests, each built once and shared by a suite.
#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

#include <glm/vec3.hpp>

namespace navtest {

// A 40 x 40 m field of ground (area 1) around the origin with a 12 x 12 m pen of area 4 at
// x, z in [4, 16] and a solid 4 x 2 x 4 m block at x, z in [-10, -6].
struct Farm {
  static constexpr float kHalf = 20.0f;
  static constexpr float kPenMin = 4.0f;
  static constexpr float kPenMax = 16.0f;
  static constexpr float kBlockMin = -10.0f;
  static constexpr float kBlockMax = -6.0f;
  [[nodiscard]] static engine::NavMeshSource Source();
  [[nodiscard]] static bool InBlock(const glm::vec3& p, float margin);
  [[nodiscard]] static bool InPen(const glm::vec3& p, float margin);
};

// A 20 x 10 m floor cut in two by a 3 m tall wall along x = 0: nothing on one side can
// reach the other.
struct SplitRoom {
  [[nodiscard]] static engine::NavMeshSource Source();
};

// The level's floor, counter-clockwise seen from above.
void AddFloor(engine::NavMeshSource& source, float minX, float minZ, float maxX, float maxZ, float y, int area);

// Builds or fails the test with the build's message.
void BuildOrFail(engine::NavMesh& mesh, const engine::NavMeshSource& source,
                 const engine::NavMeshSettings& settings = {});

}  // namespace navtest
