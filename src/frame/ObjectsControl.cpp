/*
 * Switches each listed object that still exists to isEnable.
 */
#include "frame/ObjectsControl.h"

namespace game {

void ObjectsControl::ApplyToObjects() {
  for (const auto& o : objects) {
    if (engine::GameObject* object = o.Get()) object->SetActive(isEnable);
  }
}

}  // namespace game
