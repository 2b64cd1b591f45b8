#include "animals/LittleBeeField.h"

#include <algorithm>

#include "animals/BeeControl.h"
#include "animals/BeeField.h"
#include "animals/LittleBeeControl.h"
#include "animals/RoamLeg.h"
#include "base/CountLimits.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {
// Young bees appear within this many metres of the appear point.
constexpr float kBroodYoungSpread = 2.0f;
}  // namespace

void LittleBeeField::OnEnable() {
  // The young-bee field being there opens the bee field for catching.
  if (_beeeField) {
    _beeeField->isDoorAvailable = true;
    _beeeField->SetCatchBeeAvaviable();
  }
}

void LittleBeeField::OnStart() { AddStartUpLittleBee(); }

void LittleBeeField::AddStartUpLittleBee() {
  const int stored = engine().store().GetInt(saved::Numbered(saved::kLittleBeeCount, fieldIndex), 0);
  const int count = std::clamp(stored, 0, kMostChickens);
  for (int i = 0; i < count; ++i) AddLittleBee();
}

void LittleBeeField::AddFakeLittleBee() { AddLittleBee(); }

GameObject* LittleBeeField::AddLittleBee() {
  if (!LittleBeeObj) return nullptr;
  engine::Random& random = engine().random();
  GameObject& young = engine().Instantiate(*LittleBeeObj, &transform());
  const engine::Vec3 base =
      LittleBeeAppearPoint ? LittleBeeAppearPoint->transform().localPosition : engine::Vec3(0.0f);
  const glm::vec2 offset = random.InsideUnitCircle() * kBroodYoungSpread;
  young.transform().localPosition = base + engine::Vec3(offset.x, 0.0f, offset.y);
  FaceRandomly(young.transform(), random);
  if (auto* control = young.GetComponent<LittleBeeControl>()) control->SetField(*this);
  LittleBees.emplace_back(&young);
  return &young;
}

void LittleBeeField::LittleBeeGrowth(GameObject& littleBee) {
  const engine::Vec3 at = littleBee.transform().localPosition;
  auto it = std::find_if(LittleBees.begin(), LittleBees.end(),
                         [&](const Handle<GameObject>& h) { return h.Get() == &littleBee; });
  if (it != LittleBees.end()) LittleBees.erase(it);
  engine().Destroy(littleBee);
  if (BeeObj && _beeeField && _beeeField->WalkableArea && transformA && transformB) {
    GameObject& bee = engine().Instantiate(*BeeObj, &transform());
    bee.transform().localPosition = at;
    if (auto* control = bee.GetComponent<BeeControl>())
      control->MoveToBeeField(*_beeeField, *_beeeField->WalkableArea, *transformA, *transformB);
  }
  SaveCount();
}

int LittleBeeField::YoungCount() const {
  return static_cast<int>(std::count_if(LittleBees.begin(), LittleBees.end(),
                                        [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

void LittleBeeField::SaveCount() {
  engine().store().SetInt(saved::Numbered(saved::kLittleBeeCount, fieldIndex), YoungCount());
}

}  // namespace game
