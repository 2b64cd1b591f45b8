// A small level built in code for the customer tests: a player tagged "Player" with its
// carried stack, a game manager tagged "GameManager" with the money counter, the game data
// with known prices, and helpers for money zones, items and customers. Frames are a fixed
// 0.02 s, so every frame runs exactly one physics step.
#pragma once

#include "support/PlayerScene.h"

#include <memory>
#include <string>

#include "customers/BuyerZone.h"
#include "customers/Customer.h"
#include "customers/CustomerPoint.h"
#include "customers/MoneyZone.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "engine/present/WorldText.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"

namespace customertest {

inline constexpr double kFrame = scenetest::kFrame;
// Tests compute expected payments from these prices, and the constructor writes the same values
// into the game data.
inline constexpr int kEggPrice = 5;
inline constexpr int kChickenPrice = 7;

// The engine, the player object and its stack come from the base scene. The pointers added here
// refer to components that live in that engine, so they must not be used after the scene is gone.
struct CustomerScene : scenetest::PlayerScene {
  game::MoneyManager* money = nullptr;
  game::GameManager* manager = nullptr;
  game::DataManager* data = nullptr;

  explicit CustomerScene(std::uint64_t seed = 7) {
    // Seeded before anything is created, so that a given seed leads to the same orders and group
    // sizes in each run.
    engine.random().Seed(seed);
    // The types are registered before the first of their components is added.
    game::RegisterFrameTypes(engine.types());
    game::RegisterPlayerTypes(engine.types());
    game::RegisterCustomerTypes(engine.types());
    // Lasts until the constructor returns, so the objects are created and their fields filled
    // within one build scope. The helpers below open their own.
    engine::Engine::BuildScope scope(engine);
    data = &engine.CreateObject("DataManager").AddComponent<game::DataManager>();
    data->isDebug = true;
    data->EggPrice = kEggPrice;
    data->ChickenPrice = kChickenPrice;
    auto& managerObject = engine.CreateObject("GameManager");
    managerObject.tag = "GameManager";
    money = &managerObject.AddComponent<game::MoneyManager>();
    manager = &managerObject.AddComponent<game::GameManager>();
    // The icon numbered n sits at index n - 1. Distinct names let a test tell from the sprite
    // alone which entry was chosen.
    for (int kind = 1; kind <= 60; ++kind) manager->CustomerBubble.push_back("icon" + std::to_string(kind));
    AddPlayer(30);
  }

  [[nodiscard]] int Carried(game::ResourcesType type) const {
    int n = 0;
    for (const auto& h : stack->collectedResources) {
      // Empty handles are skipped, but an object in the stack must have a ResourcesItem, since the
      // component is used without a check.
      if (h && h->GetComponent<game::ResourcesItem>()->resourcesType == type) ++n;
    }
    return n;
  }

  game::MoneyZone& MakeMoneyZone(engine::Vec3 position = engine::Vec3(0.0f)) {
    engine::Engine::BuildScope scope(engine);
    // The template is created on the first call and shared by later money zones.
    auto& bill = engine.FindTemplate("Bill") != nullptr ? *engine.FindTemplate("Bill") : engine.CreateTemplate("Bill");
    auto& o = engine.CreateObject("MoneyZone");
    o.transform().SetPosition(position);
    auto& zone = o.AddComponent<game::MoneyZone>();
    zone.moneyObj = &bill;
    return zone;
  }

  // Creates the template once and returns the same one afterwards. It has a Customer component and
  // no children, so whatever later hangs below a customer was given to it.
  engine::GameObject& CustomerTemplate() {
    if (engine::GameObject* t = engine.FindTemplate("Customer")) return *t;
    auto& t = engine.CreateTemplate("Customer");
    t.AddComponent<game::Customer>();
    return t;
  }

