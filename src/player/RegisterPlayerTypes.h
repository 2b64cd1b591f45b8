// Registers the player subsystem's components (items, the carried stack, the player and the
// joystick) with their content fields and bindable operations. Call once per engine before
// loading content or scheduling their operations by name.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types);

}  // namespace game
