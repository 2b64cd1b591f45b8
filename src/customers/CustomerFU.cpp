/*
 * Runs a visitor as a status machine: CustomerFUFlow waits, looks at customerStatus and acts,
 * while FindTarget, GoCasiher, UpdateQueuePos and Leave set the status and start the matching
 * walk. OnStart picks the first goal and only then starts the flow. At the desk the visitor gets a
 * place from AskForQueue and reports through ReadyToPay; the desk answers from outside the flow
 * with MoveUpTo or BillPaid. Since such calls can land during a wait, the flow checks the status
 * again afterwards. currentWaitTime is shared by the statuses and restarts with each new goal.
 */
#include "customers/CustomerFU.h"

#include <cmath>

#include "customers/Cashier.h"
#include "customers/CustomersControl.h"
#include "customers/FigureLooks.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/present/Renderer.h"

namespace game {

using engine::Vec3;

namespace {

// Visitors wait a little longer than the control's base time, each by its own amount.
constexpr float kVisitPayTimeMin = 1.2f;
constexpr float kVisitPayTimeMax = 1.5f;
// Standing at a point of interest lasts 3 to 9 whole seconds.
constexpr int kVisitLookMin = 3;
constexpr int kVisitLookMax = 10;
constexpr int kVisitPriorityMin = 50;
constexpr int kVisitPriorityMax = 99;

}  // namespace

// Must run before OnStart, which reads the control and payFirstAtEntrance to choose the first
// goal.
void CustomerFU::SentBy(CustomersControl& control) {
  customersControl = &control;
  payFirstAtEntrance = control.payFirstAtEntrance;
}

void CustomerFU::OnStart() {
  // Read here, not on creation: the control writes its fields into the copy first.
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  walk_.agent = agent;
  SetOutlook();
  if (agent) agent->avoidancePriority = engine().random().Range(kVisitPriorityMin, kVisitPriorityMax);
  if (customersControl) {
    cashier = customersControl->cashier;
    goPayTime = customersControl->goPayTime;
  }
  // The product is cut to whole seconds: a base of 25 gives 30 to 37.
  goPayTime = static_cast<int>(static_cast<float>(goPayTime) * engine().random().Range(kVisitPayTimeMin, kVisitPayTimeMax));
  leavingTime = goPayTime;
  if (payFirstAtEntrance || instantPay) {
    GoCasiher();
  } else {
    FindTarget();
    // goPayTime is both the delay and the signal: ShouldGoPay sets it to 0, and the next
    // FindTarget then heads for the desk. A visitor already walking or looking finishes that
    // first.
    Invoke("ShouldGoPay", goPayTime);
  }
  flow_ = StartCoroutine(CustomerFUFlow());
}

void CustomerFU::OnEnable() {
  // Before the first start there is no flow to resume; OnStart sets the goal and starts it. A
  // resumed flow continues from customerStatus, with only the current wait begun afresh.
  if (HasStarted()) KeepRunning(flow_, [this] { return CustomerFUFlow(); });
}

void CustomerFU::SetOutlook() { SetOutlookOf({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, engine().random()); }

void CustomerFU::EnableObject(int index) {
  EnableOutfit({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, index, engine().random());
}

void CustomerFU::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void CustomerFU::Untrigger(const char* name) {
  if (animator) animator->ResetTrigger(name);
}

void CustomerFU::WalkTo(const Vec3& destination) {
  walk_.agent = agent;
  walk_.To(destination);
}

// Decides what comes after each stop. Elapsed time is tested first, so a visitor whose time is up
// gets no further point of interest.
void CustomerFU::FindTarget() {
  if (payFirstAtEntrance && leavingTime <= 0) {
    Leave();
    return;
  }
  if (!payFirstAtEntrance && goPayTime <= 0) {
    GoCasiher();
    return;
  }
  const auto* control = customersControl.Get();
  if (control == nullptr || control->customerTargets.empty()) {
    // Nothing to look at: pay (or, having paid, go).
    if (payFirstAtEntrance) {
      Leave();
    } else {
      GoCasiher();
    }
    return;
  }
  engine::Random& random = engine().random();
  targetTransform =
      control->customerTargets[static_cast<std::size_t>(random.Range(0, static_cast<int>(control->customerTargets.size())))];
  // If the chosen entry points to nothing, the visitor looks for a spot around its own position.
  const Vec3 base = targetTransform ? targetTransform->transform().Position() : transform().Position();
  targetPos = ApproachPoint(random, base);
  customerStatus = CustomerFUStatus::Going;
  WalkTo(targetPos);
  Trigger("Walking");
  currentWaitTime = 0;
}

void CustomerFU::GoCasiher() {
  // A visitor on its way out must not take a place in the queue again.
  if (customerStatus == CustomerFUStatus::Leaving) return;
  if (!cashier) {
    // No desk to pay at: the visit ends.
    Leave();
    return;
  }
  customerStatus = CustomerFUStatus::GoPay;
  Trigger("Walking");
  Untrigger("Idle");
  currentWaitTime = 0;
  targetPos = cashier->AskForQueue(*this);
  WalkTo(targetPos);
}

void CustomerFU::StartWalking() {
  // The stroll is timed from the payment, not from arrival, so time spent queuing does not shorten
  // it.
  Invoke("ShouldLeaveTime", leavingTime);
  FindTarget();
}

void CustomerFU::BillPaid() {
  isReadyToPay = false;
  // instantPay wins when both flags are set: the visitor pays and leaves.
  if (payFirstAtEntrance && !instantPay) {
    StartWalking();
  } else {
    Leave();
  }
}

void CustomerFU::Leave() {
  // Several paths lead here, and the guard makes sure the control is told of the departure only
  // once.
  if (left_) return;
  left_ = true;
  if (customersControl) customersControl->CustomerLeft();
  Trigger("Walking");
  customerStatus = CustomerFUStatus::Leaving;
  currentWaitTime = 0;
  const auto* control = customersControl.Get();
  if (control == nullptr || control->customerExitPoints.empty()) {
    // Nowhere to walk out: gone at once.
    engine().Destroy(gameObject());
    return;
  }
  const auto& exits = control->customerExitPoints;
  const auto& exit = exits[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(exits.size())))];
  WalkTo(exit ? exit->transform().Position() : transform().Position());
}

void CustomerFU::ReadyToPay() {
  // Set before the call, so a desk that asks ReadyForBill during it already gets true.
  isReadyToPay = true;
  if (cashier) cashier->CustomerReadyToPay();
}

// Withdraws readiness so the figure is not billed while walking. Going back to GoPay makes the
// flow watch for arrival and report to the desk again. Patience restarts too, so forceLeaveTime
// counts for each place, not for the whole queue.
void CustomerFU::UpdateQueuePos(Vec3 newPos) {
  isReadyToPay = false;
  customerStatus = CustomerFUStatus::GoPay;
  currentWaitTime = 0;
  Trigger("Walking");
  targetPos = newPos;
  WalkTo(newPos);
}

void CustomerFU::FaceFlat(const Vec3& worldTarget) {
  Vec3 d = worldTarget - transform().Position();
  d.y = 0.0f;
  if (glm::length(d) > 1e-4f) transform().SetForward(glm::normalize(d));
}

void CustomerFU::RotateTowards() {
  if (targetTransform) FaceFlat(targetTransform->transform().Position());
}

void CustomerFU::GiveUpQueue() {
  isReadyToPay = false;
  // The place is given up before Leave, which may destroy the figure at once.
  if (cashier) cashier->LeaveQueue(*this);
  Leave();
}

engine::Routine CustomerFU::CustomerFUFlow() {
  for (;;) {
    switch (customerStatus) {
      case CustomerFUStatus::Going:
        co_await engine::WaitForSeconds(1.0);
        // BillPaid, Leave or a move up may have changed the status during the wait; break goes
        // round the loop to handle the new one.
        if (customerStatus != CustomerFUStatus::Going) break;
        currentWaitTime += 1;
        if (currentWaitTime >= actionWaitTime) {
          Leave();
        } else if (IsFinishWalk()) {
          customerStatus = CustomerFUStatus::Waiting;
          Untrigger("Walking");
          Trigger("Idle");
          RotateTowards();
        }
        break;
      case CustomerFUStatus::Waiting:
        co_await engine::WaitForSeconds(engine().random().Range(kVisitLookMin, kVisitLookMax));
        if (customerStatus == CustomerFUStatus::Waiting) FindTarget();
        break;
      case CustomerFUStatus::GoPay:
        co_await engine::WaitForSeconds(1.0);
        if (customerStatus != CustomerFUStatus::GoPay) break;
        // Arrival is tested before patience, so a visitor that gets there on the last check still
        // queues.
        if (IsFinishWalk()) {
          if (cashier) FaceFlat(cashier->transform().Position());
          Untrigger("Walking");
          Trigger("Idle");
          customerStatus = CustomerFUStatus::Queuing;
          currentWaitTime = 0;
          ReadyToPay();
        } else if (++currentWaitTime >= actionWaitTime) {
          GiveUpQueue();
        }
        break;
      case CustomerFUStatus::Queuing:
        co_await engine::WaitForSeconds(1.0);
        // The status test comes first, so a count that UpdateQueuePos has just reset is not raised
        // by a wait begun at the old place.
        if (customerStatus == CustomerFUStatus::Queuing && ++currentWaitTime >= forceLeaveTime) GiveUpQueue();
        break;
      case CustomerFUStatus::Leaving:
        co_await engine::WaitForSeconds(1.0);
        // An exit it cannot reach does not keep it in the market for good.
        if (IsFinishWalk() || ++currentWaitTime >= forceLeaveTime) {
          engine().Destroy(gameObject());
          co_return;
        }
        break;
      default:
        co_await engine::WaitForSeconds(NormalRefreshInterval);
        break;
    }
  }
}

}  // namespace game
