// LittleBeeField: the young-bee field next to a bee field. Hatched young bees (from the
// hatcher) and the free one of a swarm down to its last bee stand up here, wander, and after
// their growth time turn into grown bees that fly into the bee field (_beeeField) through
// transformA and transformB. The count of young bees ("littleBeenum" + fieldIndex) is
// written only when one grows up, and read back when the scene starts.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class BeeField;

class LittleBeeField : public engine::Component {
  HAYSTACK_COMPONENT(LittleBeeField)

 public:
  engine::Handle<engine::GameObject> LittleBeeAppearPoint;
  engine::Handle<engine::GameObject> LittleBeeObj;
  engine::Handle<engine::GameObject> BeeObj;
  std::vector<engine::Handle<engine::GameObject>> LittleBees;
  engine::Handle<BeeField> _beeeField;
  engine::Handle<engine::GameObject> transformA;
  engine::Handle<engine::GameObject> transformB;
  int fieldIndex = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("LittleBeeAppearPoint", &LittleBeeField::LittleBeeAppearPoint);
    b.Field("LittleBeeObj", &LittleBeeField::LittleBeeObj);
    b.Field("BeeObj", &LittleBeeField::BeeObj);
    b.Field("LittleBees", &LittleBeeField::LittleBees);
    b.Field("_beeeField", &LittleBeeField::_beeeField);
    b.Field("transformA", &LittleBeeField::transformA);
    b.Field("transformB", &LittleBeeField::transformB);
    b.Field("fieldIndex", &LittleBeeField::fieldIndex);
    b.Operation("AddStartUpLittleBee", &LittleBeeField::AddStartUpLittleBee);
    b.Operation("AddFakeLittleBee", &LittleBeeField::AddFakeLittleBee);
  }

  void OnEnable() override;
  void OnStart() override;

  void AddStartUpLittleBee();
  // A young bee that is not saved and not capped: the free one of a last bee.
  void AddFakeLittleBee();
  // A young bee at the appear point (the hatcher's too): standing up, growing.
  engine::GameObject* AddLittleBee();
  void LittleBeeGrowth(engine::GameObject& littleBee);

  [[nodiscard]] int YoungCount() const;

 private:
  void SaveCount();
};

}  // namespace game
