// Registers the item stations' components (input and output stacks, piles) with their
// content fields and bindable operations.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterStationTypes(engine::TypeRegistry& types);

}  // namespace game
