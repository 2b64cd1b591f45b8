/*
 * Checks how a cooking food blends its material colours and blend shape from raw to done, and when
 * its burning and burnt flags change. MakeFood builds one food on a renderer with four materials.
 * A test then calls StartOver or GetOriginalColor, lets scene frames advance the blend value, and
 * compares the colours, weight and flags that result. Where only the flags matter, the burn
 * methods are called directly and no frames run.
 */
#include <gtest/gtest.h>

#include "engine/present/MeshRenderer.h"
#include "machines/MachineScene.h"

using engine::Vec4;
using game::FriedEgg;
using machinetest::MachineStations;

namespace {

// Red, green and blue each change by a different amount, so a mixed-up channel shows: halfway from
// kRaw to kDone is (0.8, 0.7, 0.5, 1).
const Vec4 kRaw(1.0f, 1.0f, 1.0f, 1.0f);
const Vec4 kDone(0.6f, 0.4f, 0.0f, 1.0f);
const Vec4 kRawEdge(0.8f, 0.8f, 0.8f, 1.0f);
const Vec4 kDoneEdge(0.2f, 0.2f, 0.2f, 1.0f);

void ExpectColor(std::optional<Vec4> actual, Vec4 expected) {
  // The assertion guards the dereference below. It leaves only this helper, so the calling test
  // carries on after a failure here.
  ASSERT_TRUE(actual.has_value());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR((*actual)[i], expected[i], 1e-4f);
}

// The renderer goes into just one of the two renderer fields, chosen by skinned, and the other
// keeps its default. Slots 0, 2 and 3 are driven while slot 1 is left out, so slot numbers and
// colour numbers differ on purpose.
FriedEgg& MakeFood(MachineStations& s, bool skinned, bool blendShape) {
  engine::Engine::BuildScope scope(s.engine);
  auto& object = s.engine.CreateObject("Food");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.materials.resize(4);
  auto& food = object.AddComponent<FriedEgg>();
  if (skinned) {
    food.skinnedMeshRenderer = &renderer;
  } else {
    food.meshRenderer = &renderer;
  }
  food.AdjMat_index_1 = 0;
  food.AdjMat_index_2 = 2;
  food.AdjMat_index_3 = 3;
  food.oriColor_1 = kRaw;
  food.targetColor_1 = kDone;
  food.oriColor_2 = kRawEdge;
  food.targetColor_2 = kDoneEdge;
  food.oriColor_3 = kRawEdge;
  food.targetColor_3 = kDone;
  food.isUseSkinnedMesh = skinned;
  food.isUseBlendShape = blendShape;
  return food;
}

TEST(FriedEgg, cooks_from_its_start_colours_to_its_end_colours_in_two_seconds) {
  MachineStations s;
  FriedEgg& food = MakeFood(s, false, false);
  // Slot 3 starts at its done colour so that a reset to kRawEdge in StartOver could not go
  // unnoticed.
  food.SetMaterialColor(3, kDone);
  food.gameObject().SetActive(false);
  food.StartOver();
  EXPECT_TRUE(food.gameObject().ActiveSelf());
  ExpectColor(food.MaterialColor(0), kRaw);
  ExpectColor(food.MaterialColor(2), kRawEdge);
  // The third material is not reset.
  ExpectColor(food.MaterialColor(3), kDone);

  s.RunSeconds(1.0);
  EXPECT_NEAR(food.currentBlendValue, 0.5f, 1e-4f);
  ExpectColor(food.MaterialColor(0), glm::mix(kRaw, kDone, 0.5f));
  ExpectColor(food.MaterialColor(3), glm::mix(kRawEdge, kDone, 0.5f));
  EXPECT_FALSE(food.isBurnt);

  // Frame times summed in floats reach 1 one frame after two seconds.
  s.Run(51);
  EXPECT_TRUE(food.isBurnt);
  EXPECT_FALSE(food.isBurning);
  EXPECT_FLOAT_EQ(food.currentBlendValue, 1.0f);
  ExpectColor(food.MaterialColor(0), kDone);
  ExpectColor(food.MaterialColor(2), kDoneEdge);

  s.Run(10);
  EXPECT_FLOAT_EQ(food.currentBlendValue, 1.0f) << "a burnt food stops advancing";
  food.StartOver();
  EXPECT_FALSE(food.isBurnt);
  EXPECT_FLOAT_EQ(food.currentBlendValue, 0.0f);
  ExpectColor(food.MaterialColor(0), kRaw);
}

TEST(FriedEgg, a_skinned_food_drives_its_blend_shape_and_stops_before_its_last_colour) {
  MachineStations s;
  FriedEgg& food = MakeFood(s, true, true);
  food.StartOver();
  s.RunSeconds(1.0);
  // The weight runs from 0 to 100, a hundred times the blend value: 0.5 after one second gives 50.
  EXPECT_NEAR(food.BlendShapeWeight(), 50.0f, 1e-2f);
  s.Run(51);
  EXPECT_TRUE(food.isBurnt);
  EXPECT_GE(food.currentBlendValue, 1.0f) << "not clamped on a skinned model";
  const auto last = food.MaterialColor(0);
  ASSERT_TRUE(last.has_value());
  // One frame adds 0.01 to the blend, which moves this colour by about 0.012, so the 0.05 limit
  // allows roughly four frames of distance from kDone.
  EXPECT_LT(glm::length(*last - kDone), 0.05f);
  EXPECT_GT(glm::length(*last - kDone), 0.0f) << "the finishing frame leaves the colours";
  food.StartOver();
  EXPECT_FLOAT_EQ(food.BlendShapeWeight(), 0.0f);
}

TEST(FriedEgg, reads_start_colours_only_from_materials_it_drives) {
  MachineStations s;
  FriedEgg& food = MakeFood(s, false, false);
  // A negative index switches a slot off: oriColor_2 keeps kRawEdge although material 2 is painted
  // kDone below.
  food.AdjMat_index_2 = -1;
  food.SetMaterialColor(0, kDone);
  food.SetMaterialColor(2, kDone);
  food.GetOriginalColor();
  EXPECT_EQ(food.oriColor_1, kDone);
  EXPECT_EQ(food.oriColor_2, kRawEdge);
  EXPECT_EQ(food.oriColor_3, engine::Vec4(1.0f)) << "read from the renderer's third material";

  food.AdjMat_index_1 = 9;
  food.GetOriginalColor();
  EXPECT_EQ(food.oriColor_1, kDone) << "a material the renderer lacks is skipped";
  food.meshRenderer = nullptr;
  food.StartOver();
  s.Run(5);
  EXPECT_FALSE(food.MaterialColor(0).has_value());
}

TEST(FriedEgg, drives_only_the_renderer_its_settings_choose) {
  MachineStations s;
  FriedEgg& food = MakeFood(s, true, false);
  auto& plain = s.engine.CreateObject("Plain").AddComponent<engine::MeshRenderer>();
  food.meshRenderer = &plain;
  food.StartOver();
  s.RunSeconds(1.0);
  // Both renderers begin white, the same as kRaw, so one staying white and the other leaving it
  // shows which was driven.
  EXPECT_EQ(plain.materials[0].color, engine::Vec4(1.0f));
  EXPECT_NE(food.skinnedMeshRenderer->materials[0].color, kRaw);
}

TEST(FriedEgg, stops_burning_only_when_burnable_and_not_yet_burnt) {
  MachineStations s;
  FriedEgg& food = MakeFood(s, false, false);
  food.StartOver();
  food.StopBurning();
  EXPECT_TRUE(food.isBurning);
  food.isBurnable = true;
  food.StopBurning();
  EXPECT_FALSE(food.isBurning);
  // Sets the burnt flag without running any frames, even though burning had already been stopped.
  food.FinishBurn();
  EXPECT_TRUE(food.isBurnt);
  food.Hide();
  EXPECT_FALSE(food.gameObject().ActiveSelf());
}

}  // namespace
