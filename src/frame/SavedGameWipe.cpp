/*
 * Empties the store, then reloads the game data before the money counters, because they copy their
 * amount from it.
 */
#include "frame/SavedGameWipe.h"

#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "frame/MoneyManager.h"

namespace game {

void WipeSavedGame(engine::Engine& engine) {
  engine.store().DeleteAll();
  if (DataManager* data = engine.registry().Get<DataManager>()) data->Load();
  for (MoneyManager* money : engine.FindComponents<MoneyManager>(true)) money->CopyFromGameData();
}

}  // namespace game
