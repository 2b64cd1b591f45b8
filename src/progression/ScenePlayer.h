// The level's player: the object tagged "Player", or else the first player component.
#pragma once

#include "engine/Engine.h"
#include "player/Player.h"

namespace game {

[[nodiscard]] inline Player* FindScenePlayer(const engine::Engine& engine) {
  if (const engine::GameObject* tagged = engine.FindWithTag("Player")) {
    if (auto* p = tagged->GetComponent<Player>()) return p;
  }
  return engine.FindComponent<Player>();
}

}  // namespace game
