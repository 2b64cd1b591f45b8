// LittleBeeField: the young-bee field next to a bee field, a YoungField whose young
// (YoungAnimal, standing up first) grow into bees that fly into their bee field (beeField)
// through transformA and transformB. Hatched young bees (from the hatcher) and the free one
// of a swarm down to its last bee come in at the appear point. The count of young bees
// ("littleBeenum" + fieldIndex) is written only when one grows up, and read back when the
// scene starts, so the free young bee is never saved on its own.
#pragma once

#include <string>

#include "animals/YoungField.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class BeeField;

class LittleBeeField final : public YoungField {
  HAYSTACK_COMPONENT(LittleBeeField)

 public:
  engine::Handle<BeeField> beeField;
  int fieldIndex = 0;

  LittleBeeField();

  template <class B>
  static void Reflect(B& b) {
    YoungField::Reflect(b);
    b.Field("beeField", &LittleBeeField::beeField);
    b.Field("fieldIndex", &LittleBeeField::fieldIndex);
  }

  void OnEnable() override;

  // A grown young bee or one back from the hatcher flies into the bee field; with no bee
  // field to go to it is gone.
  void SendHome(engine::GameObject& bee) override;
  [[nodiscard]] std::string CountKey() const override;
};

}  // namespace game
