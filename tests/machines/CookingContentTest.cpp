/*
 * Loads a whole kitchen from scene text and follows eggs from the player's stack through the input
 * stack and the cooker to the output stack and back to the player. The intervals in the text and
 * the frame counts in the test belong together, so a change to one needs a look at the other. A
 * second test checks the error for an unknown layout name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "machines/MachineScene.h"

using game::ResourcesType;
using machinetest::MachineStations;

namespace {

// Becomes the template FriedEggItem that the cooker's OutputObject names, so it has to be read
// under that name.
constexpr std::string_view kFriedEggItem = R"({
  "components": [{"type": "ResourcesItem", "resourcesType": "FriedEgg"}]
})";

// A fried-egg cooker as a level would hold it: input and output stacks, the appear point,
// the cook, smoke and the pan, all wired by reference.
constexpr std::string_view kKitchen = R"({
  "objects": [{
    "id": "cooker", "name": "FriedEggCooker", "position": [4, 0, 0],
    "components": [{
      "type": "FriedEggCooker",
      "receiver": {"ref": "#input"}, "finishProduct": {"ref": "#output"},
      "firstInputType": "Egg", "capacity": 3, "productionInterval": 0.5, "productMovingSpeed": 8,
      "OutputObject": {"template": "FriedEggItem"}, "productFirstAppearPoint": {"ref": "#appear"},
      "chef": {"ref": "#chef"}, "cookingEgg": {"ref": "#pan"}, "particlesEffects": [{"ref": "#smoke"}]
    }],
    "children": [
      {"id": "input", "name": "Input", "components": [
        {"type": "Receiver", "firstType": "Egg", "numOfInput": 1, "firstInputCap": 6,
         "firstPos": {"ref": "#inputPos"}, "firstAlignPoint": {"ref": "#inputPos"},
         "isFastStacking": true, "withInterval": true, "interval": 0.05}],
       "children": [{"id": "inputPos", "name": "InputPos", "position": [0, 0.5, -1]}]},
      {"id": "output", "name": "Output", "position": [1.5, 0, 0], "components": [
        {"type": "FinishProduct", "Capacity": 9, "finishProductType": "FriedEgg",
         "alignType": "SmallBulk", "alignSpeed": 10, "isSellable": true}]},
      {"id": "appear", "name": "Appear", "position": [0, 1, 0]},
      {"id": "chef", "name": "Chef", "components": [{"type": "Chef"}]},
      {"id": "smoke", "name": "Smoke", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
      {"id": "pan", "name": "Pan", "active": false, "components": [
        {"type": "MeshRenderer", "materials": [{"color": [1, 1, 1, 1]}, {"color": [1, 0.9, 0.2, 1]}]},
        {"type": "FriedEgg", "meshRenderer": {"ref": "#pan", "component": "MeshRenderer"}, "AdjMat_index_1": 0, "AdjMat_index_2": 1,
         "oriColor_1": [1, 1, 1, 1], "targetColor_1": [0.9, 0.8, 0.6, 1],
         "oriColor_2": [1, 0.9, 0.2, 1], "targetColor_2": [0.9, 0.5, 0.1, 1]}]}
    ]
  }]
})";

using machinetest::RegisterEngineTypes;

TEST(CookingContent, a_kitchen_from_content_cooks_delivered_eggs_into_fried_eggs) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  ASSERT_TRUE(engine::ContentLoader::ReadTemplateText(s.engine, "FriedEggItem", kFriedEggItem).Empty());
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, kKitchen, "kitchen.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  auto* cooker = s.engine.FindComponent<game::FriedEggCooker>();
  ASSERT_NE(cooker, nullptr);
  game::Receiver& input = *cooker->receiver;
  game::FinishProduct& output = *cooker->finishProduct;
  EXPECT_EQ(output.alignType, game::AlignType::SmallBulk);
  EXPECT_FLOAT_EQ(cooker->productionInterval_Adj, 0.5f);

  // The corn lies between the eggs so that the receiver must leave it and still take the eggs on
  // both sides.
  s.Carry({ResourcesType::Egg, ResourcesType::Corn, ResourcesType::Egg});
  s.Run(30);
  // Each stay is followed by 3 frames, 0.06 s, just over the receiver's interval of 0.05 s, so the
  // wait between items has passed by the next stay. Ten stays leave plenty for two eggs.
  for (int i = 0; i < 10; ++i) {
    input.PlayerStays(*s.playerObject);
    s.Run(3);
  }
  // Both eggs went in; the cooker has been cooking on its own clock meanwhile.
  EXPECT_EQ(input.firstInputs.size() + static_cast<std::size_t>(cooker->currentLoad), 2u);
  ASSERT_EQ(s.stack->Count(), 1);
  EXPECT_EQ(s.CarriedType(0), ResourcesType::Corn);

  // One more interval of 0.5 s uses up any egg that is left; two products stay below the capacity
  // of 3.
  s.RunSeconds(0.5);
  EXPECT_TRUE(input.firstInputs.empty());
  EXPECT_EQ(cooker->currentLoad, 2);
  EXPECT_TRUE(cooker->particlesEffects[0]->IsPlaying());
  // What the product's arrival event calls, once per product.
  ASSERT_TRUE(cooker->CallOperation("ProductionFinishPositioning"));
  ASSERT_TRUE(cooker->CallOperation("ProductionFinishPositioning"));
  ASSERT_EQ(output.currentLoad, 2);
  // Another interval has to pass before the cooker finds its input empty and turns the effects
  // off.
  s.RunSeconds(0.5);
  EXPECT_FALSE(cooker->isProductionEffectOn) << "no eggs left";
  s.Run(60);
  // Positions count from 1 and the list from 0, so Outputs[1] belongs at GetProductPos(2). The 60
  // frames before this let the product come to rest.
  EXPECT_EQ(output.Outputs[1]->transform().localPosition, output.GetProductPos(2));
  EXPECT_EQ(output.Outputs[0]->GetComponent<game::ResourcesItem>()->resourcesType, ResourcesType::FriedEgg);

  // One stay hands over one product: the carried corn plus one fried egg makes 2, and the output
  // goes from 2 to 1.
  output.PlayerStays(*s.playerObject);
  ASSERT_EQ(s.stack->Count(), 2);
  EXPECT_EQ(s.CarriedType(1), ResourcesType::FriedEgg);
  EXPECT_EQ(output.currentLoad, 1);
}

TEST(CookingContent, names_a_misspelt_layout_and_where_it_stands) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  const std::string scene = R"({"objects": [{"name": "Output", "components": [
    {"type": "FinishProduct", "alignType": "Diagonal"}]}]})";
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, scene, "kitchen.json");
  ASSERT_FALSE(errors.Empty());
  const std::string message = errors.ToString();
  EXPECT_NE(message.find("kitchen.json"), std::string::npos) << message;
  EXPECT_NE(message.find("alignType"), std::string::npos) << message;
  // The text says Diagonal, so SmallBulk can only be in the message if the loader lists names it
  // accepts.
  EXPECT_NE(message.find("SmallBulk"), std::string::npos) << message;
}

}  // namespace
