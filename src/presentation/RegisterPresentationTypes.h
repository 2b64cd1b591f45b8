#pragma once
// Registers the game camera and the guidance and effect components with their content fields
// and bindable operations. Call once per engine before loading content.

#include "engine/TypeRegistry.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& types);

}  // namespace game
