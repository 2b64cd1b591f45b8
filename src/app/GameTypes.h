// Every component type the game's content can name: the engine's own and each subsystem's.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace app
