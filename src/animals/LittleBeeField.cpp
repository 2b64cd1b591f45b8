#include "animals/LittleBeeField.h"

#include "animals/BeeField.h"
#include "base/CountLimits.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"

namespace game {

LittleBeeField::LittleBeeField() {
  // A swarm's young are not capped: the bee field keeps the swarm under its MaxBee.
  MaxYoung = kMostChickens;
  savesNewcomers_ = false;
}

void LittleBeeField::OnEnable() {
  YoungField::OnEnable();
  // The young-bee field being there opens the bee field for catching.
  if (beeField) {
    beeField->isDoorAvailable = true;
    beeField->SetCatchBeeAvaviable();
  }
}

void LittleBeeField::SendHome(engine::GameObject& bee) {
  if (beeField) {
    beeField->FlyIn(bee);
  } else {
    engine().Destroy(bee);
  }
}

std::string LittleBeeField::CountKey() const { return saved::Numbered(saved::kLittleBeeCount, fieldIndex); }

}  // namespace game
