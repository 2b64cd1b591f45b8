/*
 * Plays one burn at a time: StartOver resets the state and shows the food, OnFrame advances the
 * blend and writes the colours, and reaching 1 ends the burn through FinishBurn. Colours are read
 * and written on the chosen renderer, and indices it lacks are passed over.
 */
#include "machines/FriedEgg.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

using engine::Vec4;

engine::Renderer* FriedEgg::ChosenRenderer() const {
  return isUseSkinnedMesh ? skinnedMeshRenderer.Get() : meshRenderer.Get();
}

std::optional<Vec4> FriedEgg::MaterialColor(int index) const {
  const engine::Renderer* renderer = ChosenRenderer();
  if (renderer == nullptr || index < 0 || index >= static_cast<int>(renderer->materials.size())) return std::nullopt;
  return renderer->materials[static_cast<std::size_t>(index)].color;
}

void FriedEgg::SetMaterialColor(int index, Vec4 color) {
  engine::Renderer* renderer = ChosenRenderer();
  if (renderer == nullptr || index < 0 || index >= static_cast<int>(renderer->materials.size())) return;
  renderer->materials[static_cast<std::size_t>(index)].color = color;
}

// Has to run before a burn: a later call would take half-burnt colours as the start.
void FriedEgg::GetOriginalColor() {
  const int indices[3] = {AdjMat_index_1, AdjMat_index_2, AdjMat_index_3};
  Vec4* colors[3] = {&oriColor_1, &oriColor_2, &oriColor_3};
  for (int slot = 0; slot < 3; ++slot) {
    if (indices[slot] == -1) continue;
    if (const auto current = MaterialColor(indices[slot])) *colors[slot] = *current;
  }
}

void FriedEgg::StartOver() {
  isBurnt = false;
  isBurning = true;
  // The third material keeps its colour: the food starts over from the first two.
  SetMaterialColor(AdjMat_index_1, oriColor_1);
  SetMaterialColor(AdjMat_index_2, oriColor_2);
  currentBlendValue = 0.0f;
  if (isUseBlendShape && isUseSkinnedMesh) blendShapeWeight_ = 0.0f;
  gameObject().SetActive(true);
}

void FriedEgg::Hide() { gameObject().SetActive(false); }

void FriedEgg::StopBurning() {
  // Food not marked burnable ignores this and burns to the end.
  if (isBurnable && !isBurnt) isBurning = false;
}

void FriedEgg::FinishBurn() {
  isBurnt = true;
  isBurning = false;
}

void FriedEgg::OnFrame() {
  if (!isBurning) return;
  // At speed 0.5 a burn lasts 2 seconds; after half a second the value is 0.25 and the blend shape
  // weight, where used, 25.
  currentBlendValue += time().deltaTime * burningSpeed;
  if (isUseSkinnedMesh) {
    if (currentBlendValue >= 1.0f) {
      FinishBurn();
      // A skinned model ends with the previous frame's colours and weight; the other path goes on
      // to write the exact end colours.
      return;
    }
    if (isUseBlendShape) blendShapeWeight_ = currentBlendValue * 100.0f;
  } else if (currentBlendValue >= 1.0f) {
    FinishBurn();
    currentBlendValue = 1.0f;
  }
  const float t = engine::Clamp01(currentBlendValue);
  const int indices[3] = {AdjMat_index_1, AdjMat_index_2, AdjMat_index_3};
  const Vec4 from[3] = {oriColor_1, oriColor_2, oriColor_3};
  const Vec4 to[3] = {targetColor_1, targetColor_2, targetColor_3};
  for (int slot = 0; slot < 3; ++slot) {
    if (indices[slot] != -1) SetMaterialColor(indices[slot], glm::mix(from[slot], to[slot], t));
  }
}

}  // namespace game
