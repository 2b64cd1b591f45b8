// A small level built in code for the station and machine tests: a player tagged "Player"
// with its carried stack, stations made on demand, items of any kind. Frames are a fixed
// 0.02 s, so every frame runs exactly one physics step. Build stations inside a
// BuildScope so their fields are set before their first activation.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "engine/present/WorldText.h"
#include "machines/RegisterMachineTypes.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"
#include "stations/BulkResources.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/RegisterStationTypes.h"

namespace stationtest {

inline constexpr double kFrame = 0.02;

struct StationScene {
  engine::Engine engine;
  engine::RecordingHapticsBackend* haptics = nullptr;
  engine::GameObject* playerObject = nullptr;
  game::Player* player = nullptr;
  game::CollectedResources* stack = nullptr;
  int made = 0;

  StationScene() {
    game::RegisterPlayerTypes(engine.types());
    game::RegisterStationTypes(engine.types());
    game::RegisterMachineTypes(engine.types());
    auto backend = std::make_unique<engine::RecordingHapticsBackend>();
    haptics = backend.get();
    engine.GetService<engine::HapticsService>().SetBackend(std::move(backend));
    engine::Engine::BuildScope scope(engine);
    playerObject = &engine.CreateObject("Player");
    playerObject->tag = "Player";
    auto& stackObject = engine.CreateObject("Stack", &playerObject->transform());
    stack = &stackObject.AddComponent<game::CollectedResources>();
    stack->capacity = 20;
    player = &playerObject->AddComponent<game::Player>();
    player->collected = stack;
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
  engine::GameObject& MakeTemplate(game::ResourcesType type) {
    auto& o = engine.CreateTemplate(std::string(game::ResourcesTypeName(type)));
    o.AddComponent<game::ResourcesItem>().resourcesType = type;
    return o;
  }

  // Puts items straight onto the player's carried stack, bottom first.
  void Carry(std::initializer_list<game::ResourcesType> types) {
    for (game::ResourcesType t : types) stack->AddResouces(MakeItem(t), false);
  }
  [[nodiscard]] game::ResourcesType CarriedType(std::size_t index) const {
    return stack->collectedResources[index]->GetComponent<game::ResourcesItem>()->resourcesType;
  }

  // A receiver on its own object, with an input position and an align point as children.
  game::Receiver& MakeReceiver(game::ResourcesType first, game::ResourcesType second = game::ResourcesType::None) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Receiver");
    auto& r = o.AddComponent<game::Receiver>();
    auto& firstPos = engine.CreateObject("FirstPos", &o.transform());
    firstPos.transform().localPosition = engine::Vec3(1.0f, 0.5f, 0.0f);
    auto& secondPos = engine.CreateObject("SecondPos", &o.transform());
    secondPos.transform().localPosition = engine::Vec3(-1.0f, 0.5f, 0.0f);
    auto& align = engine.CreateObject("Align", &o.transform());
    align.transform().localPosition = engine::Vec3(0.0f, 0.2f, 2.0f);
    r.firstPos = &firstPos;
    r.SecondPos = &secondPos;
    r.firstAlignPoint = &align;
    r.firstBubble = &engine.CreateObject("FirstBubble", &o.transform()).AddComponent<engine::Image>();
    r.secondBubble = &engine.CreateObject("SecondBubble", &o.transform()).AddComponent<engine::Image>();
    r.TextCurrent = &engine.CreateObject("Count", &o.transform()).AddComponent<engine::WorldText>();
    r.firstType = first;
    r.secondType = second;
    r.numOfInput = second == game::ResourcesType::None ? 1 : 2;
    return r;
  }

  // An output stack as a child of a machine-like parent object.
  game::FinishProduct& MakeOutput(int capacity, game::AlignType align = game::AlignType::Tower) {
    engine::Engine::BuildScope scope(engine);
    auto& machine = engine.CreateObject("Machine");
    auto& o = engine.CreateObject("Output", &machine.transform());
    o.transform().localPosition = engine::Vec3(2.0f, 0.0f, 1.0f);
    auto& f = o.AddComponent<game::FinishProduct>();
    f.Capacity = capacity;
    f.alignType = align;
    return f;
  }
};

}  // namespace stationtest
