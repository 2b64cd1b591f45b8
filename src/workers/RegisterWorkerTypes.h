// Registers the hired helpers' components with their content fields and bindable operations.
#pragma once

#include "engine/TypeRegistry.h"

namespace game {

void RegisterWorkerTypes(engine::TypeRegistry& types);

}  // namespace game
