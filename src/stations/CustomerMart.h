// CustomerMart: a mart shopper. Sent in by a customers control, it picks 1 to 4 products
// to buy and a shelf, walks up to it and takes the shelf's newest items one by one into its
// carried stack (waiting there while the shelf is empty), then queues at the cashier desk,
// pays the shelf prices of what it carries, and leaves through the door with its shopping.
// After forceLeaveTime it stops shopping: to the desk with what it has, or out empty-handed.
//
// Getting (<-> NoStock) -> GoPay <-> Queuing -> (bill) -> Leaving -> gone 60 s later.
// A queue place not reached in 20 s, or forceLeaveTime waiting for a bill, and it leaves.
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
#include "stations/ShelvesControl.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class Cashier;
class CollectedResources;
class CustomersControl;

class CustomerMart : public engine::Component, public MarketVisitor {
  HAYSTACK_COMPONENT(CustomerMart)

 public:
  CustomerMartStatus customerMartStatus = CustomerMartStatus::Getting;
  std::vector<engine::Handle<ShelvesControl>> Shelves;
  engine::Handle<ShelvesControl> targetShelf;
  engine::Vec3 targetPos{0.0f};
  int totalProductsNum = 1;
  engine::Handle<CollectedResources> collectedResources;
  engine::Handle<Cashier> cashier;
  bool isReadyToPay = false;
  int forceLeaveTime = 180;
  engine::Vec3 doorPos{0.0f};
  engine::Handle<engine::NavMeshAgent> agent;
  std::vector<engine::Handle<engine::GameObject>> Outfits;
  std::vector<engine::Material> SkinsMats;
  engine::Handle<engine::Renderer> _skinnedMeshRenderer;
  engine::Handle<engine::Animator> animator;
  // What the shopping in its hands costs at the shelves' prices.
  int basketValue = 0;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;

  void SetTargetProduct();
  void GetProduct();
  void Hold();
  void GoCasiher();
  void ReadyToPay();
  void UpdateQueuePos(engine::Vec3 newPos);
  void LeaveMart();
  void CheckShouldForceLeave();
  [[nodiscard]] bool IsFinishWalk() const { return walk_.Arrived(); }
  void SetOutlook();
  void EnableObject(int index);
  [[nodiscard]] int Carried() const;

  // MarketVisitor
  void SentBy(CustomersControl& control) override;
  [[nodiscard]] bool ReadyForBill() const override { return isReadyToPay; }
  void MoveUpTo(engine::Vec3 place) override { UpdateQueuePos(place); }
  [[nodiscard]] int BillAt(int deskPrice) const override;
  void BillPaid() override;

 private:
  engine::Routine ShoppingFlow();
  void Trigger(const char* name);
  void SetWalkingSpeed(float value);
  void WalkTo(const engine::Vec3& destination);
  void FaceFlat(const engine::Vec3& worldTarget);
  void GiveUpQueue();

  engine::Handle<CustomersControl> control_;
  AgentWalk walk_;
  int patience_ = 0;
  bool left_ = false;
  engine::RoutineHandle flow_;
};

template <class B>
void CustomerMart::Reflect(B& b) {
  b.Field("customerMartStatus", &CustomerMart::customerMartStatus);
  b.Field("Shelves", &CustomerMart::Shelves);
  b.Field("targetShelf", &CustomerMart::targetShelf);
  b.Field("targetPos", &CustomerMart::targetPos);
  b.Field("totalProductsNum", &CustomerMart::totalProductsNum);
  b.Field("collectedResources", &CustomerMart::collectedResources);
  b.Field("cashier", &CustomerMart::cashier);
  b.Field("isReadyToPay", &CustomerMart::isReadyToPay);
  b.Field("forceLeaveTime", &CustomerMart::forceLeaveTime);
  b.Field("doorPos", &CustomerMart::doorPos);
  b.Field("agent", &CustomerMart::agent);
  b.Field("Outfits", &CustomerMart::Outfits);
  b.Field("SkinsMats", &CustomerMart::SkinsMats);
  b.Field("_skinnedMeshRenderer", &CustomerMart::_skinnedMeshRenderer);
  b.Field("animator", &CustomerMart::animator);
  b.Field("basketValue", &CustomerMart::basketValue);
  b.Operation("SetTargetProduct", &CustomerMart::SetTargetProduct);
  b.Operation("GoCasiher", &CustomerMart::GoCasiher);
  b.Operation("LeaveMart", &CustomerMart::LeaveMart);
  b.Operation("CheckShouldForceLeave", &CustomerMart::CheckShouldForceLeave);
  b.Operation("SetOutlook", &CustomerMart::SetOutlook);
}

}  // namespace game
