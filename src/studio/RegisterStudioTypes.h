#pragma once

#include "engine/TypeRegistry.h"

namespace game {

// The dance studio's components, for content, buttons, animation events and scheduled calls.
void RegisterStudioTypes(engine::TypeRegistry& types);

}  // namespace game
