// A small sectioned level built in code for the build-spot tests: the customers' level (the
// player with its carried stack, the game manager with the money counter, the game data)
// with the unlock manager tagged "UnlockManager" and helpers for build spots with one or
// several pieces, boxes of stock, item callers and sections. Frames are a fixed 0.02 s, so
// every frame runs exactly one physics step.
#pragma once

#include "customers/CustomerScene.h"

#include <string>
#include <vector>

#include "building/BoxStockControl.h"
#include "building/ItemCaller.h"
#include "building/ItemHolder.h"
#include "building/RegisterBuildingTypes.h"
#include "building/SectionManager.h"
#include "building/TruckManager.h"
#include "building/TruckRefill.h"
#include "building/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "trucks/RegisterTruckTypes.h"

namespace buildtest {

inline constexpr double kFrame = scenetest::kFrame;
inline constexpr int kSecond = 50;  // frames
inline constexpr game::ResourcesType kBrick = game::ResourcesType::Egg;

struct BuildScene : customertest::CustomerScene {
  game::UnlockManager* unlocks = nullptr;

  explicit BuildScene(std::uint64_t seed = 7) : CustomerScene(seed) {
    engine::RegisterPhysicsTypes(engine.types());
    engine::RegisterPresentationTypes(engine.types());
    game::RegisterPresentationTypes(engine.types());
    game::RegisterProgressionTypes(engine.types());
    game::RegisterBuildingTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("UnlockManager");
    o.tag = "UnlockManager";
    unlocks = &o.AddComponent<game::UnlockManager>();
  }

  // Runs `make` inside one BuildScope: what it makes starts together once it returns.
  template <class Make>
  void Together(Make&& make) {
    engine::Engine::BuildScope scope(engine);
    make();
  }

  // A spot wanting `kind`: one piece (`pieces` 0) or that many, open from the start when
  // `first`. Made inside the caller's BuildScope when one is open.
  game::ItemHolder& MakeSpot(const std::string& key, int pieces = 0, bool first = true,
                             engine::Transform* parent = nullptr, game::ResourcesType kind = kBrick) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Spot" + key, parent);
    auto& area = o.AddComponent<engine::BoxCollider>();
    area.isTrigger = true;
    area.size = engine::Vec3(2.0f);
    auto& spot = o.AddComponent<game::ItemHolder>();
    spot.objKey = key;
    spot.resourcesType = kind;
    spot.ifFisrtHolder = first;
    spot.FrameObj = &engine.CreateObject("Frame", &o.transform());
    if (pieces == 0) {
      auto& piece = engine.CreateObject("Piece", &o.transform());
      piece.transform().localPosition = engine::Vec3(0.0f, 0.5f, 0.0f);
      spot.HolderObj = &piece;
    } else {
      spot.isMultipleHolder = true;
      for (int i = 0; i < pieces; ++i) {
        auto& piece = engine.CreateObject("Piece" + std::to_string(i), &o.transform());
        piece.transform().localPosition = engine::Vec3(static_cast<float>(i), 0.5f, 0.0f);
        spot.holderObjs.emplace_back(&piece);
      }
    }
    return spot;
  }

  game::ItemCaller& MakeCaller(game::ItemHolder& spot) {
    engine::Engine::BuildScope scope(engine);
    auto& caller = spot.gameObject().AddComponent<game::ItemCaller>();
    spot.itemCaller = &caller;
    return caller;
  }

  // A box of `items` hidden items of the spot's kind, serving `spots`.
  game::BoxStockControl& MakeBox(int items, std::initializer_list<game::ItemHolder*> spots) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Box");
    auto& box = o.AddComponent<game::BoxStockControl>();
    for (int i = 0; i < items; ++i) {
      auto& item = MakeItem(kBrick, &o.transform());
      item.SetActive(false);
      box.stocksList.emplace_back(&item);
    }
    for (game::ItemHolder* spot : spots) spot->BoxStock = &o;
    return box;
  }

  // Hands over what the player carries, one stay per frame, for `frames` frames.
  void StandAt(game::ItemHolder& spot, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (spot.gameObject().ActiveInHierarchy()) spot.PlayerStays(*playerObject);
      Run(1);
    }
  }

  // Stands at the spot until it is built (at most `frames` frames).
  void BuildUp(game::ItemHolder& spot, int frames = 200) {
    for (int i = 0; i < frames && !spot.isUnlock; ++i) StandAt(spot, 1);
  }

  void Deliver(game::ItemHolder& spot, int items) {
    for (int i = 0; i < items; ++i) Carry({kBrick});
    Run(25);
    StandAt(spot, 10 * items);
  }

  [[nodiscard]] int Saved(const std::string& key) { return engine.store().GetInt(key, -1); }
  [[nodiscard]] int Money() const { return money->currentMoney; }
};

}  // namespace buildtest
