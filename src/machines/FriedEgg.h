// FriedEgg: the cooking-food visual in a machine's pan (fried eggs, sausages, steaks). While
// it burns, a blend value rises from 0 to 1 at `burningSpeed` per second and drives up to
// three material colours from their start to their end colours, and on a skinned model
// optionally the first blend shape. The machine restarts it (StartOver) when the next food
// goes in and hides it when the product is made.
//
// The materials it drives are addressed by index (-1: none) on the chosen renderer.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/Renderer.h"

namespace game {

class FriedEgg : public engine::Component {
  HAYSTACK_COMPONENT(FriedEgg)

 public:
  bool isBurnable = false;
  bool isBurnt = false;
  bool isBurning = false;
  float burningSpeed = 0.5f;
  float currentBlendValue = 0.0f;
  engine::Handle<engine::Renderer> skinnedMeshRenderer;
  engine::Handle<engine::Renderer> meshRenderer;
  bool isUseSkinnedMesh = false;
  bool isUseBlendShape = false;
  int AdjMat_index_1 = -1;
  int AdjMat_index_2 = -1;
  int AdjMat_index_3 = -1;
  engine::Vec4 oriColor_1{1.0f};
  engine::Vec4 oriColor_2{1.0f};
  engine::Vec4 oriColor_3{1.0f};
  engine::Vec4 targetColor_1{1.0f};
  engine::Vec4 targetColor_2{1.0f};
  engine::Vec4 targetColor_3{1.0f};
  float effectTime = 1.2f;
  bool isJumpFood = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isBurnable", &FriedEgg::isBurnable);
    b.Field("isBurnt", &FriedEgg::isBurnt);
    b.Field("isBurning", &FriedEgg::isBurning);
    b.Field("burningSpeed", &FriedEgg::burningSpeed);
    b.Field("currentBlendValue", &FriedEgg::currentBlendValue);
    b.Field("skinnedMeshRenderer", &FriedEgg::skinnedMeshRenderer);
    b.Field("meshRenderer", &FriedEgg::meshRenderer);
    b.Field("isUseSkinnedMesh", &FriedEgg::isUseSkinnedMesh);
    b.Field("isUseBlendShape", &FriedEgg::isUseBlendShape);
    b.Field("AdjMat_index_1", &FriedEgg::AdjMat_index_1);
    b.Field("AdjMat_index_2", &FriedEgg::AdjMat_index_2);
    b.Field("AdjMat_index_3", &FriedEgg::AdjMat_index_3);
    b.Field("oriColor_1", &FriedEgg::oriColor_1);
    b.Field("oriColor_2", &FriedEgg::oriColor_2);
    b.Field("oriColor_3", &FriedEgg::oriColor_3);
    b.Field("targetColor_1", &FriedEgg::targetColor_1);
    b.Field("targetColor_2", &FriedEgg::targetColor_2);
    b.Field("targetColor_3", &FriedEgg::targetColor_3);
    b.Field("effectTime", &FriedEgg::effectTime);
    b.Field("isJumpFood", &FriedEgg::isJumpFood);
    b.Operation("GetOriginalColor", &FriedEgg::GetOriginalColor);
    b.Operation("StartOver", &FriedEgg::StartOver);
    b.Operation("Hide", &FriedEgg::Hide);
    b.Operation("StopBurning", &FriedEgg::StopBurning);
    b.Operation("FinishBurn", &FriedEgg::FinishBurn);
  }

  void OnFrame() override;

  void GetOriginalColor();
  void StartOver();
  void Hide();
  void StopBurning();
  void FinishBurn();

  // A material of the chosen renderer; none for -1, an index it lacks or no renderer.
  [[nodiscard]] std::optional<engine::Vec4> MaterialColor(int index) const;
  void SetMaterialColor(int index, engine::Vec4 color);
  // The first blend shape's weight (0..100); renderers hold no blend shapes, so it is kept here.
  [[nodiscard]] float BlendShapeWeight() const { return blendShapeWeight_; }

 private:
  [[nodiscard]] engine::Renderer* ChosenRenderer() const;

  float blendShapeWeight_ = 0.0f;
};

}  // namespace game
