// CustomerFU: a visitor walking freely about a market area. Its customers control sends it
// in; it strolls between the control's points of interest, and after goPayTime (the
// control's, × 1.2 to 1.5) queues at the cashier desk, pays, and leaves by an exit. A
// pay-first visitor pays on arrival and strolls for leavingTime before it leaves; an instant
// payer pays on arrival and leaves at once.
//
// Entering -> Going <-> Waiting -> GoPay <-> Queuing -> (bill) -> Leaving -> destroyed.
// Patience: a point of interest not reached in actionWaitTime one-second checks, a queue
// place not reached in as many, or forceLeaveTime seconds waiting for a bill, and the
// visitor leaves (giving its queue place up).
#pragma once

#include <vector>

#include "customers/AgentWalk.h"
#include "customers/CashierEnums.h"
#include "customers/MarketVisitor.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/Material.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class Cashier;
class CustomersControl;

class CustomerFU : public engine::Component, public MarketVisitor {
  HAYSTACK_COMPONENT(CustomerFU)

 public:
  CustomerFUStatus customerStatus = CustomerFUStatus::Entering;
  engine::Handle<CustomersControl> customersControl;
  engine::Handle<Cashier> cashier;
  engine::Handle<engine::NavMeshAgent> agent;
  int goPayTime = 25;
  int leavingTime = 25;
  bool payFirstAtEntrance = false;
  bool instantPay = false;
  int actionWaitTime = 20;
  int currentWaitTime = 0;
  float NormalRefreshInterval = 0.5f;
  engine::Handle<engine::GameObject> targetTransform;
  engine::Vec3 targetPos{0.0f};
  bool isReadyToPay = false;
  std::vector<engine::Handle<engine::GameObject>> Outfits;
  std::vector<engine::Material> SkinsMats;
  engine::Handle<engine::Renderer> _skinnedMeshRenderer;
  engine::Handle<engine::Animator> animator;
  int forceLeaveTime = 180;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;

  void ShouldGoPay() { goPayTime = 0; }
  void ShouldLeaveTime() { leavingTime = 0; }
  void FindTarget();
  void GoCasiher();
  void StartWalking();
  void Leave();
  void ReadyToPay();
  void UpdateQueuePos(engine::Vec3 newPos);
  void RotateTowards();
  [[nodiscard]] bool IsFinishWalk() const { return walk_.Arrived(); }
  void SetOutlook();
  void EnableObject(int index);

  // MarketVisitor
  void SentBy(CustomersControl& control) override;
  [[nodiscard]] bool ReadyForBill() const override { return isReadyToPay; }
  void MoveUpTo(engine::Vec3 place) override { UpdateQueuePos(place); }
  [[nodiscard]] int BillAt(int deskPrice) const override { return deskPrice; }
  void BillPaid() override;

 private:
  engine::Routine CustomerFUFlow();
  void Trigger(const char* name);
  void Untrigger(const char* name);
  void WalkTo(const engine::Vec3& destination);
  void FaceFlat(const engine::Vec3& worldTarget);
  // Ran out of patience in the queue: the place goes, then the visitor.
  void GiveUpQueue();

  AgentWalk walk_;
  bool left_ = false;
  engine::RoutineHandle flow_;
};

template <class B>
void CustomerFU::Reflect(B& b) {
  b.Field("customerStatus", &CustomerFU::customerStatus);
  b.Field("customersControl", &CustomerFU::customersControl);
  b.Field("cashier", &CustomerFU::cashier);
  b.Field("agent", &CustomerFU::agent);
  b.Field("goPayTime", &CustomerFU::goPayTime);
  b.Field("leavingTime", &CustomerFU::leavingTime);
  b.Field("payFirstAtEntrance", &CustomerFU::payFirstAtEntrance);
  b.Field("instantPay", &CustomerFU::instantPay);
  b.Field("actionWaitTime", &CustomerFU::actionWaitTime);
  b.Field("currentWaitTime", &CustomerFU::currentWaitTime);
  b.Field("NormalRefreshInterval", &CustomerFU::NormalRefreshInterval);
  b.Field("targetTransform", &CustomerFU::targetTransform);
  b.Field("targetPos", &CustomerFU::targetPos);
  b.Field("isReadyToPay", &CustomerFU::isReadyToPay);
  b.Field("Outfits", &CustomerFU::Outfits);
  b.Field("SkinsMats", &CustomerFU::SkinsMats);
  b.Field("_skinnedMeshRenderer", &CustomerFU::_skinnedMeshRenderer);
  b.Field("animator", &CustomerFU::animator);
  b.Field("forceLeaveTime", &CustomerFU::forceLeaveTime);
  b.Operation("ShouldGoPay", &CustomerFU::ShouldGoPay);
  b.Operation("ShouldLeaveTime", &CustomerFU::ShouldLeaveTime);
  b.Operation("FindTarget", &CustomerFU::FindTarget);
  b.Operation("GoCasiher", &CustomerFU::GoCasiher);
  b.Operation("Leave", &CustomerFU::Leave);
  b.Operation("SetOutlook", &CustomerFU::SetOutlook);
}

}  // namespace game
