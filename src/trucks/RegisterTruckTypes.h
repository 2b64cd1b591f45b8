// Registers the delivery trucks and their gift crates with the engine's type registry, for
// content, scheduled calls and dumps.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterTruckTypes(engine::TypeRegistry& types);

}  // namespace game
