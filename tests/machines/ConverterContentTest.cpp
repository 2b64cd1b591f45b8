/*
 * Reads scene text through the content loader and checks that the machines, stacks and tools come
 * up with the fields, references and defaults the text calls for. Each test registers the engine
 * types before it reads, then looks the components up by type. The first goes on to run the
 * physics, so that a turning stick has to make rice out of grain; the others check what loading
 * left behind, after one frame at most. The last reads faulty text and looks at the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "machines/ConverterScene.h"
#include "machines/ToolControl.h"

using convertertest::kSecond;
using game::ResourcesType;
using machinetest::MachineStations;

namespace {

// The scene gets this as the template RiceItem; the name passed when it is read has to match the
// one in kBarn's RiceObj.
constexpr std::string_view kRiceItem = R"({
  "components": [{"type": "ResourcesItem", "resourcesType": "Rice"}]
})";

// A threshing machine as a level holds it: stacks, appear point, the stick with its checker
// and trigger tip, and the four markers, wired by reference.
constexpr std::string_view kBarn = R"({
  "objects": [{
    "id": "thresher", "name": "ThreshingMachine", "position": [0, 0, 6],
    "components": [{
      "type": "ThreshingMachine", "GrainFeed": {"ref": "#input"}, "RiceSelf": {"ref": "#output"},
      "RiceAppearPoint": {"ref": "#appear"}, "RiceObj": {"template": "RiceItem"},
      "StickObj": {"ref": "#stick"}, "rotationSpeed": 360
    }],
    "children": [
      {"id": "input", "name": "Input", "components": [
        {"type": "Receiver", "firstType": "Grain", "numOfInput": 1, "isFastStacking": true}]},
      {"id": "output", "name": "Output", "position": [2, 0, 0], "components": [
        {"type": "FinishProduct", "Capacity": 4, "finishProductType": "Rice", "alignType": "Tower"}]},
      {"id": "appear", "name": "Appear", "position": [0, 1, 0]},
      {"id": "stick", "name": "Stick", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "ThrestingChecker", "totalTrigger": 4, "isPigFoodMachine": false}],
       "children": [{"name": "Tip", "position": [1.5, 0, 0], "components": [
         {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}]}]},
      {"name": "MarkerA", "tag": "ThrestingTrigger", "position": [0, 0, 1.5], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}]},
      {"name": "MarkerB", "tag": "ThrestingTrigger", "position": [1.06, 0, 1.06], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}]},
      {"name": "MarkerC", "tag": "ThrestingTrigger", "position": [0, 0, -1.5], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}]},
      {"name": "MarkerD", "tag": "ThrestingTrigger", "position": [-1.5, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}]}
    ]
  }]
})";

using machinetest::RegisterEngineTypes;

// The stick's tip sits 1.5 from the axis and so do the markers (1.06, 1.06 is about 1.5 along the
// diagonal), so one turn passes through all four, the checker's totalTrigger. Radius, marker count
// and totalTrigger have to change together.
TEST(ConverterContent, a_threshing_machine_from_content_threshes_carried_grain_into_rice) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  ASSERT_TRUE(engine::ContentLoader::ReadTemplateText(s.engine, "RiceItem", kRiceItem).Empty());
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, kBarn, "barn.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  auto* thresher = s.engine.FindComponent<game::ThreshingMachine>();
  ASSERT_NE(thresher, nullptr);
  game::Receiver& input = *thresher->GrainFeed;

  s.Carry({ResourcesType::Grain, ResourcesType::Grain});
  // Two grains get four stays, so the loop has slack. Its four frames are far short of the 50 that
  // a turn takes at 360 degrees a second, so no grain has been threshed yet when the input is
  // counted.
  for (int i = 0; i < 4; ++i) {
    input.PlayerStays(*s.playerObject);
    s.Run(1);
  }
  ASSERT_EQ(input.firstInputs.size(), 2u);
  // A turn a second; the last marker in the turn is the one at 315 degrees.
  s.Run(2 * kSecond + 10);
  // 110 frames are 2.2 s: two turns, one grain made into rice in each, and ten frames to spare.
  // The output holds 4, so room does not limit the result.
  EXPECT_EQ(thresher->RiceSelf->currentLoad, 2);
  EXPECT_TRUE(input.firstInputs.empty());
  EXPECT_EQ(thresher->RiceSelf->Outputs[1]->GetComponent<game::ResourcesItem>()->resourcesType, ResourcesType::Rice);
}

// No frame is run here, so the values are those that loading itself leaves, including the oven's
// adjusted interval. Oven and boiler can share one receiver for the same reason: nothing is taken
// from it.
TEST(ConverterContent, reads_the_clocked_machines_and_the_tool_by_their_content_names) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  // The odd spellings are the keys the loader looks for, and they match the C++ field names, so a
  // renamed field needs its content changed too.
  const std::string scene = R"({"objects": [
    {"id": "input", "name": "Input", "components": [{"type": "Receiver", "firstType": "Honey"}]},
    {"name": "Oven", "components": [{"type": "HoneyCakeMachine", "ResourcesReceiver": {"ref": "#input"},
      "productionInterval": 4, "capacity_Orignal": 3, "isInProduction": false}]},
    {"name": "Boiler", "components": [{"type": "CandleMachine", "GrainFeed": {"ref": "#input"},
      "productionInterval": 2, "productionInterval_Adj": 1.5}]},
    {"name": "Mill", "components": [{"type": "PigFoodMachine", "isFinishStickMovement": false, "rotationSpeed": 90}]},
    {"name": "Umbrella", "components": [{"type": "ToolControl", "isUmbellra": true,
      "OverideBackPos": [0, 0.4, -0.2], "OveridebackRotation": [0, 0, 90], "moveTime": 0.5}]}
  ]})";
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, scene, "farm.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  auto* oven = s.engine.FindComponent<game::HoneyCakeMachine>();
  auto* boiler = s.engine.FindComponent<game::CandleMachine>();
  auto* mill = s.engine.FindComponent<game::PigFoodMachine>();
  auto* umbrella = s.engine.FindComponent<game::ToolControl>();
  ASSERT_TRUE(oven && boiler && mill && umbrella);
  EXPECT_FLOAT_EQ(oven->productionInterval_Adj, 4.0f) << "set from the interval when unset";
  EXPECT_EQ(oven->capacity_Orignal, 3);
  EXPECT_FLOAT_EQ(boiler->productionInterval_Adj, 1.5f) << "kept when the content sets it";
  EXPECT_FLOAT_EQ(mill->rotationSpeed, 90.0f);
  EXPECT_TRUE(umbrella->isUmbellra);
  EXPECT_EQ(umbrella->OverideBackPos, engine::Vec3(0.0f, 0.4f, -0.2f));
  EXPECT_FLOAT_EQ(umbrella->moveTime, 0.5f);
  EXPECT_EQ(umbrella->backPos, engine::Vec3(-0.2f, -0.15f, -0.2f)) << "defaults where the content is silent";
}

// The tool starts in the hand, and one item put on the stack must send it to the back. The fork
// names #back ahead of the object that carries that id, so a reference has to resolve whatever the
// order in the text.
TEST(ConverterContent, a_carrier_from_content_holds_its_tool_by_reference) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  const std::string scene = R"({"objects": [{"name": "Farmer", "children": [
    {"id": "hand", "name": "Hand", "position": [0.5, 1, 0], "children": [
      {"id": "fork", "name": "Pitchfork", "position": [0, 0.2, 0], "components": [
        {"type": "ToolControl", "handParent": {"ref": "#hand"}, "backParent": {"ref": "#back"}}]}]},
    {"id": "back", "name": "Back", "position": [0, 1.4, -0.4]},
    {"name": "Stack", "components": [{"type": "CollectedResources", "withTool": true,
      "Tool": {"ref": "#fork", "component": "ToolControl"}, "forceToolBack": false, "isFastStacking": true}]}
  ]}]})";
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, scene, "farmer.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  auto* fork = s.engine.FindComponent<game::ToolControl>();
  game::CollectedResources* stack = nullptr;
  // The station scene has a carrier stack of its own, so a plain lookup by type could return that
  // one; the loop keeps the stack that came from the text.
  for (auto* candidate : s.engine.FindComponents<game::CollectedResources>()) {
    if (candidate != s.stack) stack = candidate;
  }
  ASSERT_TRUE(fork && stack);
  EXPECT_EQ(stack->Tool.Get(), fork);
  stack->AddResouces(s.MakeItem(ResourcesType::Egg), false);
  s.Run(1);
  EXPECT_TRUE(fork->IsOnBack);
  // The parent is compared, not the position, so the check holds even if the tool is still moving.
  EXPECT_EQ(fork->transform().Parent(), &fork->backParent->transform());
}

// The key is spelt right; what the loader must refuse is its value, a string where kBarn has the
// number 4.
TEST(ConverterContent, names_a_misspelt_machine_field_and_where_it_stands) {
  MachineStations s;
  RegisterEngineTypes(s.engine);
  const std::string scene = R"({"objects": [{"name": "Mill", "components": [
    {"type": "ThrestingChecker", "totalTrigger": "four"}]}]})";
  const auto errors = engine::ContentLoader::ReadSceneText(s.engine, scene, "farm.json");
  ASSERT_FALSE(errors.Empty());
  const std::string message = errors.ToString();
  EXPECT_NE(message.find("farm.json"), std::string::npos) << message;
  EXPECT_NE(message.find("totalTrigger"), std::string::npos) << message;
}

}  // namespace
