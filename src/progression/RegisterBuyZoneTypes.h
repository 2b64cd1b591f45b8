#pragma once
// Registers the money road of unlocking (buy zones and the level's unlock record) with their
// content fields and bindable operations. Call once per engine before loading content.

#include "engine/TypeRegistry.h"

namespace game {

void RegisterBuyZoneTypes(engine::TypeRegistry& types);

}  // namespace game
