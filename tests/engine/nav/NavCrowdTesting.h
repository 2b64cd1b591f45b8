// Shared by the crowd tests: the farm and split-room meshes built once per suite, and
// helpers to run a crowd and compare positions on the mesh.
#pragma once

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTestLevels.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <memory>

namespace navtest {

using engine::NavAgentId;
using engine::NavCrowd;
using engine::NavMesh;

inline constexpr float kFrame = 1.0f / 50.0f;

inline float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Runs frames until `done` holds; false if it never did within `seconds`.
inline bool RunUntil(NavCrowd& crowd, const std::function<bool()>& done, float seconds, float dt = kFrame) {
  for (float t = 0.0f; t < seconds; t += dt) {
    if (done()) return true;
    crowd.Update(dt);
  }
  return done();
}

inline void RunFor(NavCrowd& crowd, float seconds, float dt = kFrame) {
  for (float t = 0.0f; t < seconds; t += dt) crowd.Update(dt);
}

// Mesh surfaces lie up to one cell height (0.05 m) above the floor they were built from.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  const float across = Horizontal(actual, expected);
  const float up = actual.y - expected.y;
  if (across <= tolerance && up >= -0.01f && up <= 0.06f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << across
                                       << " across and " << up << " up from (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ")";
}

inline bool StandsStill(const NavCrowd& crowd, NavAgentId id) { return crowd.Velocity(id) == glm::vec3(0.0f); }

class NavCrowdOnFarm : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    farm_ = std::make_unique<NavMesh>();
    navtest::BuildOrFail(*farm_, Farm::Source());
    split_ = std::make_unique<NavMesh>();
    navtest::BuildOrFail(*split_, navtest::SplitRoom::Source());
  }
  static void TearDownTestSuite() {
    farm_.reset();
    split_.reset();
  }
  static inline std::unique_ptr<NavMesh> farm_;
  static inline std::unique_ptr<NavMesh> split_;
};

}  // namespace navtest
