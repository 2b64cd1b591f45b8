// Registers every component of the game frame (game data, money counter, game manager, sound
// and settings) with its content fields and bindable operations.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterFrameTypes(engine::TypeRegistry& types);

}  // namespace game