  // The new customer belongs to no zone or line; a test that wants it served must hand it to a
  // point itself.
  game::Customer& MakeCustomer(engine::Vec3 position) {
    engine::GameObject& c = engine.Instantiate(CustomerTemplate(), position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return *c.GetComponent<game::Customer>();
  }

  struct Counter {
    game::BuyerZone* zone = nullptr;
    game::CustomerPoint* point = nullptr;
    // Stays null unless the counter is made with two points.
    game::CustomerPoint* second = nullptr;
    game::MoneyZone* money = nullptr;
  };

  // A buyer zone with one (or two) points, their serving spots, bubbles and a money zone.
  Counter MakeCounter(game::CustomerType type, bool twoPoints = false) {
    Counter out;
    // Made first because each point needs its money zone while it is being built. It stands 5
    // units to the side.
    out.money = &MakeMoneyZone(engine::Vec3(5.0f, 0.0f, 0.0f));
    engine::Engine::BuildScope scope(engine);
    auto& zoneObject = engine.CreateObject("BuyerZone");
    out.zone = &zoneObject.AddComponent<game::BuyerZone>();
    out.zone->customerType = type;
    out.zone->customerObj = &CustomerTemplate();
    auto& a = engine.CreateObject("PointA", &zoneObject.transform());
    a.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 20.0f));
    // Both ends are the same object at z = 20, so customers enter and leave at one known place
    // whichever end is used.
    out.zone->PointA = &a;
    out.zone->PointB = &a;
    out.point = &MakePoint(zoneObject, *out.money, engine::Vec3(0.0f));
    out.zone->customerPoints_A = out.point;
    if (twoPoints) {
      // The second point stands 6 units beside the first and pays into the same money zone, so a
      // test with two points sees their sales added together.
      out.second = &MakePoint(zoneObject, *out.money, engine::Vec3(6.0f, 0.0f, 0.0f));
      out.zone->customerPoints_B = out.second;
    }
    return out;
  }

  game::CustomerPoint& MakePoint(engine::GameObject& zoneObject, game::MoneyZone& zone, engine::Vec3 position) {
    auto& o = engine.CreateObject("CustomerPoint", &zoneObject.transform());
    o.transform().SetPosition(position);
    auto& p = o.AddComponent<game::CustomerPoint>();
    auto& spot = engine.CreateObject("Serve", &o.transform());
    // The position is local, so the serving spot follows its point: a point at x = 6 serves at (6,
    // 0, 1).
    spot.transform().localPosition = engine::Vec3(0.0f, 0.0f, 1.0f);
    p.firstQPoint = &spot;
    p.MoneyZone = &zone.gameObject();
    p.SingleProBubble = &engine.CreateObject("Single", &o.transform());
    p.SingleProBubble_firstSprite = &engine.CreateObject("SingleIcon", &p.SingleProBubble->transform()).AddComponent<engine::Image>();
    p.SingleProBubbleText = &engine.CreateObject("SingleText", &p.SingleProBubble->transform()).AddComponent<engine::WorldText>();
    p.DoubleProBubble = &engine.CreateObject("Double", &o.transform());
    p.DoubleProBubble_firstSprite = &engine.CreateObject("Icon1", &p.DoubleProBubble->transform()).AddComponent<engine::Image>();
    p.DoubleProBubble_secondSprite = &engine.CreateObject("Icon2", &p.DoubleProBubble->transform()).AddComponent<engine::Image>();
    p.DoubleProBubble_Text_1 = &engine.CreateObject("Text1", &p.DoubleProBubble->transform()).AddComponent<engine::WorldText>();
    p.DoubleProBubble_Text_2 = &engine.CreateObject("Text2", &p.DoubleProBubble->transform()).AddComponent<engine::WorldText>();
    // Both bubbles start hidden, so a visible one in a test was switched on by the point. Their
    // icons and texts are children and disappear with them.
    p.SingleProBubble->SetActive(false);
    p.DoubleProBubble->SetActive(false);
    return p;
  }
};

}  // namespace customertest
