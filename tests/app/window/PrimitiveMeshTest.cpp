/*
 * Builds the primitive meshes and checks them as plain triangle lists, three vertices to a
 * triangle with no index buffer. Each shape must face outwards, wind counter-clockwise and reach
 * exactly the half extents that PrimitiveMesh reports for it. The solid ones must also be closed,
 * which is tested by pairing up the directed edges of neighbouring triangles.
 */
#include "app/window/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using app::MeshVertex;
using app::Primitive;
using app::PrimitiveMesh;

struct ShapeCase {
  const char* name;
  Primitive shape;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// Where "outward" is measured from: the nearest point on the shape's core (the axis segment of
// a capsule's straight part, the centre of a box or sphere).
glm::vec3 CoreNearest(Primitive shape, glm::vec3 p) {
  // Clamping to -0.5..0.5 makes the rounded ends measure from their own centres and the straight
  // part from the axis at the same height.
  if (shape == Primitive::Capsule) return {0.0f, glm::clamp(p.y, -0.5f, 0.5f), 0.0f};
  // Only the side wall uses the axis. A cap's centroid lies at y 1 or -1 and falls through to the
  // centre; measured from the axis at its own height, its offset would be at right angles to the
  // normal and the product zero.
  if (shape == Primitive::Cylinder && std::abs(p.y) < 0.999f) return {0.0f, p.y, 0.0f};
  // A flat sheet has no inside, so a point one unit below stands in for it and an upward normal
  // counts as outward.
  if (shape == Primitive::Plane) return p - glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::vec3(0.0f);
}

TEST_P(PrimitiveShapes, triangles_face_outwards_with_unit_normals_and_counter_clockwise_winding) {
  const auto mesh = PrimitiveMesh::Build(GetParam().shape);
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.size(); i += 3) {
    const glm::vec3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    const glm::vec3 n = mesh[i].normal;
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "triangle " << i / 3;
    // The cross product of a triangle without area is zero, so this strict test rejects those too.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "triangle " << i / 3 << " winds clockwise";
    const glm::vec3 centroid = (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(centroid - CoreNearest(GetParam().shape, centroid), n), 0.0f)
        << "triangle " << i / 3 << " faces inwards";
  }
}

TEST_P(PrimitiveShapes, fills_exactly_its_documented_extents) {
  const auto mesh = PrimitiveMesh::Build(GetParam().shape);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : mesh) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const glm::vec3 half = PrimitiveMesh::HalfExtents(GetParam().shape);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], half[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -half[axis], 1e-4f) << "axis " << axis;
  }
}

class SolidShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SolidShapes, have_no_holes) {
  // Closed surface: every edge is used once in each direction.
  const auto mesh = PrimitiveMesh::Build(GetParam().shape);
  // Triangles carry their own copies of shared corners, so corners are matched by position.
  // Rounding to 1/10000 lets copies that differ by a tiny float error share one key.
  auto key = [](glm::vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
  for (std::size_t i = 0; i < mesh.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const auto from = key(mesh[i + e].position);
      const auto to = key(mesh[i + (e + 1) % 3].position);
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    // Neighbours that wind the same way run along their shared edge in opposite directions, so a
    // missing reverse edge means a gap or a flipped triangle.
    const auto back = edges.find({edge.second, edge.first});
    EXPECT_TRUE(back != edges.end() && back->second == 1) << "edge without a neighbour";
  }
}

// The plane is left out because the edges on its border have no neighbour; it joins only the
// PrimitiveShapes cases.
const ShapeCase kSolids[] = {{"Box", Primitive::Box},
                              {"Sphere", Primitive::Sphere},
                              {"Capsule", Primitive::Capsule},
                              {"Cylinder", Primitive::Cylinder}};
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes,
                         ::testing::Values(kSolids[0], kSolids[1], kSolids[2], kSolids[3],
                                           ShapeCase{"Plane", Primitive::Plane}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(All, SolidShapes, ::testing::ValuesIn(kSolids), CaseName);

TEST(PrimitiveMesh, disc_faces_up_and_stays_within_half_a_metre) {
  const auto disc = PrimitiveMesh::Disc(10);
  // Ten segments of one triangle each.
  EXPECT_EQ(disc.size(), 30u);
  for (const MeshVertex& v : disc) {
    EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
    EXPECT_LE(glm::length(v.position), 0.5f + 1e-5f);
  }
}

}  // namespace
