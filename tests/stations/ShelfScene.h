// A small level built in code for the shelf, selling point and trash tests: the player with
// its carried stack, the game manager with bubble sprites, shelves, points and cans made on
// demand. Frames are a fixed 0.02 s, so every frame runs exactly one physics step.
#pragma once

#include "support/PlayerScene.h"

#include <memory>
#include <string>

#include "customers/Customer.h"
#include "customers/MoneyZone.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"
#include "stations/RegisterShelfTypes.h"
#include "stations/SellingPoint.h"
#include "stations/ShelvesControl.h"
#include "stations/Trash.h"

namespace shelftest {

inline constexpr double kFrame = scenetest::kFrame;

// The base is built before this constructor's body runs, so its engine and player helpers are
// ready for use here. Objects made by the Make methods belong to the engine; callers get
// references and must not delete them.
struct ShelfScene : scenetest::PlayerScene {
  game::GameManager* manager = nullptr;

  ShelfScene() {
    // A fixed seed makes random amounts, such as what a customer pays, the same from run to run.
    engine.random().Seed(3);
    // Types are registered ahead of the objects below that carry them; a new component type used
    // in these tests belongs in this block.
    game::RegisterFrameTypes(engine.types());
    game::RegisterPlayerTypes(engine.types());
    game::RegisterCustomerTypes(engine.types());
    game::RegisterShelfTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    auto& managerObject = engine.CreateObject("GameManager");
    managerObject.tag = "GameManager";
    managerObject.AddComponent<game::MoneyManager>();
    manager = &managerObject.AddComponent<game::GameManager>();
    // The list counts from zero and the names from one, so index 3 holds "icon4". A test can tell
    // from the name which entry was picked.
    for (int kind = 1; kind <= 60; ++kind) manager->CustomerBubble.push_back("icon" + std::to_string(kind));
    AddPlayer(30);
  }

  [[nodiscard]] game::ResourcesType TopKind() const {
    // The top is the last entry. The stack must not be empty, as back() has no element to return
    // then.
    return stack->collectedResources.back()->GetComponent<game::ResourcesItem>()->resourcesType;
  }

  game::MoneyZone& MakeMoneyZone() {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("MoneyZone");
    auto& zone = o.AddComponent<game::MoneyZone>();
    zone.moneyObj = &engine.CreateTemplate("Bill");
    return zone;
  }

  game::ShelvesControl& MakeShelf(game::ResourcesType kind) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Shelf");
    // Moved off the origin so that local and world positions differ, and a mix-up of the two shows
    // in the landing checks.
    o.transform().SetPosition(engine::Vec3(3.0f, 0.0f, 0.0f));
    auto& shelf = o.AddComponent<game::ShelvesControl>();
    shelf.itemType = kind;
    // Makes one slot for each item the shelf may hold, so a changed ShelfCap carries over without
    // an edit here.
    for (int i = 0; i < shelf.ShelfCap; ++i) {
      auto& slot = engine.CreateObject("Slot" + std::to_string(i), &o.transform());
      // Slots lie in a row 0.3 apart at height 1, measured from the shelf: slot 2 is at x 0.6.
      slot.transform().localPosition = engine::Vec3(0.3f * static_cast<float>(i), 1.0f, 0.0f);
      shelf.PositionLists.emplace_back(&slot);
    }
    shelf.Bubble = &engine.CreateObject("Bubble", &o.transform()).AddComponent<engine::Image>();
    return shelf;
  }

  game::Trash& MakeTrash() {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Trash");
    auto& trash = o.AddComponent<game::Trash>();
    auto& lid = engine.CreateObject("Lid", &o.transform());
    // One unit above the bottom, so the two points are distinct.
    lid.transform().localPosition = engine::Vec3(0.0f, 1.0f, 0.0f);
    auto& bottom = engine.CreateObject("Bottom", &o.transform());
    trash.PointA = &lid;
    trash.PointB = &bottom;
    return trash;
  }

  // A shopper: a figure with its own carried stack.
  engine::GameObject& MakeShopper() {
    auto& o = engine.CreateObject("Shopper");
    // The stack hangs on a child, so code that is handed the shopper has to search its children
    // for it.
    auto& s = engine.CreateObject("ShopperStack", &o.transform());
    s.AddComponent<game::CollectedResources>().capacity = 10;
    return o;
  }
};

}  // namespace shelftest
