// WipeSavedGame: starts the saved game over. Every saved key goes, and the game data and the
// scene's money counter read the empty store again at once, so nothing still held in memory
// (the old money above all) is written back by the next save.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void WipeSavedGame(engine::Engine& engine);

}  // namespace game
