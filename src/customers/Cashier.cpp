/*
 * Runs a paying line: figures join through AskForQueue, stand along one axis, and are billed from
 * the front once they are ready. Billing is driven by the player standing in the trigger or, after
 * HelperReady, by a coroutine that looks once per interval; both end in CheckTheBill, which starts
 * the payment, removes the front figure and moves the rest up. queueList and currentQueueNum must
 * change together, because a newcomer's place comes from the count.
 */
#include "customers/Cashier.h"

#include <algorithm>
#include <iostream>

#include "customers/MarketVisitor.h"
#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/physics/Collider.h"
#include "frame/MoneyManager.h"
#include "presentation/BiggerAndSmaller.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// A stack of notes grows for about half a second, whatever the bill.
constexpr float kDeskStackGrowTime = 0.5f;

Vec3 AxisOf(QueueDirection direction) {
  switch (direction) {
    case QueueDirection::Left: return {-1.0f, 0.0f, 0.0f};
    case QueueDirection::Right: return {1.0f, 0.0f, 0.0f};
    case QueueDirection::Forward: return {0.0f, 0.0f, 1.0f};
    case QueueDirection::Backward: return {0.0f, 0.0f, -1.0f};
  }
  // Reached only by a value outside the enum, which then queues to the left.
  return {-1.0f, 0.0f, 0.0f};
}

// Null for a destroyed member and also for one that is not a MarketVisitor, so callers have to
// test the result.
MarketVisitor* VisitorOf(const Handle<engine::Component>& member) { return dynamic_cast<MarketVisitor*>(member.Get()); }

}  // namespace

void Cashier::OnStart() {
  // References already set are kept; only the empty ones are looked up.
  if (!playerCollider) playerCollider = GetComponent<engine::BoxCollider>();
  direction = AxisOf(queueDirection);
  if (LightArea) {
    if (!biggerAndSmallerEffect) biggerAndSmallerEffect = LightArea->GetComponent<BiggerAndSmaller>();
    if (!ani) ani = LightArea->GetComponent<engine::LegacyAnimation>();
  }
  if (!moneyManager)
    if (GameObject* manager = engine().FindWithTag("GameManager")) moneyManager = manager->GetComponent<MoneyManager>();
  if (Price <= 0) {
    std::clog << "cashier desk \"" << gameObject().Path() << "\": Price is " << Price
              << "; a visitor's bill pays nothing until the desk's Price is above 0\n";
  }
}

void Cashier::OnEnable() {
  // A desk switched off and on takes its helper loop up again; before HelperReady there is none to
  // resume.
  if (isHelperReady) KeepRunning(helperLoop_, [this] { return HelperAutoCheckBillCoro(); });
}

// Index 0 is the front. With firstDistance 1 and queueMargin 0.5, index 0 stands 1.5 from the desk
// and index 2 stands 2.5. Uses direction, which OnStart sets.
Vec3 Cashier::QueuePlace(int i) const {
  return transform().Position() + direction * (firstDistance + queueMargin * static_cast<float>(i + 1));
}

Vec3 Cashier::AskForQueue(engine::Component& customer) {
  // Raised before the place is worked out: the first customer makes the count 1 and gets the same
  // place as QueuePlace(0).
  currentQueueNum += 1;
  queueList.emplace_back(&customer);
  return transform().Position() + direction * (firstDistance + queueMargin * static_cast<float>(currentQueueNum));
}

void Cashier::LeaveQueue(engine::Component& customer) {
  auto it = std::find_if(queueList.begin(), queueList.end(),
                         [&](const Handle<engine::Component>& h) { return h.Get() == &customer; });
  // A customer no longer in line, such as one already billed, leaves the count untouched.
  if (it == queueList.end()) return;
  queueList.erase(it);
  currentQueueNum = std::max(0, currentQueueNum - 1);
  ResetQueue();
}

void Cashier::ResetQueue() {
  // Dropping dead entries first closes the gaps, so that a list index is also a place in the line.
  DropDeadEntries();
  for (int i = 0; i < QueueLength(); ++i)
    if (MarketVisitor* visitor = VisitorOf(queueList[static_cast<std::size_t>(i)])) visitor->MoveUpTo(QueuePlace(i));
}

void Cashier::CustomerReadyToPay() {
  // The area calls for the player only while nobody stands on it; OnTriggerEnter switches the
  // effect off again.
  if (!isPlayerOn && biggerAndSmallerEffect && !biggerAndSmallerEffect->enabled()) biggerAndSmallerEffect->SetEnabled(true);
}

