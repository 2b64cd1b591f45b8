/*
 * Checks the bounds of mesh and line renderers, the reading of materials from JSON and the link
 * between a renderer's colour and its materials. The bounds tests place an object, set the
 * renderer's shape or points and compare the resulting box with one worked out by hand. The
 * material test calls the field codec directly, with a small context that looks objects up by
 * name, and expects a FieldError for content that does not fit.
 */
#include "engine/present/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/PresentationTypes.h"

namespace engine {
namespace {

// Compares each axis within 1e-4, since a 90 degree turn computed in floats need not land on exact
// numbers.
void ExpectVec(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Scaling comes first, then the turn swaps the x and z extents. A 1 x 1 x 1 box becomes 2 x 1 x 1
// and then 1 x 1 x 2; the flat 10 x 10 plane ends up as 10 x 0 x 20.
struct ShapeCase {
  PrimitiveShape shape;
  Vec3 size;  // world size at position (1, 2, 3), turned 90 degrees about up, scale (2, 1, 1)
};

class MeshBounds : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBounds, world_bounds_follow_the_shape_and_the_transform) {
  Engine engine;
  GameObject& o = engine.CreateObject("Box");
  o.transform().localPosition = {1.0f, 2.0f, 3.0f};
  o.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  o.transform().localScale = {2.0f, 1.0f, 1.0f};
  auto& r = o.AddComponent<MeshRenderer>();
  r.shape = GetParam().shape;
  Bounds b = r.WorldBounds();
  ExpectVec(b.center, {1.0f, 2.0f, 3.0f}, "centre");
  ExpectVec(b.Size(), GetParam().size, "size");
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshBounds,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, {1, 1, 2}},
                                           ShapeCase{PrimitiveShape::Sphere, {1, 1, 2}},
                                           ShapeCase{PrimitiveShape::Capsule, {1, 2, 2}},
                                           ShapeCase{PrimitiveShape::Cylinder, {1, 2, 2}},
                                           ShapeCase{PrimitiveShape::Plane, {10, 0, 20}}));

TEST(MeshRenderer, a_named_mesh_covers_the_bounds_content_gives_it) {
  Engine engine;
  GameObject& o = engine.CreateObject("Truck");
  o.transform().localPosition = {0.0f, 0.0f, 10.0f};
  auto& r = o.AddComponent<MeshRenderer>();
  r.shape = PrimitiveShape::Mesh;
  r.mesh = "truck";
  r.meshCenter = {0.0f, 1.0f, 0.0f};
  r.meshSize = {2.0f, 2.0f, 5.0f};
  // The box centre is meshCenter plus the object's position, (0, 1, 10), and half the size is (1,
  // 1, 2.5), so z runs from 7.5 to 12.5.
  Bounds b = r.WorldBounds();
  ExpectVec(b.Min(), {-1.0f, 0.0f, 7.5f}, "min");
  ExpectVec(b.Max(), {1.0f, 2.0f, 12.5f}, "max");
  EXPECT_TRUE(b.Contains({0.0f, 1.0f, 10.0f}));
  EXPECT_FALSE(b.Contains({0.0f, 3.0f, 10.0f}));
}

TEST(LineRenderer, bounds_cover_the_points_and_half_the_width_in_either_space) {
  Engine engine;
  GameObject& o = engine.CreateObject("Arrow");
  o.transform().localPosition = {10.0f, 0.0f, 0.0f};
  auto& line = o.AddComponent<LineRenderer>();
  line.width = 0.2f;
  line.SetPositions({{0, 0, 0}, {2, 0, 4}});
  ExpectVec(line.WorldBounds().Min(), {-0.1f, -0.1f, -0.1f}, "world points");
  // The points are world positions at this stage, so from an object at x = 10 the lowest x is 0 -
  // 10 - 0.1 = -10.1.
  ExpectVec(line.LocalBounds().Min(), {-10.1f, -0.1f, -0.1f}, "world points seen locally");
  line.useWorldSpace = false;
  // The same points now count from the object, which gives 0 + 10 - 0.1 = 9.9.
  ExpectVec(line.WorldBounds().Min(), {9.9f, -0.1f, -0.1f}, "local points");
  EXPECT_EQ(line.WorldPositions()[1], Vec3(12.0f, 0.0f, 4.0f));
  // Index 5 lies beyond the two points: the write is refused and the read gives zero.
  EXPECT_FALSE(line.SetPosition(5, {}));
  EXPECT_EQ(line.GetPosition(5), Vec3(0.0f));
}

// Resolves a string reference by object name and answers null to everything else. It holds a
// reference to the engine, so the engine must outlive it.
class NamedObjects final : public ReadContext {
 public:
  explicit NamedObjects(Engine& e) : engine_(e) {}
  GameObject* ResolveObject(const Json& ref) override {
    return ref.is_string() ? engine_.FindByName(ref.get<std::string>()) : nullptr;
  }
  Component* ResolveComponent(const Json&, std::string_view) override { return nullptr; }

 private:
  Engine& engine_;
};

TEST(Material, content_reads_a_material_object_and_names_a_wrong_field) {
  Engine engine;
  NamedObjects ctx(engine);
  std::vector<Material> materials;
  FieldCodec<std::vector<Material>>::Read(
      Json::parse(R"([{"color": [1, 0, 0, 1], "texture": "grass", "textureOffset": [0.5, 0]}])"),
      materials, ctx);
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(materials[0].texture, "grass");
  // The JSON does not mention the scale, so the default of 1 has to survive the read.
  EXPECT_EQ(materials[0].textureScale, Vec2(1.0f));

  for (auto [json, expected] : {std::pair{R"([{"colour": [1, 1, 1, 1]}])", "[0]: colour: unknown"},
                                std::pair{R"([{"color": [1, 1]}])", "[0]: color: expected [r, g, b, a]"},
                                std::pair{R"(["red"])", "[0]: expected a material object"}}) {
    try {
      FieldCodec<std::vector<Material>>::Read(Json::parse(json), materials, ctx);
      ADD_FAILURE() << json << " was accepted";
    } catch (const FieldError& e) {
      // The message must start with the list index and the cause; rfind at position 0 works as a
      // starts-with test, so any text after that is free to change.
      EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
    }
  }
}

TEST(Renderer, the_color_is_the_first_materials_and_a_renderer_without_one_gets_one) {
  Engine engine;
  auto& r = engine.CreateObject("Fence").AddComponent<MeshRenderer>();
  r.materials.clear();
  // With no material to hold it, the colour reads as white; setting a colour then adds the
  // material that stores it.
  EXPECT_EQ(r.color(), Vec4(1.0f));
  r.SetColor({0, 1, 0, 1});
  ASSERT_EQ(r.materials.size(), 1u);
  EXPECT_EQ(r.color(), Vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace engine
