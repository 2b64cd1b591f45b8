// The shipped Model* templates are what the farm's working objects look like: the layout
// places them by name, so each must exist, be only renderers (no colliders or game parts),
// stand on the ground at its origin and have the size the layout plans around.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/PresentationTypes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTemplates = fs::path(HAYSTACK_CONTENT) / "templates";

// Largest part count per model: the busiest scene draws hundreds of them.
constexpr int kMostParts = 15;

struct ModelSize {
  const char* name;
  // Expected extent in metres along X (width), Y (height) and Z (depth); 0 leaves it free.
  float width;
  float height;
  float depth;
};
void PrintTo(const ModelSize& m, std::ostream* os) { *os << m.name; }

// The sizes the farm's layout is planned with.
const ModelSize kModels[] = {
    {"ModelCharacter", 0, 1.8f, 0},  {"ModelChicken", 0, 0.5f, 0},     {"ModelChick", 0, 0.25f, 0},
    {"ModelEgg", 0, 0.15f, 0},       {"ModelCorn", 0, 0, 0.3f},        {"ModelCornPlant", 0, 1.0f, 0},
    {"ModelFriedEgg", 0.3f, 0, 0},   {"ModelBill", 0.4f, 0, 0.2f},     {"ModelDesk", 2.0f, 0, 1.0f},
    {"ModelCooker", 1.5f, 0, 0},     {"ModelTrough", 2.0f, 0, 0.6f},   {"ModelShelf", 1.5f, 0, 0.8f},
    {"ModelFence", 2.0f, 0, 0},      {"ModelFencePost", 0, 0, 0},      {"ModelTree", 0, 0, 0},
    {"ModelBush", 0, 0, 0},          {"ModelBarn", 2.5f, 0, 0},        {"ModelFactory", 6.0f, 0, 5.0f},
    {"ModelBuyZone", 2.0f, 0, 2.0f}, {"ModelUpgradeRoom", 2.0f, 0, 2.0f}, {"ModelCustomer", 0, 1.7f, 0},
    {"ModelCustomerA", 0, 1.7f, 0},  {"ModelCustomerB", 0, 1.7f, 0},  {"ModelCustomerC", 0, 1.7f, 0},
    {"ModelCrate", 0, 0, 0},         {"ModelPlot", 2.0f, 0, 2.0f},     {"ModelTruck", 3.0f, 0, 6.0f},
    {"ModelPig", 0.62f, 0, 0},       {"ModelCow", 0.75f, 0, 0},        {"ModelMilk", 0, 0, 0},
    {"ModelPotato", 0.24f, 0, 0},    {"ModelPigFood", 0.34f, 0, 0.24f}, {"ModelGrass", 0.4f, 0, 0.28f},
    {"ModelPotatoPlant", 0.6f, 0, 0}, {"ModelGrassPlant", 0, 0, 0},
    {"ModelBee", 0, 0.35f, 0},       {"ModelFlowerPlant", 0, 0, 0},    {"ModelHive", 1.8f, 1.3f, 1.4f},
    {"ModelBoiler", 1.4f, 0, 1.4f},  {"ModelOven", 1.9f, 1.3f, 1.3f},
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Walk(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
  out.push_back(&object);
  for (const engine::Transform* child : object.transform().Children()) Walk(child->gameObject(), out);
}

class ModelTemplate : public ::testing::TestWithParam<ModelSize> {
 protected:
  void SetUp() override {
    // Every engine type content may name, so a stray collider reads and is then caught here.
    engine::RegisterPhysicsTypes(engine_.types());
    engine::RegisterAnimationTypes(engine_.types());
    engine::RegisterPresentationTypes(engine_.types());
  }
  engine::Engine engine_;
};

TEST_P(ModelTemplate, is_a_few_renderers_standing_on_the_ground_at_its_origin_in_its_planned_size) {
  const ModelSize& m = GetParam();
  const fs::path file = kTemplates / (std::string(m.name) + ".json");
  ASSERT_TRUE(fs::exists(file)) << file;
  const engine::ContentErrors errors = engine::ContentLoader::ReadTemplateText(engine_, m.name, ReadFile(file));
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  const engine::GameObject* model = engine_.FindTemplate(m.name);
  ASSERT_NE(model, nullptr);

  std::vector<const engine::GameObject*> objects;
  Walk(*model, objects);
  int parts = 0;
  bool any = false;
  engine::Bounds all;
  for (const engine::GameObject* o : objects) {
    for (const auto& component : o->Components()) {
      const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
      EXPECT_NE(renderer, nullptr) << o->name << " has a component that is not a MeshRenderer";
      if (renderer == nullptr) continue;
      ++parts;
      EXPECT_NE(renderer->shape, engine::PrimitiveShape::Mesh) << o->name << ": no mesh files are loaded";
      const engine::Bounds b = renderer->WorldBounds();
      if (!any) {
        all = b;
        any = true;
      } else {
        all.Encapsulate(b.Min());
        all.Encapsulate(b.Max());
      }
    }
  }
  EXPECT_GE(parts, 1);
  EXPECT_LE(parts, kMostParts);
  ASSERT_TRUE(any);

  const glm::vec3 lo = all.Min();
  const glm::vec3 hi = all.Max();
  EXPECT_NEAR(lo.y, 0.0f, 0.02f) << "the model should stand on the ground";
  EXPECT_LT(lo.x, 0.0f);
  EXPECT_GT(hi.x, 0.0f);
  EXPECT_LT(lo.z, 0.0f);
  EXPECT_GT(hi.z, 0.0f);
  // Overhangs (roofs, brims) may pass the planned size a little.
  const glm::vec3 size = hi - lo;
  const glm::vec3 planned(m.width, m.height, m.depth);
  for (int axis = 0; axis < 3; ++axis) {
    if (planned[axis] > 0.0f) {
      EXPECT_NEAR(size[axis], planned[axis], planned[axis] * 0.15f) << "along axis " << axis;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ModelTemplate, ::testing::ValuesIn(kModels),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ModelTemplates, every_shipped_model_file_is_one_the_layout_knows) {
  // A model added without a size here would go unchecked.
  for (const auto& entry : fs::directory_iterator(kTemplates)) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("Model", 0) != 0) continue;
    const bool known = std::any_of(std::begin(kModels), std::end(kModels),
                                   [&](const ModelSize& m) { return stem == m.name; });
    EXPECT_TRUE(known) << stem;
  }
}

}  // namespace
