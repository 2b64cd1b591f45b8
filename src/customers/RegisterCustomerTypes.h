// Registers the customer and selling components (money zones, customer points, customers,
// buyer zones) with the engine's type registry, for content, scheduled calls and dumps.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterCustomerTypes(engine::TypeRegistry& types);

}  // namespace game
