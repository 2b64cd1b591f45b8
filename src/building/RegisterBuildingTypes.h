#pragma once

#include "engine/TypeRegistry.h"

namespace game {

// The sectioned levels' components: build spots and their material, refill trucks, the
// unlock and section managers and the end gate.
void RegisterBuildingTypes(engine::TypeRegistry& types);

}  // namespace game
