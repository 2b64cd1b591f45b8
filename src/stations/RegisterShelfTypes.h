// Registers the shelf, selling point and trash can components with the engine's type
// registry, for content, scheduled calls and dumps.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterShelfTypes(engine::TypeRegistry& types);

}  // namespace game
