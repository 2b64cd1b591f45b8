// BuyerZone: creates the customers of its one or two customer points. In queue mode
// (`EggAndChicken`, `PigAndMilk`) it keeps up to `maxCustomers` waiting figures, sends each
// new one to the shorter line and lists it in `customers` until a point calls it. In table
// mode (`KFC`, `secondFarm`) it sends a group of one to four to point A whenever that table is
// free; `customers` then holds the seated group, which eats and leaves together. A zone in an
// area that pops in (an unlocked kitchen) sends no one before the area stands at full size.
#pragma once

#include <vector>

#include "base/CountLimits.h"
#include "customers/CustomerEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class Customer;
class CustomerPoint;

class BuyerZone : public engine::Component {
  HAYSTACK_COMPONENT(BuyerZone)

 public:
  CustomerType customerType = CustomerType::EggAndChicken;
  engine::Handle<engine::GameObject> customerObj;
  int maxCustomers = 10;
  float genInterval = 10.0f;
  engine::Handle<engine::GameObject> PointA;
  engine::Handle<engine::GameObject> PointB;
  std::vector<engine::Handle<Customer>> customers;
  engine::Handle<CustomerPoint> customerPoints_A;
  engine::Handle<CustomerPoint> customerPoints_B;
  float refreshTime = 0.0f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;

  // Creates one queue-mode customer (nothing without a template or an entrance).
  void SetCustomer();
  [[nodiscard]] CustomerPoint* GetCustomerPoint();
  void SetKFCCustomers();
  void CustomersEat();
  void CustomersLeave();
  void MoneyCollected();

  engine::Routine GenCustomerCoro();
  engine::Routine KFCCustomerChecker();

 private:
  [[nodiscard]] Customer* MakeCustomer(const engine::Vec3& position);
  // The mode's loop: new queue customers, or a new group whenever the table is free, from
  // the moment the area the zone stands in has appeared.
  [[nodiscard]] engine::Routine ModeLoop();

  engine::RoutineHandle loop_;
};

template <class B>
void BuyerZone::Reflect(B& b) {
  b.Field("customerType", &BuyerZone::customerType);
  b.Field("customerObj", &BuyerZone::customerObj);
  b.Field("maxCustomers", &BuyerZone::maxCustomers, engine::Count(kMostCustomers));
  b.Field("genInterval", &BuyerZone::genInterval);
  b.Field("PointA", &BuyerZone::PointA);
  b.Field("PointB", &BuyerZone::PointB);
  b.Field("customers", &BuyerZone::customers);
  b.Field("customerPoints_A", &BuyerZone::customerPoints_A);
  b.Field("customerPoints_B", &BuyerZone::customerPoints_B);
  b.Field("refreshTime", &BuyerZone::refreshTime);
  b.Operation("SetCustomer", &BuyerZone::SetCustomer);
  b.Operation("SetKFCCustomers", &BuyerZone::SetKFCCustomers);
  b.Operation("CustomersEat", &BuyerZone::CustomersEat);
  b.Operation("CustomersLeave", &BuyerZone::CustomersLeave);
  b.Operation("MoneyCollected", &BuyerZone::MoneyCollected);
}

}  // namespace game
