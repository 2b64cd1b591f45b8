// CustomersControl: fills a market area with walking visitors (customerObj, CustomerFU) and
// mart shoppers (martCustomerObj, CustomerMart), one of each a second while there is room
// (maxNumOfCustomer, maxNumOfMartCustomer), looking again 20 s later when full. It holds what
// they need: the points of interest, the exits, the door, the cashier desk and the base time
// before paying. Each new figure is handed this control before it starts (MarketVisitor).
//
// The flow starts once, however it is asked to (StartCustomerCycle, StartGenCustomer,
// ShowSectionEffect, or the area being enabled with startOnEnable): there is one spawning
// loop. The first desk of a level grants its three instant payers once.
#pragma once

#include <vector>

#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class Cashier;

class CustomersControl : public engine::Component {
  HAYSTACK_COMPONENT(CustomersControl)

 public:
  engine::Handle<engine::GameObject> customerObj;
  engine::Handle<engine::GameObject> PosCenter;
  int maxNumOfCustomer = 0;
  int currentExistingCustomer = 0;
  float genCustomerInteval = 0.5f;
  std::vector<engine::Handle<engine::GameObject>> customerTargets;
  std::vector<engine::Handle<engine::GameObject>> customerExitPoints;
  engine::Handle<engine::GameObject> DoorTransform;
  engine::Handle<Cashier> cashier;
  int goPayTime = 25;
  bool payFirstAtEntrance = false;
  bool isFirstCashier = false;
  int instantPayCount = 0;
  // Mart shoppers: their template, how many at once, how many are about.
  engine::Handle<engine::GameObject> martCustomerObj;
  int maxNumOfMartCustomer = 0;
  int currentExistingMartCustomer = 0;
  // Start the flow when the area is first enabled (a buy zone opening it).
  bool startOnEnable = false;

  template <class B>
  static void Reflect(B& b);

  void OnEnable() override;

  void StartCustomerCycle();
  void StartGenCustomer();
  void ShowSectionEffect();
  void GenCustomer();
  void GenMartCustomer();
  // A visitor (or a shopper) has left.
  void CustomerLeft();
  void MartCustomerLeft();

  [[nodiscard]] bool IsFlowing() const { return flowStarted_; }

 private:
  engine::Routine CustomerControl();
  engine::Routine SectionCompleteCoro();
  void StartFlow();
  void GrantInstantPayers();
  // The copy's MarketVisitor is told who sent it.
  void Send(engine::GameObject& figure);

  bool flowStarted_ = false;
  bool instantPayersGranted_ = false;
  engine::RoutineHandle loop_;
};

template <class B>
void CustomersControl::Reflect(B& b) {
  b.Field("customerObj", &CustomersControl::customerObj);
  b.Field("PosCenter", &CustomersControl::PosCenter);
  b.Field("maxNumOfCustomer", &CustomersControl::maxNumOfCustomer, engine::Count(kMostCustomers));
  b.Field("currentExistingCustomer", &CustomersControl::currentExistingCustomer);
  b.Field("genCustomerInteval", &CustomersControl::genCustomerInteval, engine::FieldRange{0.02, 3600.0});
  b.Field("customerTargets", &CustomersControl::customerTargets);
  b.Field("customerExitPoints", &CustomersControl::customerExitPoints);
  b.Field("DoorTransform", &CustomersControl::DoorTransform);
  b.Field("cashier", &CustomersControl::cashier);
  b.Field("goPayTime", &CustomersControl::goPayTime, engine::Count(3600));
  b.Field("payFirstAtEntrance", &CustomersControl::payFirstAtEntrance);
  b.Field("isFirstCashier", &CustomersControl::isFirstCashier);
  b.Field("instantPayCount", &CustomersControl::instantPayCount);
  b.Field("martCustomerObj", &CustomersControl::martCustomerObj);
  b.Field("maxNumOfMartCustomer", &CustomersControl::maxNumOfMartCustomer, engine::Count(kMostCustomers));
  b.Field("currentExistingMartCustomer", &CustomersControl::currentExistingMartCustomer);
  b.Field("startOnEnable", &CustomersControl::startOnEnable);
  b.Operation("StartCustomerCycle", &CustomersControl::StartCustomerCycle);
  b.Operation("StartGenCustomer", &CustomersControl::StartGenCustomer);
  b.Operation("ShowSectionEffect", &CustomersControl::ShowSectionEffect);
  b.Operation("GenCustomer", &CustomersControl::GenCustomer);
  b.Operation("CustomerLeft", &CustomersControl::CustomerLeft);
}

}  // namespace game
