// A small level built in code for the truck tests: the customers' level (the player with its
// carried stack, the game manager with the money counter, the game data with known prices)
// and egg or milk trucks parked with their loading point, order label, bubble and gift
// crate. Frames are a fixed 0.02 s, so every frame runs exactly one physics step.
#pragma once

#include "customers/CustomerScene.h"

#include <string>

#include "customers/MoneyZone.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/Image.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/WorldText.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "frame/Vibration.h"
#include "player/RegisterPlayerTypes.h"
#include "trucks/RegisterTruckTypes.h"
#include "trucks/TruckControl.h"
#include "trucks/TruckGift.h"

namespace trucktest {

inline constexpr double kFrame = scenetest::kFrame;
inline constexpr int kEggPrice = customertest::kEggPrice;
inline constexpr int kMilkPrice = 4;
inline constexpr int kBonus = 25;
inline constexpr engine::Vec3 kParking{2.0f, 0.0f, -9.0f};

// The customers' level (player, game manager with the money counter, game data) with the
// trucks' types and a milk price.
struct TruckScene : customertest::CustomerScene {
  explicit TruckScene(std::uint64_t seed = 7) : CustomerScene(seed) {
    engine::RegisterPhysicsTypes(engine.types());
    engine::RegisterPresentationTypes(engine.types());
    game::RegisterTruckTypes(engine.types());
    data->MilkPrice = kMilkPrice;
  }

  // The gift crate: a shaking box with a money zone under it.
  engine::GameObject& GiftTemplate() {
    if (engine::GameObject* t = engine.FindTemplate("TruckGift")) return *t;
    engine::GameObject& bill = engine.CreateTemplate("Bill");
    engine::GameObject& t = engine.CreateTemplate("TruckGift");
    t.AddComponent<game::Vibration>();
    auto& gift = t.AddComponent<game::TruckGift>();
    gift.bonusMoney = kBonus;
    engine::GameObject& box = engine.CreateObject("Box", &t.transform());
    gift.boxBodies.emplace_back(&box);
    engine::GameObject& zoneObject = engine.CreateObject("Money", &t.transform());
    zoneObject.AddComponent<game::MoneyZone>().moneyObj = &bill;
    return t;
  }

  // A truck template of `kind` ordering about `order`; a scene truck is a copy of it.
  engine::GameObject& TruckTemplate(game::ResourcesType kind, int order, const std::string& name) {
    if (engine::GameObject* t = engine.FindTemplate(name)) return *t;
    engine::GameObject& gift = GiftTemplate();
    engine::GameObject& t = engine.CreateTemplate(name);
    auto& area = t.AddComponent<engine::BoxCollider>();
    area.isTrigger = true;
    area.size = engine::Vec3(3.0f, 2.0f, 3.0f);
    t.AddComponent<game::Vibration>();
    auto& truck = t.AddComponent<game::TruckControl>();
    truck.TruckName = name;
    truck.goodsType = kind;
    truck.maxGoods = order;
    truck.truckGift = &gift;
    engine::GameObject& point = engine.CreateObject("FirstPos", &t.transform());
    point.transform().localPosition = engine::Vec3(-1.0f, 1.0f, 0.0f);
    truck.firstPos = &point;
    engine::GameObject& bubble = engine.CreateObject("Bubble", &t.transform());
    truck.firstBubble = &bubble.AddComponent<engine::Image>();
    truck.RequireNumText = &engine.CreateObject("Count", &bubble.transform()).AddComponent<engine::WorldText>();
    return t;
  }

  // A truck parked at kParking and started. With `exact` its order is exactly `order`, as
  // if that much had been left open before; otherwise the order varies as a new one does.
  game::TruckControl& ParkTruck(game::ResourcesType kind, int order, bool exact = true,
                                const std::string& name = "EggTruck") {
    engine::GameObject& t = TruckTemplate(kind, order, name);
    if (kind == game::ResourcesType::Egg) manager->TruckEgg = &t;
    if (kind == game::ResourcesType::Milk) manager->TruckMilk = &t;
    if (exact) engine.store().SetInt("truckorder" + name, order);
    engine::GameObject& copy = engine.Instantiate(t, kParking, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Run(1);
    return *copy.GetComponent<game::TruckControl>();
  }

  // Puts items on the player's stack, bottom first, and lets their flights there end, as
  // they have by the time the player walks over to a truck.
  void Load(std::initializer_list<game::ResourcesType> types) {
    Carry(types);
    Run(30);
  }

  // Stands the player in the loading area for `frames` physics steps.
  void Stand(game::TruckControl& truck, int frames) {
    for (int i = 0; i < frames; ++i) {
      truck.PlayerStays(*playerObject);
      Run(1);
    }
  }

  // Live objects at the root named `name`.
  [[nodiscard]] std::vector<engine::GameObject*> Roots(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : engine.RootObjects())
      if (o->name == name) out.push_back(o);
    return out;
  }
};

}  // namespace trucktest
