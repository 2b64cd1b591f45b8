// Registers the upgrade components with their content fields and bindable operations.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterProgressionTypes(engine::TypeRegistry& types);

}  // namespace game