void Cashier::PlayArea(const char* clip) {
  if (ani) ani->Play(clip);
}

void Cashier::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (biggerAndSmallerEffect && biggerAndSmallerEffect->enabled()) biggerAndSmallerEffect->SetEnabled(false);
  isPlayerOn = true;
  PlayArea("GreyAreaOnAni");
}

void Cashier::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  isPlayerOn = false;
  PlayArea("GreyAreaOffAni");
}

void Cashier::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || isHelperReady) return;
  // The trigger reports again and again while the player stands there; isblocking holds this to
  // one bill per interval.
  if (isblocking || !FrontReady()) return;
  CheckTheBill();
  Block();
}

// A front figure that is not ready holds up the whole line, as nobody behind it is billed first.
bool Cashier::FrontReady() {
  DropDeadEntries();
  if (queueList.empty()) return false;
  const MarketVisitor* front = VisitorOf(queueList.front());
  return front != nullptr && front->ReadyForBill();
}

void Cashier::CheckTheBill() {
  DropDeadEntries();
  if (queueList.empty()) return;
  // Copied, because the erase below would leave a reference into the list dangling.
  const Handle<engine::Component> front = queueList.front();
  MarketVisitor* visitor = VisitorOf(front);
  const int bill = visitor != nullptr ? visitor->BillAt(Price) : 0;
  // A zone given 0 would draw a random pay of its own: a bill of nothing pays nothing.
  if (bill > 0) {
    if (isAccumlatedCollectMoney) {
      if (moneyZone) moneyZone->AddMoney(bill, true);
    } else {
      StartCoroutine(MoneyCollectFlowCoro(bill));
    }
  }
  // Removed before BillPaid, so a LeaveQueue call made from there finds no entry and the place is
  // not given up twice.
  queueList.erase(queueList.begin());
  currentQueueNum = std::max(0, currentQueueNum - 1);
  if (visitor != nullptr) visitor->BillPaid();
  ResetQueue();
}

void Cashier::Block() {
  isblocking = true;
  Invoke("UnBlock", interval);
}

void Cashier::HelperReady() {
  // From here on OnTriggerStay returns early, so the player and the helper do not both bill the
  // line.
  isHelperReady = true;
  KeepRunning(helperLoop_, [this] { return HelperAutoCheckBillCoro(); });
  if (playerCollider) playerCollider->SetEnabled(false);
}

void Cashier::AddMoneyFlow() {
  if (Price > 0) StartCoroutine(MoneyCollectFlowCoro(Price));
}

engine::Routine Cashier::MoneyCollectFlowCoro(int amount) {
  // Also keeps the division below from meeting a zero amount.
  if (amount <= 0) co_return;
  // The wait shrinks as the bill grows: an amount of 10 waits 0.05 s after each note.
  const double step = kDeskStackGrowTime / static_cast<double>(amount);
  int count = 0;
  for (;;) {
    if (MoneyObj && moneyStackPoint) {
      GameObject& bill = engine().Instantiate(*MoneyObj, &moneyStackPoint->transform());
      // Height is counted from the stack point, with the first note at 0.
      bill.transform().localPosition = Vec3(0.0f, StackingMargin_Y * static_cast<float>(count), 0.0f);
      moneys.emplace_back(&bill);
    }
    count += 1;
    co_await engine::WaitForSeconds(step);
    if (count > amount) break;
  }
  for (const auto& bill : moneys)
    if (bill) engine().Destroy(*bill);
  moneys.clear();
  // The notes were only for show; the money itself is credited now, one unit per call, from the
  // stack point or from the desk if there is none.
  const Vec3 from = moneyStackPoint ? moneyStackPoint->transform().Position() : transform().Position();
  if (moneyManager)
    for (int i = 0; i < amount; ++i) moneyManager->AddUIMoneyAt(from, true);
}

engine::Routine Cashier::HelperAutoCheckBillCoro() {
  for (;;) {
    // Looks before it waits, so a front figure that is ready when the loop starts is billed at
    // once; the wait then sets the pace without Block.
    if (FrontReady()) CheckTheBill();
    co_await engine::WaitForSeconds(interval);
  }
}

void Cashier::DropDeadEntries() {
  const auto before = queueList.size();
  std::erase_if(queueList, [](const Handle<engine::Component>& h) { return !h; });
  // A figure destroyed while queued gives its place up too.
  currentQueueNum = std::max(0, currentQueueNum - static_cast<int>(before - queueList.size()));
}

}  // namespace game
