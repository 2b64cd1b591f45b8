// A market built in code for the cashier and visitor tests: 40 x 40 m of walkable ground
// with its navigation mesh, a cashier desk at the origin (its queue runs along -x into the
// market) paying into a money zone, and a customers control with two points of interest and
// an exit. Visitors walk fast, so a walk takes a second or two.
#pragma once

#include "CustomerScene.h"

#include "customers/Cashier.h"
#include "customers/CustomerFU.h"
#include "customers/CustomersControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"

namespace customertest {

inline constexpr int kVisitPrice = 6;

struct MarketScene : CustomerScene {
  game::Cashier* desk = nullptr;
  game::MoneyZone* till = nullptr;
  game::CustomersControl* control = nullptr;
  engine::GameObject* visitorTemplate = nullptr;
  engine::CapsuleCollider* playerBody = nullptr;

  explicit MarketScene(std::uint64_t seed = 7) : CustomerScene(seed) {
    engine::RegisterNavigationTypes(engine.types());
    engine::RegisterPhysicsTypes(engine.types());
    {
      engine::Engine::BuildScope scope(engine);
      playerBody = &playerObject->AddComponent<engine::CapsuleCollider>();
      auto& ground = engine.CreateObject("Ground");
      ground.transform().SetPosition(engine::Vec3(0.0f, -0.05f, 0.0f));
      ground.AddComponent<engine::NavMeshSurface>().size = engine::Vec3(40.0f, 0.1f, 40.0f);

      till = &MakeMoneyZone(engine::Vec3(2.0f, 0.0f, 3.0f));
      auto& deskObject = engine.CreateObject("Desk");
      desk = &deskObject.AddComponent<game::Cashier>();
      desk->Price = kVisitPrice;
      desk->moneyZone = till;
      auto& box = deskObject.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      desk->playerCollider = &box;

      visitorTemplate = &engine.CreateTemplate("Visitor");
      auto& walker = visitorTemplate->AddComponent<engine::NavMeshAgent>();
      walker.speed = 8.0f;
      walker.acceleration = 40.0f;
      walker.stoppingDistance = 0.2f;
      visitorTemplate->AddComponent<game::CustomerFU>();

      auto& controlObject = engine.CreateObject("Visitors");
      control = &controlObject.AddComponent<game::CustomersControl>();
      control->customerObj = visitorTemplate;
      control->cashier = desk;
      control->maxNumOfCustomer = 4;
      auto& centre = engine.CreateObject("Centre", &controlObject.transform());
      centre.transform().SetPosition(engine::Vec3(-8.0f, 0.0f, 8.0f));
      control->PosCenter = &centre;
      for (const engine::Vec3& at : {engine::Vec3(-10.0f, 0.0f, 6.0f), engine::Vec3(-4.0f, 0.0f, 10.0f)}) {
        auto& target = engine.CreateObject("Target", &controlObject.transform());
        target.transform().SetPosition(at);
        control->customerTargets.emplace_back(&target);
      }
      auto& exit = engine.CreateObject("Exit", &controlObject.transform());
      exit.transform().SetPosition(engine::Vec3(-15.0f, 0.0f, -15.0f));
      control->customerExitPoints.emplace_back(&exit);
    }
    engine.GetService<engine::NavigationService>().Rebuild();
  }

  // A visitor sent in by the control now (its flow starts on the next frame).
  game::CustomerFU& SendVisitor() {
    control->GenCustomer();
    const engine::Transform& own = control->gameObject().transform();
    return *own.GetChild(own.ChildCount() - 1).gameObject().GetComponent<game::CustomerFU>();
  }

  // Stands the player on the desk for `seconds`: one stay event each physics step.
  void StandAtDesk(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      desk->OnTriggerStay(*playerBody);
      Run(1);
    }
  }

  [[nodiscard]] int Visitors() const { return static_cast<int>(engine.FindComponents<game::CustomerFU>().size()); }
};

}  // namespace customertest
