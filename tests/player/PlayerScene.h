// A small level built in code for the player subsystem's tests: a player tagged "Player"
// with its carried stack on a mount, a joystick tagged "Joystick", a camera, and loose items
// made on demand. Frames are a fixed 0.02 s, so every frame runs exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/present/Camera.h"
#include "engine/present/DeviceService.h"
#include "player/CollectedResources.h"
#include "player/Joystick.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"

namespace playertest {

inline constexpr double kFrame = 0.02;

// The character's controller as the level content shapes it: the holding pose is the state
// "Holidng", the drop gesture runs 0.3 s and returns to idle.
inline constexpr std::string_view kCharacterController = R"({
  "name": "Character",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Walking", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
    {"name": "Holding", "type": "trigger"}, {"name": "Drop", "type": "trigger"},
    {"name": "Cart", "type": "trigger"}, {"name": "Driving", "type": "trigger"},
    {"name": "Win", "type": "trigger"}, {"name": "Push", "type": "trigger"},
    {"name": "WalkingSpeed", "type": "float", "default": 0}
  ],
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Walk", "length": 1, "loop": true, "speedParameter": "WalkingSpeed"},
    {"name": "Holidng", "length": 1, "loop": true},
    {"name": "Drop", "length": 0.3},
    {"name": "Win", "length": 1, "loop": true}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "trigger"}]},
    {"from": "Holidng", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "trigger"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "trigger"}]},
    {"from": "Holidng", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "trigger"}]},
    {"from": "Drop", "to": "Idle", "exitTime": 1}
  ],
  "anyStateTransitions": [
    {"to": "Drop", "conditions": [{"parameter": "Drop", "mode": "trigger"}]},
    {"to": "Holidng", "conditions": [{"parameter": "Holding", "mode": "trigger"}]},
    {"to": "Win", "conditions": [{"parameter": "Win", "mode": "trigger"}]}
  ]
})";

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
    camera->AddComponent<engine::Camera>();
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

  // Gives the character a model with an animator playing kCharacterController.
  engine::Animator& AddAnimator() {
    auto& service = engine.GetService<engine::AnimationService>();
    const auto error = service.LoadControllerJson(kCharacterController, "character.json");
    EXPECT_FALSE(error.has_value()) << *error;
    engine::Engine::BuildScope scope(engine);
    auto& model = engine.CreateObject("Model", &playerObject->transform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.controller = "Character";
    return animator;
  }

  void Stick(float horizontal, float vertical) {
    engine.GetService<engine::JoystickService>().SetDeflection(horizontal, vertical);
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
