// A small level built in code for the player subsystem's tests: a player tagged "Player"
// with its carried stack on a mount, a joystick tagged "Joystick", a camera, and loose items
// made on demand. Frames are a fixed 0.02 s, so every frame runs exactly one physics step.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "player/CollectedResources.h"
#include "player/Joystick.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"

namespace playertest {

inline constexpr double kFrame = 0.02;

struct PlayerScene {
  engine::Engine engine;
  engine::GameObject* playerObject = nullptr;
  engine::GameObject* stackObject = nullptr;
  engine::GameObject* camera = nullptr;
  game::Player* player = nullptr;
  game::CollectedResources* stack = nullptr;
  game::Joystick* joystick = nullptr;

  PlayerScene() {
    game::RegisterPlayerTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    camera = &engine.CreateObject("Camera");
    camera->tag = "MainCamera";
    auto& stickObject = engine.CreateObject("Joystick");
    stickObject.tag = "Joystick";
    joystick = &stickObject.AddComponent<game::Joystick>();
    playerObject = &engine.CreateObject("Player");
    playerObject->tag = "Player";
    auto& mount = engine.CreateObject("Collected_Normal", &playerObject->transform());
    stackObject = &engine.CreateObject("Stack", &mount.transform());
    stack = &stackObject->AddComponent<game::CollectedResources>();
    player = &playerObject->AddComponent<game::Player>();
    player->collected = stack;
    player->Collected_Normal = &mount;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }

  engine::GameObject& MakeItem(bool heavy, engine::Vec3 at = engine::Vec3(0.0f),
                               game::ResourcesType type = game::ResourcesType::Egg) {
    auto& o = engine.CreateObject("Item" + std::to_string(++made));
    o.transform().SetPosition(at);
    auto& item = o.AddComponent<game::ResourcesItem>();
    item.resourcesType = type;
    item.isHeavyItem = heavy;
    return o;
  }
  game::ResourcesItem& ItemOf(engine::GameObject& o) const { return *o.GetComponent<game::ResourcesItem>(); }

  // Walks the player into a loose item, as its trigger volume reports it.
  void Touch(engine::GameObject& item) { ItemOf(item).PlayerEntered(*playerObject); }
  void Leave(engine::GameObject& item) { ItemOf(item).PlayerLeft(*playerObject); }

  int made = 0;
};

}  // namespace playertest
