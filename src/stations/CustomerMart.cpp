/*
 * Runs one shopper's trip through the mart: look about, walk to a random shelf, take products,
 * queue, pay and walk out. A coroutine checks twice a second and acts on customerMartStatus, while
 * the cashier's calls and a timer can change that status from outside. patience_ is shared by the
 * walk to the queue and the wait in it, so it is reset at each change between them. The ways out
 * meet in LeaveMart, which ends the trip for good.
 */
#include "stations/CustomerMart.h"

#include <algorithm>

#include "customers/Cashier.h"
#include "customers/CustomersControl.h"
#include "customers/FigureLooks.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/present/Renderer.h"
#include "player/CollectedResources.h"

namespace game {

using engine::Vec3;

namespace {

// A shopper looks about for 3.5 s before it sets off.
constexpr double kShopLookAbout = 3.5;
// Seconds between passes of the shopping loop; it also converts the patience_ count into seconds.
constexpr double kShopCheck = 0.5;
// 1 to 4 products.
constexpr int kShopProductsMin = 1;
// The random upper bound is exclusive, which is why 5 stands for at most 4 products.
constexpr int kShopProductsMax = 5;
// Leaving: 30 m beyond the door, up to 20 m either side; gone a minute later.
constexpr float kShopLeaveAhead = 30.0f;
constexpr float kShopLeaveSpread = 20.0f;
constexpr double kShopGoneAfter = 60.0;
// Checks (every 0.5 s) allowed to reach a queue place.
constexpr int kShopQueueWalkChecks = 40;
// Exclusive at the top as well, so priorities run from 50 to 98.
constexpr int kShopPriorityMin = 50;
constexpr int kShopPriorityMax = 99;

}  // namespace

void CustomerMart::SentBy(CustomersControl& control) {
  control_ = &control;
  if (control.DoorTransform) doorPos = control.DoorTransform->transform().Position();
  cashier = control.cashier;
}

void CustomerMart::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (!collectedResources) collectedResources = gameObject().GetComponentInChildren<CollectedResources>();
  walk_.agent = agent;
  Shelves.clear();
  for (ShelvesControl* shelf : engine().FindComponents<ShelvesControl>()) Shelves.emplace_back(shelf);
  if (!cashier) cashier = engine().FindComponent<Cashier>();
  SetOutlook();
  if (agent) agent->avoidancePriority = engine().random().Range(kShopPriorityMin, kShopPriorityMax);
  flow_ = StartCoroutine(ShoppingFlow());
}

void CustomerMart::OnEnable() {
  // Before OnStart there is no flow to keep going, and after leaving none is wanted.
  if (HasStarted() && !left_) KeepRunning(flow_, [this] { return ShoppingFlow(); });
}

