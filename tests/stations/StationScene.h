// A small level built in code for the station and machine tests: a player tagged "Player"
// with its carried stack, stations made on demand, items of any kind. Frames are a fixed
// 0.02 s, so every frame runs exactly one physics step. Build stations inside a
// BuildScope so their fields are set before their first activation.
#pragma once

#include "support/PlayerScene.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "engine/present/WorldText.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"
#include "stations/BulkResources.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/RegisterStationTypes.h"

namespace stationtest {

inline constexpr double kFrame = scenetest::kFrame;

struct StationScene : scenetest::PlayerScene {
  StationScene() {
    game::RegisterPlayerTypes(engine.types());
    game::RegisterStationTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    AddPlayer(20);
  }

  engine::GameObject& MakeTemplate(game::ResourcesType type) {
    auto& o = engine.CreateTemplate(std::string(game::ResourcesTypeName(type)));
    o.AddComponent<game::ResourcesItem>().resourcesType = type;
    return o;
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
