/*
 * Builds meshes from small hand-made levels and checks what a build reports and what the queries
 * answer: nearest point, area under a point, and path. Failed builds get a table of their own,
 * where each row spoils one input and names part of the message it must cause. Query tests are
 * table-driven as well and read the farm and split-room meshes held by the fixture, while tests
 * that build, fail or clear use a local mesh. Expected positions carry tolerances because the mesh
 * is cut on a 0.2 m grid and ends a little inside the real edges.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavTestLevels.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

using namespace engine;
using navtest::AddFloor;
using navtest::Farm;

namespace {

constexpr int kAll = NavArea::AllAreas;
const int kMeshPenOnly = NavArea::MaskOf(NavArea::Animals);

float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Base of the query fixtures. Tests must only read the two meshes, because every test in a suite
// gets the same ones.
class NavMeshOnFarm : public ::testing::Test {
protected:
  // Runs once per suite, not once per program: each fixture derived from this one is a suite of
  // its own and builds both meshes again.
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
  // Static, so the meshes outlive the fixture object that is created anew for each test.
  static inline std::unique_ptr<NavMesh> farm_;
  static inline std::unique_ptr<NavMesh> split_;
};

TEST(NavMeshBuild, a_field_with_a_pen_and_a_block_builds_into_polygons_covering_the_field) {
  NavMesh mesh;
  const NavMeshBuildReport report = mesh.Build(Farm::Source());
  ASSERT_TRUE(report.ok) << report.message;
  EXPECT_TRUE(report.message.empty());
  EXPECT_TRUE(mesh.IsBuilt());
  EXPECT_GT(report.polygonCount, 0);
  EXPECT_EQ(report.polygonCount, mesh.PolygonCount());
  EXPECT_EQ(report.gridWidth, 200);  // 40 m at 0.2 m cells
  EXPECT_EQ(report.gridDepth, 200);
  // The bounds are those of the source geometry. The walkable surface stops short of them, near
  // 19.6 on a field that ends at 20.
  EXPECT_FLOAT_EQ(mesh.BoundsMin().x, -Farm::kHalf);
  EXPECT_FLOAT_EQ(mesh.BoundsMax().z, Farm::kHalf);
}

struct BadBuild {
  // Also becomes the test's name, so it has to be unique in the table and made of letters, digits
  // and underscores.
  const char* name;
  // Gets an empty source and default settings, and changes only what the case is about.
  std::function<void(NavMeshSource&, NavMeshSettings&)> make;
  const char* expected;  // part of the message
};
void PrintTo(const BadBuild& c, std::ostream* os) { *os << c.name; }

class NavMeshRejects : public ::testing::TestWithParam<BadBuild> {};

TEST_P(NavMeshRejects, bad_input_with_a_message_naming_what_is_wrong_and_leaves_the_mesh_empty) {
  NavMesh mesh;
  // Starts from a good mesh, so the checks below show that a failed build discards it and does not
  // keep answering from old data.
  navtest::BuildOrFail(mesh, Farm::Source());
  const std::uint32_t before = mesh.Generation();
  NavMeshSource source;
  NavMeshSettings settings;
  GetParam().make(source, settings);
  const NavMeshBuildReport report = mesh.Build(source, settings);
  EXPECT_FALSE(report.ok);
  EXPECT_NE(report.message.find(GetParam().expected), std::string::npos) << report.message;
  // The earlier mesh is gone and every query answers "nothing" rather than crash.
  EXPECT_FALSE(mesh.IsBuilt());
  // A failed build counts as a change too, so anyone who remembers the generation notices that the
  // mesh is gone.
  EXPECT_NE(mesh.Generation(), before);
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5.0f, kAll).has_value());
  EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, kAll).status, NavPathStatus::Invalid);
  EXPECT_EQ(mesh.AreaAt({0, 0, 0}), NavArea::NotWalkable);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshRejects,
    ::testing::Values(
        BadBuild{"empty", [](NavMeshSource&, NavMeshSettings&) {}, "empty"},
        BadBuild{"nan_corner",
                 [](NavMeshSource& s, NavMeshSettings&) {
                   // The floor takes up triangles 0 and 1, which makes the bad one triangle 2.
                   // Corners also count from 0, so the NaN in the second point is reported as
                   // corner 1.
                   AddFloor(s, 0, 0, 10, 10, 0, NavArea::Ground);
                   s.SetOrigin("Pen/Floor");
                   s.AddTriangle({0, 0, 0}, {0, kNaN, 1}, {1, 0, 0}, NavArea::Ground);
                 },
                 "triangle 2 (from 'Pen/Floor'): corner 1 is not a finite point"},
        BadBuild{"area_too_large",
                 [](NavMeshSource& s, NavMeshSettings&) { AddFloor(s, 0, 0, 10, 10, 0, 16); },
                 "triangle 0: area 16 is out of range 0 to 15"},
        BadBuild{"area_negative",
                 [](NavMeshSource& s, NavMeshSettings&) { AddFloor(s, 0, 0, 10, 10, 0, -2); },
                 "area -2 is out of range"},
        BadBuild{"floor_wound_clockwise",
                 [](NavMeshSource& s, NavMeshSettings&) {
                   // The order of the corners decides which way a face looks. Here the edges (10,
                   // 0, 0) and (10, 0, 10) have the cross product (0, -100, 0), so both triangles
                   // of the quad point down.
                   s.AddQuad({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, NavArea::Ground);
                 },
                 "2 face downwards"},
        BadBuild{"only_solid_geometry",
                 [](NavMeshSource& s, NavMeshSettings&) { AddFloor(s, 0, 0, 10, 10, 0, NavArea::NotWalkable); },
                 "2 have area 0"},
        BadBuild{"only_a_wall",
                 [](NavMeshSource& s, NavMeshSettings&) {
                   // The normal of this quad is horizontal, which makes its slope 90 degrees, and
                   // no other triangle is left to build from.
                   s.AddQuad({0, 0, 0}, {0, 3, 0}, {10, 3, 0}, {10, 0, 0}, NavArea::Ground);
                 },
                 "2 are steeper than agentMaxSlope"},
        BadBuild{"zero_cell_size",
                 [](NavMeshSource& s, NavMeshSettings& c) {
                   // The floor is valid, so the setting is the only thing that can be refused. The
                   // next two cases do the same.
                   AddFloor(s, 0, 0, 10, 10, 0, NavArea::Ground);
                   c.cellSize = 0.0f;
                 },
                 "cellSize must be between 0.01 and 10 (got 0)"},
        BadBuild{"vertical_slope_limit",
                 [](NavMeshSource& s, NavMeshSettings& c) {
                   AddFloor(s, 0, 0, 10, 10, 0, NavArea::Ground);
                   c.agentMaxSlope = 90.0f;
                 },
                 "agentMaxSlope must be in [0, 90) degrees"},
        BadBuild{"flat_locate_box",
                 [](NavMeshSource& s, NavMeshSettings& c) {
                   AddFloor(s, 0, 0, 10, 10, 0, NavArea::Ground);
                   c.locateExtents.y = 0.0f;
                 },
                 "locateExtents.y must be > 0"},
        BadBuild{"stray_far_geometry",
                 [](NavMeshSource& s, NavMeshSettings&) {
                   AddFloor(s, 0, 0, 10, 10, 0, NavArea::Ground);
                   // The two floors span 5001 m. At 0.2 m cells that is about 25000 cells a side,
                   // or some 625 million in all, for two small patches of ground.
                   AddFloor(s, 5000, 5000, 5001, 5001, 0, NavArea::Ground);
                 },
                 "raise cellSize or check for stray far-away geometry"},
        BadBuild{"floor_smaller_than_the_agent",
                 [](NavMeshSource& s, NavMeshSettings&) { AddFloor(s, 0, 0, 0.6f, 0.6f, 0, NavArea::Ground); },
                 "too small or too cramped"},
        BadBuild{"mesh_index_out_of_range",
                 [](NavMeshSource& s, NavMeshSettings&) {
                   const std::array<glm::vec3, 3> v{glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)};
                   // Six indices form two triangles. The second one, triangle 1, asks for vertex 7
                   // when there are only three.
                   const std::array<std::uint32_t, 6> i{0, 1, 2, 0, 1, 7};
                   s.SetOrigin("Barn");
                   s.AddMesh(v, i, glm::mat4(1.0f), NavArea::Ground);
                 },
                 "mesh triangle 1 from 'Barn': index 7 is out of range (3 vertices)"}),
    [](const ::testing::TestParamInfo<BadBuild>& row) { return std::string(row.param.name); });

TEST(NavMeshBuild, each_build_and_clear_changes_the_generation) {
  NavMesh mesh;
  const std::uint32_t empty = mesh.Generation();
  navtest::BuildOrFail(mesh, Farm::Source());
  const std::uint32_t first = mesh.Generation();
  navtest::BuildOrFail(mesh, Farm::Source());
  const std::uint32_t second = mesh.Generation();
  mesh.Clear();
  EXPECT_NE(empty, first);
  // Both builds use the same source, so the generation counts builds and does not depend on the
  // content.
  EXPECT_NE(first, second);
  EXPECT_NE(second, mesh.Generation());
  EXPECT_FALSE(mesh.IsBuilt());
}

struct SlopeCase {
  float degrees;
  bool walkable;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class NavMeshSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(NavMeshSlope, ramps_are_walkable_only_up_to_the_max_slope) {
  // A flat floor and, beside it, a 6 m long ramp rising along +x.
  NavMeshSource source;
  // Keeps the steep case buildable: with the 60 degree ramp alone no walkable triangle would be
  // left and the build would be refused.
  AddFloor(source, -10, -3, 0, 3, 0, NavArea::Ground);
  // Over 6 m the ramp climbs 2.18 m at 20 degrees and 10.39 m at 60.
  const float rise = 6.0f * std::tan(glm::radians(GetParam().degrees));
  source.AddQuad({0, 0, -3}, {0, 0, 3}, {6, rise, 3}, {6, rise, -3}, NavArea::Ground);
  NavMesh mesh;
  navtest::BuildOrFail(mesh, source);
  // Halfway up the ramp and 3 m away from the flat floor, so the floor cannot answer in place of
  // the ramp.
  const glm::vec3 middle(3.0f, rise * 0.5f, 0.0f);
  EXPECT_EQ(mesh.AreaAt(middle), GetParam().walkable ? NavArea::Ground : NavArea::NotWalkable);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavMeshSlope, ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{60.0f, false}));

TEST(NavMeshBuild, the_top_of_a_walkable_box_is_walkable_at_its_height) {
  NavMeshSource source;
  AddFloor(source, -10, -10, 10, 10, 0, NavArea::Ground);
  // The box is centred at y = 0.15 with a half height of 0.15, so it stands on the floor and its
  // top is at 0.3.
  source.AddBox(glm::translate(glm::mat4(1.0f), {0.0f, 0.15f, 0.0f}), {3.0f, 0.15f, 3.0f}, 5);
  NavMesh mesh;
  navtest::BuildOrFail(mesh, source);
  EXPECT_EQ(mesh.AreaAt({0.0f, 0.3f, 0.0f}), 5);
  // Starts 0.7 m above the top of the box. The floor around it must not be returned, hence the
  // height check below.
  const auto hit = mesh.SamplePosition({0.0f, 1.0f, 0.0f}, 2.0f, kAll);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->position.y, 0.3f, 0.1f);
  // A low step (under agentMaxClimb) joins the floor: the top can be walked onto.
  EXPECT_EQ(mesh.CalculatePath({-8, 0, -8}, {0, 0.3f, 0}, kAll).status, NavPathStatus::Complete);
}

struct SampleCase {
  const char* name;
  glm::vec3 point;
  // Measured in three dimensions, so height uses it up as well: a point 5 m above the ground finds
  // nothing within 2 m.
  float maxDistance;
  int mask;
  bool found;
  glm::vec3 expected;  // when found
  int area;            // when found
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class NavMeshSample : public NavMeshOnFarm, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSample, sample_position_finds_the_nearest_point_of_the_allowed_areas_within_the_distance) {
  const SampleCase& c = GetParam();
  const std::optional<NavSample> hit = farm_->SamplePosition(c.point, c.maxDistance, c.mask);
  // Has to be an ASSERT: if a point was expected and none came back, the lines below would read an
  // empty optional.
  ASSERT_EQ(hit.has_value(), c.found);
  if (!c.found) return;
  EXPECT_LT(glm::distance(hit->position, c.expected), 0.3f) << hit->position.x << " " << hit->position.z;
  // The reported distance must belong to the reported position, not to the rounded one in the
  // table.
  EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
  EXPECT_LE(hit->distance, c.maxDistance);
  EXPECT_EQ(hit->area, c.area);
}

// Several rows are pairs around a limit. From the origin the pen corner is sqrt(4² + 4²) = 5.66 m
// away, so 5 misses it and 7 reaches it. From x = 30 the mesh edge at 19.6 is 10.4 m away, so 5
// misses and 11 reaches.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSample,
    ::testing::Values(
        SampleCase{"above_the_ground", {1, 1, 2}, 2.0f, kAll, true, {1, 0, 2}, NavArea::Ground},
        SampleCase{"too_high_above", {1, 5, 2}, 2.0f, kAll, false, {}, 0},
        SampleCase{"inside_the_block_lands_beside_it", {-8, 1, -6.5f}, 3.0f, kAll, true, {-8, 0, -5.6f},
                   NavArea::Ground},
        SampleCase{"pen_only_out_of_reach", {0, 0, 0}, 5.0f, kMeshPenOnly, false, {}, 0},
        SampleCase{"pen_only_at_the_pen_corner", {0, 0, 0}, 7.0f, kMeshPenOnly, true, {4, 0, 4}, NavArea::Animals},
        SampleCase{"in_the_pen", {10, 0, 10}, 1.0f, kAll, true, {10, 0, 10}, NavArea::Animals},
        SampleCase{"beyond_the_field", {30, 0, 0}, 5.0f, kAll, false, {}, 0},
        SampleCase{"beyond_the_field_reached", {30, 0, 0}, 11.0f, kAll, true, {19.6f, 0, 0}, NavArea::Ground},
        SampleCase{"an_area_that_does_not_exist", {0, 0, 0}, 50.0f, NavArea::MaskOf(7), false, {}, 0},
        SampleCase{"negative_distance", {0, 0, 0}, -1.0f, kAll, false, {}, 0},
        SampleCase{"nan_point", {kNaN, 0, 0}, 5.0f, kAll, false, {}, 0}),
    [](const ::testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

struct AreaCase {
  glm::vec3 point;
  int area;
};
void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") is area " << c.area;
}

class NavMeshArea : public NavMeshOnFarm, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(NavMeshArea, area_at_reads_the_area_under_a_point_and_the_larger_number_wins_where_floors_overlap) {
  EXPECT_EQ(farm_->AreaAt(GetParam().point), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavMeshArea,
                         ::testing::Values(AreaCase{{10, 0, 10}, NavArea::Animals},   // pen over ground
                                           AreaCase{{0, 0.5f, 0}, NavArea::Ground},   // just above ground
                                           AreaCase{{-8, 2, -8}, NavArea::NotWalkable},  // top of the block
                                           AreaCase{{-8, 0, -8}, NavArea::NotWalkable},  // under the block
                                           AreaCase{{25, 0, 0}, NavArea::NotWalkable}));  // off the field

struct PathCase {
  const char* name;
  // Chooses the mesh: the split room if true, otherwise the farm.
  bool splitRoom;
  glm::vec3 from;
  glm::vec3 to;
  int mask;
  NavPathStatus status;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class NavMeshPath : public NavMeshOnFarm, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavMeshPath, calculate_path_reports_complete_partial_or_invalid) {
  const PathCase& c = GetParam();
  const NavMesh& mesh = c.splitRoom ? *split_ : *farm_;
  const NavPath path = mesh.CalculatePath(c.from, c.to, c.mask);
  ASSERT_EQ(path.status, c.status) << ToString(path.status);
  // An invalid path has no corners, so the test must leave before it reads the first and last one.
  if (path.status == NavPathStatus::Invalid) {
    EXPECT_TRUE(path.corners.empty());
    return;
  }
  // Even the shortest usable path holds a start and an end.
  ASSERT_GE(path.corners.size(), 2u);
  EXPECT_LT(Horizontal(path.corners.front(), c.from), 0.3f);
  if (path.status == NavPathStatus::Complete) {
    EXPECT_LT(Horizontal(path.corners.back(), c.to), 0.3f);
  } else {
    // A blocked path ends on the near side of the wall, as close to the target as it gets.
    EXPECT_LT(path.corners.back().x, -0.25f);
    // These limits fit a path that comes from negative x towards the wall of the split room. A
    // partial row with another layout would need its own.
    EXPECT_GT(path.corners.back().x, -1.0f);
  }
}

// An end that is off the mesh or outside the mask makes the path invalid; partial is for two ends
// that are both on the mesh but not connected. A crowd differs here, as it sends its agent to the
// nearest edge and reports partial. A start 0.8 m above the ground is moved onto it, while one at
// 9 m is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshPath,
    ::testing::Values(
        PathCase{"across_the_field", false, {-15, 0, 0}, {15, 0, 2}, kAll, NavPathStatus::Complete},
        PathCase{"within_the_pen", false, {6, 0, 6}, {14, 0, 14}, kMeshPenOnly, NavPathStatus::Complete},
        PathCase{"pen_only_to_outside", false, {6, 0, 6}, {0, 0, 0}, kMeshPenOnly, NavPathStatus::Invalid},
        PathCase{"target_off_the_mesh", false, {0, 0, 0}, {60, 0, 60}, kAll, NavPathStatus::Invalid},
        PathCase{"start_off_the_mesh", false, {0, 9, 0}, {5, 0, 5}, kAll, NavPathStatus::Invalid},
        PathCase{"start_slightly_off_is_moved_on", false, {0, 0.8f, 0}, {5, 0, 5}, kAll, NavPathStatus::Complete},
        PathCase{"blocked_by_a_wall", true, {-5, 0, 0}, {5, 0, 0}, kAll, NavPathStatus::Partial}),
    [](const ::testing::TestParamInfo<PathCase>& row) { return std::string(row.param.name); });

TEST_F(NavMeshOnFarm, a_path_past_the_block_goes_around_it_and_no_leg_cuts_through) {
  const glm::vec3 from(-15, 0, -8), to(-2, 0, -8);
  const NavPath path = farm_->CalculatePath(from, to, kAll);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // Two corners would be a straight line, so a third one shows that the path bends.
  EXPECT_GT(path.corners.size(), 2u);
  EXPECT_GT(path.Length(), glm::distance(from, to) + 0.5f);
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Checks points along each leg, since both corners can lie clear of the block while the line
    // between them crosses it. A step of 0.02 puts the points 20 cm apart on a 10 m leg.
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      ASSERT_FALSE(Farm::InBlock(p, 0.2f)) << "leg " << i << " at " << p.x << ", " << p.z;
    }
  }
}

}  // namespace
