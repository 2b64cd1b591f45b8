// A small yard built in code for the helper tests: 40 x 40 m of walkable ground with its
// navigation mesh, the player, and stations, crops, trash cans, tables and hired helpers
// made on demand. Frames are a fixed 0.02 s (one physics step each); helpers walk fast so a
// trip takes a second or two.
#pragma once

#include "support/PlayerScene.h"

#include <string>

#include "animals/CornControl.h"
#include "customers/CustomerPoint.h"
#include "animals/RegisterAnimalTypes.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/nav/NavigationTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "stations/RegisterStationTypes.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/Trash.h"
#include "workers/Helper.h"
#include "workers/RegisterWorkerTypes.h"

namespace workertest {

inline constexpr int kHelperCapacity = 3;

struct WorkerScene : scenetest::PlayerScene {
  engine::GameObject* cornTemplate = nullptr;

  WorkerScene() {
    engine.random().Seed(11);
    // Named operations (scheduled calls among them) need the types registered.
    engine::RegisterNavigationTypes(engine.types());
    game::RegisterPlayerTypes(engine.types());
    game::RegisterStationTypes(engine.types());
    game::RegisterAnimalTypes(engine.types());
    game::RegisterCustomerTypes(engine.types());
    game::RegisterWorkerTypes(engine.types());
    {
      engine::Engine::BuildScope scope(engine);
      AddPlayer(10);
      playerObject->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -15.0f));
      auto& ground = engine.CreateObject("Ground");
      ground.transform().SetPosition(engine::Vec3(0.0f, -0.05f, 0.0f));
      ground.AddComponent<engine::NavMeshSurface>().size = engine::Vec3(40.0f, 0.1f, 40.0f);
      cornTemplate = &engine.CreateTemplate("Corn");
      cornTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Corn;
    }
    engine.GetService<engine::NavigationService>().Rebuild();
  }

  game::Helper& MakeHelper(game::HelperType type, engine::Vec3 at, bool hired = true) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject(type == game::HelperType::Restaurant ? "Waiter" : "FarmHand");
    o.transform().SetPosition(at);
    auto& walker = o.AddComponent<engine::NavMeshAgent>();
    walker.speed = 8.0f;
    walker.acceleration = 40.0f;
    walker.stoppingDistance = 0.5f;
    auto& hands = engine.CreateObject("Hands", &o.transform());
    auto& load = hands.AddComponent<game::CollectedResources>();
    load.capacity = kHelperCapacity;
    load.isFastStacking = true;
    auto& h = o.AddComponent<game::Helper>();
    h.helperType = type;
    h.isUnlocked = hired;
    h.agent = &walker;
    h.collectedResources = &load;
    return h;
  }

  game::Receiver& MakeInput(game::ResourcesType kind, int cap, engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject(std::string(game::ResourcesTypeName(kind)) + "Input");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<game::Receiver>();
    r.firstType = kind;
    r.firstInputCap = cap;
    r.isFastStacking = true;
    return r;
  }

  game::FinishProduct& MakeOutput(game::ResourcesType kind, int stocked, engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject(std::string(game::ResourcesTypeName(kind)) + "Output");
    o.transform().SetPosition(at);
    auto& f = o.AddComponent<game::FinishProduct>();
    f.Capacity = 50;
    f.finishProductType = kind;
    f.isFastStacking = true;
    for (int i = 0; i < stocked; ++i) f.ReceiveProduct(MakeItem(kind, &o.transform()));
    return f;
  }

  game::CornControl& MakePlot(engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Plot");
    o.transform().SetPosition(at);
    auto& plot = o.AddComponent<game::CornControl>();
    plot.CornObj = cornTemplate;
    return plot;
  }

  game::Trash& MakeTrash(engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Trash");
    o.transform().SetPosition(at);
    return o.AddComponent<game::Trash>();
  }

  // A table whose open order is set by the test (no diners walk up).
  game::CustomerPoint& MakeTable(engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Table");
    o.transform().SetPosition(at);
    auto& p = o.AddComponent<game::CustomerPoint>();
    p.isFastStacking = true;
    return p;
  }

  // Runs until `done` holds or `seconds` pass; whether it held.
  template <class Done>
  bool RunUntil(Done&& done, double seconds) {
    for (double t = 0.0; t < seconds; t += scenetest::kFrame) {
      if (done()) return true;
      engine.RunFrame(scenetest::kFrame);
    }
    return done();
  }
};

}  // namespace workertest
