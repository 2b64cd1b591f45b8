// Registers the production machines' components (the cooking family, its cook and its
// cooking-food visual, the simple converters with their turn checker, and the carried
// tool) with their content fields and bindable operations.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterMachineTypes(engine::TypeRegistry& types);

}  // namespace game
