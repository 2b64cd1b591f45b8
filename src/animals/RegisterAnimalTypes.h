// Registers the animal and field components (pens, chickens, chicks, crops...) so content
// can create them and set their fields.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterAnimalTypes(engine::TypeRegistry& types);

}  // namespace game
