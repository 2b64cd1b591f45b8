// ContentCalls: reaching components of other subsystems by their registered type name, for
// the few places where the frame talks to a component it does not link against by type (the
// offline-money panel's amount, the phone order's camera visit). A component that is absent,
// or a field it lacks, makes the call do nothing.
#pragma once

#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

// The first component of that type name on the object or below it, inactive ones included.
[[nodiscard]] engine::Component* FindComponentByType(const engine::GameObject& root, std::string_view typeName);
// The first live component of that type name in the engine, inactive objects included.
[[nodiscard]] engine::Component* FindComponentByType(const engine::Engine& engine, std::string_view typeName);
// Writes an int content field through the type registry; false when there is no such field.
bool SetContentField(engine::Component& component, std::string_view field, int value);

}  // namespace game
