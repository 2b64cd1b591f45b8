// The saved-state store of the running session, as a service so game code reaches it with
// engine.GetService<SaveSlot>().store(). It starts in memory; a front end opens the player's
// save file and moves it in with Use() before the first scene loads.
#pragma once

#include "engine/Service.h"
#include "engine/store/SaveStore.h"

namespace engine {

class SaveSlot final : public Service {
 public:
  explicit SaveSlot(Engine& engine) : Service(engine), store_(SaveStore::InMemory()) {}

  void Use(SaveStore store) { store_ = std::move(store); }
  [[nodiscard]] SaveStore& store() { return store_; }
  [[nodiscard]] const SaveStore& store() const { return store_; }

 private:
  SaveStore store_;
};

}  // namespace engine