void CustomerMart::SetOutlook() { SetOutlookOf({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, engine().random()); }

void CustomerMart::EnableObject(int index) {
  EnableOutfit({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, index, engine().random());
}

void CustomerMart::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void CustomerMart::SetWalkingSpeed(float value) {
  if (animator) animator->SetFloat("WalkingSpeed", value);
}

void CustomerMart::WalkTo(const Vec3& destination) {
  walk_.agent = agent;
  walk_.To(destination);
}

void CustomerMart::FaceFlat(const Vec3& worldTarget) {
  Vec3 d = worldTarget - transform().Position();
  d.y = 0.0f;
  // Directly above or below the target the flattened vector is close to zero and cannot be
  // normalized, so the shopper keeps its heading.
  if (glm::length(d) > 1e-4f) transform().SetForward(glm::normalize(d));
}

int CustomerMart::Carried() const { return collectedResources ? collectedResources->Count() : 0; }

engine::Routine CustomerMart::ShoppingFlow() {
  // Progress is held in members, so a flow started again with a shelf already chosen skips the
  // look about and does not pick a second one.
  if (customerMartStatus == CustomerMartStatus::Getting && !targetShelf) {
    co_await engine::WaitForSeconds(kShopLookAbout);
    SetTargetProduct();
  }
  for (;;) {
    co_await engine::WaitForSeconds(kShopCheck);
    switch (customerMartStatus) {
      case CustomerMartStatus::Getting:
      case CustomerMartStatus::NoStock: {
        // Still walking, or the shelf is gone: wait for the next check. The timer set in
        // SetTargetProduct bounds this stage.
        if (!IsFinishWalk() || !targetShelf) break;
        const bool first = customerMartStatus == CustomerMartStatus::Getting;
        if (first) {
          FaceFlat(targetShelf->transform().Position());
          Trigger("Idle");
        }
        if (!targetShelf->ItemLists.empty()) {
          // One attempt is made per check, so products are taken at least half a second apart.
          GetProduct();
          if (Carried() >= totalProductsNum) GoCasiher();
        } else if (first) {
          // NoStock keeps checking the shelf but no longer repeats the turn and the Idle trigger.
          customerMartStatus = CustomerMartStatus::NoStock;
        }
        break;
      }
      case CustomerMartStatus::GoPay:
        if (IsFinishWalk()) {
          if (cashier) FaceFlat(cashier->transform().Position());
          Hold();
          customerMartStatus = CustomerMartStatus::Queuing;
          // The wait in the queue is counted afresh, without the checks spent walking there.
          patience_ = 0;
          // 40 checks of 0.5 s allow about 20 seconds to reach the place.
          ReadyToPay();
        } else if (++patience_ >= kShopQueueWalkChecks) {
          GiveUpQueue();
        }
        break;
      case CustomerMartStatus::Queuing:
        if (++patience_ * kShopCheck >= forceLeaveTime) GiveUpQueue();
        break;
      default: break;
    }
  }
}

void CustomerMart::SetTargetProduct() {
  engine::Random& random = engine().random();
  totalProductsNum = random.Range(kShopProductsMin, kShopProductsMax);
  // Handles to destroyed shelves are removed first, so the random index below can only pick a
  // living one.
  std::erase_if(Shelves, [](const engine::Handle<ShelvesControl>& s) { return !s; });
  if (Shelves.empty()) {
    // A mart without shelves has nothing to sell.
    LeaveMart();
    return;
  }
  targetShelf = Shelves[static_cast<std::size_t>(random.Range(0, static_cast<int>(Shelves.size())))];
  targetPos = ApproachPoint(random, targetShelf->transform().Position());
  WalkTo(targetPos);
  customerMartStatus = CustomerMartStatus::Getting;
  Trigger("Walking");
  Invoke("CheckShouldForceLeave", forceLeaveTime);
}

void CustomerMart::GetProduct() {
  if (!targetShelf) return;
  const int price = targetShelf->price;
  // A failed take adds nothing to the basket, so only products actually received are billed.
  if (!targetShelf->GetByCustomer(gameObject())) return;
  basketValue += price;
  if (Carried() == 1) Hold();
}

void CustomerMart::Hold() {
  SetWalkingSpeed(0.0f);
  Trigger("Holding");
}

// Without a cashier nobody can take payment, so the shopper leaves at once with what it carries.
void CustomerMart::GoCasiher() {
  if (!cashier) {
    LeaveMart();
    return;
  }
  customerMartStatus = CustomerMartStatus::GoPay;
  SetWalkingSpeed(1.0f);
  if (animator) animator->ResetTrigger("Idle");
  Trigger("Holding");
  patience_ = 0;
  targetPos = cashier->AskForQueue(*this);
  WalkTo(targetPos);
}

void CustomerMart::ReadyToPay() {
  isReadyToPay = true;
  if (cashier) cashier->CustomerReadyToPay();
}

// Moving up withdraws the readiness to pay and returns to GoPay, so the flow reports it again on
// arrival. Patience restarts with each move.
void CustomerMart::UpdateQueuePos(Vec3 newPos) {
  isReadyToPay = false;
  customerMartStatus = CustomerMartStatus::GoPay;
  patience_ = 0;
  Trigger("Walking");
  SetWalkingSpeed(1.0f);
  targetPos = newPos;
  WalkTo(newPos);
}

void CustomerMart::CheckShouldForceLeave() {
  // Relies on the enum order: the shelf statuses must stay below GoPay, and the queue and leaving
  // statuses must not.
  if (customerMartStatus >= CustomerMartStatus::GoPay) return;
  if (Carried() > 0) {
    GoCasiher();
    return;
  }
  Trigger("Walking");
  LeaveMart();
  if (cashier) cashier->CusomterForceLeaving();
}

// The desk price is ignored in favour of the shelf prices summed while taking: three items at 20
// each come to 60.
int CustomerMart::BillAt(int /*deskPrice*/) const { return basketValue; }

void CustomerMart::BillPaid() {
  isReadyToPay = false;
  basketValue = 0;
  LeaveMart();
}

void CustomerMart::GiveUpQueue() {
  isReadyToPay = false;
  if (cashier) cashier->LeaveQueue(*this);
  LeaveMart();
}

void CustomerMart::LeaveMart() {
  // Several paths can end a trip; this guard keeps the control from counting the same shopper
  // twice.
  if (left_) return;
  left_ = true;
  customerMartStatus = CustomerMartStatus::Leaving;
  SetWalkingSpeed(1.0f);
  const float r = engine().random().Range(-1.0f, 1.0f) * kShopLeaveSpread;
  // A draw of 0.5 gives r = 10, so the goal lies 10 m to the negative x side and 30 m along z from
  // the door.
  WalkTo(doorPos + Vec3(-r, 0.0f, kShopLeaveAhead));
  StopAllCoroutines();
  // Also drops the pending force-leave check, which has no purpose once the shopper is on its way
  // out.
  CancelInvoke();
  if (control_) control_->MartCustomerLeft();
  engine().Destroy(gameObject(), kShopGoneAfter);
}

}  // namespace game
