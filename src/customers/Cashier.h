// Cashier: a cashier desk with one queue along queueDirection. Walking visitors and mart
// shoppers (MarketVisitor) ask for a place (AskForQueue: firstDistance + queueMargin × n from
// the desk), walk there and wait; while the player stands on the desk's light area the
// front figure's bill is checked, at most one every `interval` seconds. A visitor pays the
// desk's Price, a shopper the shelf prices of what it carries. Bills go to moneyZone, or,
// without an accumulating zone, grow into a short stack of notes that flies to the counter.
// Once a cashier helper has taken over (HelperReady) the desk checks bills by itself and no
// longer serves the player. A figure that gives up waiting leaves the queue (LeaveQueue),
// and the places behind it move up.
//
// A Price of 0 or less pays nothing: the desk says so when the scene starts.
#pragma once

#include <vector>

#include "customers/CashierEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
class LegacyAnimation;
}  // namespace engine

namespace game {

class BiggerAndSmaller;
class MarketVisitor;
class MoneyManager;
class MoneyZone;

class Cashier : public engine::Component {
  HAYSTACK_COMPONENT(Cashier)

 public:
  int Price = 0;
  // The queue, front first: components that are MarketVisitors.
  std::vector<engine::Handle<engine::Component>> queueList;
  int currentQueueNum = 0;
  QueueDirection queueDirection = QueueDirection::Left;
  engine::Vec3 direction{-1.0f, 0.0f, 0.0f};
  float firstDistance = 0.5f;
  float queueMargin = 1.35f;
  float interval = 1.0f;
  bool isblocking = false;
  engine::Handle<MoneyZone> moneyZone;
  bool isAccumlatedCollectMoney = true;
  engine::Handle<engine::GameObject> MoneyObj;
  engine::Handle<engine::GameObject> moneyStackPoint;
  float StackingMargin_Y = 0.25f;
  std::vector<engine::Handle<engine::GameObject>> moneys;
  engine::Handle<MoneyManager> moneyManager;
  engine::Handle<engine::GameObject> LightArea;
  engine::Handle<BiggerAndSmaller> biggerAndSmallerEffect;
  engine::Handle<engine::LegacyAnimation> ani;
  engine::Handle<engine::BoxCollider> playerCollider;
  bool isPlayerOn = false;
  bool isHelperReady = false;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The place the figure is to walk to; it joins the back of the queue.
  engine::Vec3 AskForQueue(engine::Component& customer);
  // Takes a figure that gave up out of the queue; the places behind it move up.
  void LeaveQueue(engine::Component& customer);
  void ResetQueue();
  void CustomerReadyToPay();
  void CheckTheBill();
  void Block();
  void UnBlock() { isblocking = false; }
  void HelperReady();
  void AddMoneyFlow();
  void CusomterForceLeaving() {}

  // Where queue place `i` (0-based) lies, in world space.
  [[nodiscard]] engine::Vec3 QueuePlace(int i) const;
  [[nodiscard]] int QueueLength() const { return static_cast<int>(queueList.size()); }
  // The front figure is standing at its place.
  [[nodiscard]] bool FrontReady();

 private:
  engine::Routine MoneyCollectFlowCoro(int amount);
  engine::Routine HelperAutoCheckBillCoro();
  void DropDeadEntries();
  void PlayArea(const char* clip);

  engine::RoutineHandle helperLoop_;
};

template <class B>
void Cashier::Reflect(B& b) {
  b.Field("Price", &Cashier::Price);
  b.Field("currentQueueNum", &Cashier::currentQueueNum);
  b.Field("queueDirection", &Cashier::queueDirection);
  b.Field("direction", &Cashier::direction);
  b.Field("firstDistance", &Cashier::firstDistance);
  b.Field("queueMargin", &Cashier::queueMargin);
  b.Field("interval", &Cashier::interval);
  b.Field("isblocking", &Cashier::isblocking);
  b.Field("moneyZone", &Cashier::moneyZone);
  b.Field("isAccumlatedCollectMoney", &Cashier::isAccumlatedCollectMoney);
  b.Field("MoneyObj", &Cashier::MoneyObj);
  b.Field("moneyStackPoint", &Cashier::moneyStackPoint);
  b.Field("StackingMargin_Y", &Cashier::StackingMargin_Y);
  b.Field("moneys", &Cashier::moneys);
  b.Field("moneyManager", &Cashier::moneyManager);
  b.Field("LightArea", &Cashier::LightArea);
  b.Field("biggerAndSmallerEffect", &Cashier::biggerAndSmallerEffect);
  b.Field("ani", &Cashier::ani);
  b.Field("playerCollider", &Cashier::playerCollider);
  b.Field("isPlayerOn", &Cashier::isPlayerOn);
  b.Field("isHelperReady", &Cashier::isHelperReady);
  b.Operation("ResetQueue", &Cashier::ResetQueue);
  b.Operation("CustomerReadyToPay", &Cashier::CustomerReadyToPay);
  b.Operation("CheckTheBill", &Cashier::CheckTheBill);
  b.Operation("Block", &Cashier::Block);
  b.Operation("UnBlock", &Cashier::UnBlock);
  b.Operation("HelperReady", &Cashier::HelperReady);
  b.Operation("AddMoneyFlow", &Cashier::AddMoneyFlow);
  b.Operation("CusomterForceLeaving", &Cashier::CusomterForceLeaving);
}

}  // namespace game
