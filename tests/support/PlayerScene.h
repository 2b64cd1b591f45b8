// The part every game-side test level shares: an engine whose haptics go to a recording
// back end, the player tagged "Player" with its carried stack, fixed 0.02 s frames (each
// runs exactly one physics step) and loose items of any kind. Subsystem scenes derive from
// it, register their types and call AddPlayer inside their own BuildScope, where the order
// of their other objects needs it.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace scenetest {

inline constexpr double kFrame = 0.02;

struct PlayerScene {
  engine::Engine engine;
  engine::RecordingHapticsBackend* haptics = nullptr;
  engine::GameObject* playerObject = nullptr;
  game::Player* player = nullptr;
  game::CollectedResources* stack = nullptr;
  int made = 0;

  PlayerScene() {
    auto backend = std::make_unique<engine::RecordingHapticsBackend>();
    haptics = backend.get();
    engine.GetService<engine::HapticsService>().SetBackend(std::move(backend));
  }

  // The player and its stack of `capacity`; call inside a BuildScope.
  engine::GameObject& AddPlayer(int capacity) {
    playerObject = &engine.CreateObject("Player");
    playerObject->tag = "Player";
    auto& stackObject = engine.CreateObject("Stack", &playerObject->transform());
    stack = &stackObject.AddComponent<game::CollectedResources>();
    stack->capacity = capacity;
    player = &playerObject->AddComponent<game::Player>();
    player->collected = stack;
    return *playerObject;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // Runs whole frames until `seconds` of game time have passed.
  void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::GameObject& MakeItem(game::ResourcesType type, engine::Transform* parent = nullptr) {
    auto& o = engine.CreateObject(std::string(game::ResourcesTypeName(type)) + std::to_string(++made), parent);
    o.AddComponent<game::ResourcesItem>().resourcesType = type;
    return o;
  }
  // Puts items straight onto the player's carried stack, bottom first.
  void Carry(std::initializer_list<game::ResourcesType> types) {
    for (game::ResourcesType t : types) stack->AddResouces(MakeItem(t), false);
  }
};

}  // namespace scenetest
