/*
 * Runs one selling point from the customer's arrival to payment. An arrival calls CustomerReady,
 * which draws an order through ResetOrder; CheckResources then moves items in one at a time and
 * ends in CheckFull, which closes the order. A queue point pays at once and calls the next
 * customer, while a table point first runs the meal in EatingCoro and then waits for the money to
 * be collected. The coroutines share currentCustomer, customerLine and the phase fields
 * callPending_ and meal_, which let OnEnable restart whatever a switch off interrupted.
 */
#include "customers/CustomerPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "customers/BuyerZone.h"
#include "customers/Customer.h"
#include "customers/CustomerOrder.h"
#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/WorldText.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

constexpr double kLineTick = 1.0;
constexpr int kLinePlaces = 5;        // the serving spot and four places behind it
constexpr float kLineSpacing = 1.25f;
// Comes to about 1.396 and is used as a length, the distance of the seats from the table's centre.
constexpr float kTableRadius = 80.0f * std::numbers::pi_v<float> / 180.0f;

// Counts handles, including those whose object has been destroyed, so a table's order still reads
// as full while its food is being eaten.
int Count(const std::vector<Handle<GameObject>>& list) { return static_cast<int>(list.size()); }

}  // namespace

void CustomerPoint::OnStart() {
  // References that are already set are kept; the lookups fill in just the empty ones.
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  if (!player) player = engine().FindWithTag("Player");
  if (!buyerZoneParent) buyerZoneParent = gameObject().GetComponentInParent<BuyerZone>();
  // The parent's type replaces the point's own and must be in place before the mode tests below.
  if (buyerZoneParent) customerType = buyerZoneParent->customerType;
  if (IsQueue()) {
    line_ = StartCoroutine(CustomerLineControl());
  } else if (!IsTable()) {
    NextCustomer();
  }
}

void CustomerPoint::OnEnable() {
  // Before the start there is nothing to resume, and OnStart launches the first routines itself.
  if (!HasStarted()) return;
  // Switching off stopped every sequence: the line, a call for the next customer and a meal
  // go on; handed items that were still sliding are put where they were going.
  if (IsQueue()) KeepRunning(line_, [this] { return CustomerLineControl(); });
  // The restart passes 0, so the order delay is not served again, just the coroutine's own one
  // second wait.
  if (callPending_) KeepRunning(calling_, [this] { return GetCustomerCoro(0.0f); });
  if (meal_ != Meal::None) KeepRunning(eating_, [this] { return EatingCoro(); });
  for (const Slide& slide : slides_) {
    if (slide.item && !IsRunning(slide.routine)) slide.item->transform().localPosition = slide.target;
  }
  slides_.clear();
}

void CustomerPoint::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void CustomerPoint::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // isAvailable is false from NextCustomer until ResetOrder, so the player cannot hand over items
  // between two orders.
  if (blocking || !isAvailable || isEating) return;
  CheckResources(true, nullptr);
}

// Workers are not tested for isAvailable or isEating. What holds them back is a filled order,
// whose counts have reached their caps, so the filter in CheckResources takes nothing.
void CustomerPoint::CheckResourcesFromWorker(GameObject& worker) {
  if (blocking) return;
  CheckResources(false, &worker);
}

bool CustomerPoint::CheckIfOrderStillValid(ResourcesType checkType) const {
  const bool first = checkType == firstType && Count(firstMats) < firstInputCap;
  // secondType keeps its old value once an order has shrunk to one kind, so it must not be looked
  // at here.
  if (isOnly1Product) return first;
  return first || (checkType == secondType && Count(seconMats) < secondInputCap);
}

CollectedResources* CustomerPoint::SourceStack(bool fromPlayer, GameObject* worker) {
  if (fromPlayer) {
    if (!player) player = engine().FindWithTag("Player");
    if (!player) return nullptr;
    // Prefers the stack the Player component refers to, and searches the children only when that
    // is not set.
    if (auto* p = player->GetComponent<Player>(); p != nullptr && p->collected) return p->collected.Get();
    return player->GetComponentInChildren<CollectedResources>();
  }
  return worker != nullptr ? worker->GetComponentInChildren<CollectedResources>() : nullptr;
}

Customer* CustomerPoint::CurrentCustomerComponent() const {
  return currentCustomer ? currentCustomer->GetComponent<Customer>() : nullptr;
}

void CustomerPoint::CheckResources(bool fromPlayer, GameObject* worker) {
  CollectedResources* source = SourceStack(fromPlayer, worker);
  if (source == nullptr) return;
  // Queue mode hands into a customer's arms: without one at the counter nothing moves.
  if (IsQueue() && !currentCustomer) return;
  // The filter's answer comes back as taken.slot: 0 refuses an item, 1 sends it to firstMats and 2
  // to seconMats. Its tests match those in CheckIfOrderStillValid, so change both together.
  const CollectedResources::Taken taken = source->TakeTopmost([&](ResourcesType t) {
    if (t == ResourcesType::None) return 0;
    if (t == firstType && Count(firstMats) < firstInputCap) return 1;
    if (!isOnly1Product && t == secondType && Count(seconMats) < secondInputCap) return 2;
    return 0;
  });
  if (taken.slot == 0) return;

  const Handle<GameObject> item = taken.item;
  const int kind = taken.slot;
  // Reparenting comes before the move because the target is a local position under the new parent.
  item->transform().SetParent(IsQueue() ? &currentCustomer->transform() : &transform());
  if (fromPlayer) source->isFull = false;
  if (IsQueue()) {
    if (Customer* c = CurrentCustomerComponent()) c->Hold();
  }
  auto& mats = kind == 1 ? firstMats : seconMats;
  // The item counts from this moment, not when its slide ends, so items still in flight cannot
  // push the order past its cap.
  mats.push_back(item);
  // GetPosition advances the stack counter, so call it exactly once per item.
  const Vec3 target = GetPosition();
  if (isFastStacking) {
    item->transform().localPosition = target;
    if (fromPlayer) HandedOverFeedback();
  } else {
    // Finished slides are dropped here, which keeps the list down to the items still moving.
    std::erase_if(slides_, [this](const Slide& s) { return !s.item || !IsRunning(s.routine); });
    slides_.push_back({item, StartCoroutine(ResourcesMoveCorotine(static_cast<float>(objectMoveSpeed), item, target, fromPlayer)), target});
  }
  if (fromPlayer) source->RepositionResource();
  // The texts are updated before CheckFull, which may turn a two kind order into a single one and
  // change what the first fields mean.
  if (isOnly1Product) {
    SetText(SingleProBubbleText, firstInputCap - Count(firstMats));
  } else if (kind == 1) {
    SetText(DoubleProBubble_Text_1, firstInputCap - Count(firstMats));
  } else {
    SetText(DoubleProBubble_Text_2, secondInputCap - Count(seconMats));
  }
  if (IsTable()) PendingToEatFood.push_back(item);
  CheckFull();
}

Vec3 CustomerPoint::GetPosition() {
  // The counter is raised first, so the lowest item has n = 1: height 0.6 + 0.57 = 1.17 in a
  // customer's arms, or 0.3 + 0.57 = 0.87 on a table.
  const int n = ++currentStackNum;
  if (IsQueue()) return {0.0f, 0.6f + 0.57f * static_cast<float>(n), 0.5f};
  return {0.0f, 0.3f + 0.57f * static_cast<float>(n), 0.0f};
}

engine::Routine CustomerPoint::ResourcesMoveCorotine(float speed, Handle<GameObject> _resource, Vec3 targetPos,
                                                     bool isFromPlayer) {
  while (_resource) {
    // The reference is taken afresh after each wait, since the item may have been destroyed in
    // between; the loop condition checks the handle first.
    Vec3& p = _resource->transform().localPosition;
    p = engine::MoveTowards(p, targetPos, speed * time().fixedDeltaTime);
    if (glm::distance(p, targetPos) < 1e-4f) break;
    co_await engine::WaitForStep();
  }
  // Snaps away the last fraction below 1e-4. If the item has gone, the player's feedback still
  // plays.
  if (_resource) _resource->transform().localPosition = targetPos;
  if (isFromPlayer) HandedOverFeedback();
}

void CustomerPoint::HandedOverFeedback() {
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayDropSound();
}

void CustomerPoint::CheckFull() {
  // Runs for each item handed in, so with withInterval set the next one has to wait for the
  // interval.
  if (withInterval) Block();
  if (isOnly1Product) {
    if (Count(firstMats) < firstInputCap) return;
    ShowBubble(true, false);
    if (IsQueue()) {
      if (Customer* c = CurrentCustomerComponent()) c->Leave();
      // The counter must be free before the next call, because GetCustomerCoro gives up when
      // currentCustomer is set. The front entry goes too, or the line control would pick the
      // leaving customer again.
      currentCustomer = nullptr;
      if (!customerLine.empty()) customerLine.erase(customerLine.begin());
      PayMoneyZone();
      NextCustomer();
    } else {
      StartEating();
    }
    return;
  }
  const bool firstDone = Count(firstMats) >= firstInputCap;
  const bool secondDone = Count(seconMats) >= secondInputCap;
  // With two kinds, nothing changes until one of them is complete.
  if (!firstDone && !secondDone) return;
  // From here the order counts as single. totalProductPrice stays as it was and still covers both
  // kinds, and currentStackNum runs on so that new items land above the old ones.
  isOnly1Product = true;
  ShowBubble(false, false);
  if (firstDone) {
    // What is left is the second kind: it becomes the single order.
    firstType = secondType;
    firstInputCap = secondInputCap;
    // For example, with caps 2 and 3 and one item of the second kind already given, the single
    // order has cap 3 and one item, and its bubble shows 2.
    firstMats = seconMats;
  }
  SetIcon(SingleProBubble_firstSprite, firstType);
  SetText(SingleProBubbleText, firstInputCap - Count(firstMats));
  ShowBubble(true, true);
}

void CustomerPoint::PayMoneyZone() {
  if (!MoneyZone) return;
  // The member MoneyZone hides the class of the same name inside this class, hence the qualified
  // game::MoneyZone.
  if (auto* zone = MoneyZone->GetComponent<game::MoneyZone>()) zone->AddMoney(totalProductPrice, true);
}

void CustomerPoint::ResetOrder() {
  totalProductPrice = 0;
  // Producers are looked up for each order, so a machine switched on since the last one already
  // counts.
  CustomerOrder order = CustomerOrder::Draw(customerType, CustomerOrder::FindProducers(engine()), maxProductNum,
                                            isInCreative, engine().random());
  order.Price(engine().registry().Get<DataManager>());
  firstType = order.firstType;
  secondType = order.secondType;
  firstInputCap = order.firstInputCap;
  secondInputCap = order.secondInputCap;
  isOnly1Product = order.isOnly1Product;
  totalProductPrice = order.totalProductPrice;
  SetGraphic();
  // Drops the handles without destroying the items they refer to.
  firstMats.clear();
  seconMats.clear();
  currentStackNum = 0;
  isAvailable = true;
}

// Shows the full caps, not what is left, so it fits a fresh order. It does not hide the other
// bubble; CheckFull does that when an order shrinks or ends.
void CustomerPoint::SetGraphic() {
  if (isOnly1Product) {
    SetIcon(SingleProBubble_firstSprite, firstType);
    SetText(SingleProBubbleText, firstInputCap);
    ShowBubble(true, true);
  } else {
    SetIcon(DoubleProBubble_firstSprite, firstType);
    SetText(DoubleProBubble_Text_1, firstInputCap);
    SetIcon(DoubleProBubble_secondSprite, secondType);
    SetText(DoubleProBubble_Text_2, secondInputCap);
    ShowBubble(false, true);
  }
}

void CustomerPoint::ShowBubble(bool single, bool shown) {
  const auto& bubble = single ? SingleProBubble : DoubleProBubble;
  if (bubble) bubble->SetActive(shown);
}

void CustomerPoint::SetText(const Handle<engine::WorldText>& text, int value) {
  if (text) text->text = std::to_string(value);
}

void CustomerPoint::SetIcon(const Handle<engine::Image>& image, ResourcesType kind) {
  if (image && gameManager) image->sprite = gameManager->CustomerBubbleFor(kind);
}

void CustomerPoint::Block() {
  blocking = true;
  // The method is named by a string, so renaming Unblock means changing this text and its entry in
  // Reflect.
  Invoke("Unblock", interval);
}

void CustomerPoint::Unblock() { blocking = false; }

engine::Routine CustomerPoint::CustomerLineControl() {
  while (true) {
    // Dead entries are removed first because the front one is dereferenced below without a null
    // test.
    std::erase_if(customerLine, [](const Handle<Customer>& c) { return c.IsNull(); });
    if (!customerLine.empty()) {
      // One tick makes the front customer current, and a later tick sends it to the counter once
      // its status is Ready.
      if (!currentCustomer) {
        Customer* front = customerLine.front().Get();
        currentCustomer = &front->gameObject();
        // Taken off the parent's list as well, so that GetClosestCustomer cannot choose the same
        // customer.
        if (buyerZoneParent) std::erase(buyerZoneParent->customers, customerLine.front());
      } else if (Customer* c = CurrentCustomerComponent(); c != nullptr && c->customerStatus == CustomerStatus::Ready) {
        if (firstQPoint) c->AssignToCustomerPoint(firstQPoint->transform().Position(), *this);
      }
      const std::size_t places = std::min<std::size_t>(customerLine.size(), kLinePlaces);
      // Index 0 belongs to the counter. Places 1 to 4 stand 1.25, 2.5, 3.75 and 5 units along z
      // from firstQPoint, and customers beyond them are given no place yet.
      for (std::size_t i = 1; i < places; ++i) {
        Customer* c = customerLine[i].Get();
        if (c == nullptr || c->customerStatus != CustomerStatus::Ready || !firstQPoint) continue;
        c->LineUp(firstQPoint->transform().Position() + Vec3(0.0f, 0.0f, kLineSpacing * static_cast<float>(i)));
      }
    }
    co_await engine::WaitForSeconds(kLineTick);
  }
}

void CustomerPoint::NextCustomer() {
  isAvailable = false;
  for (const auto& handle : customerLine) {
    Customer* c = handle.Get();
    if (c == nullptr || c->customerStatus == CustomerStatus::Entering) continue;
    // Stopping the waiting customers and marking them Ready lets the next line tick move them up a
    // place. Those still Entering are left to finish.
    c->StopMovement();
    c->customerStatus = CustomerStatus::Ready;
  }
  // With orderTime 5 and a draw of 2 the delay is 7 seconds, and GetCustomerCoro adds one more.
  GetCustomer(static_cast<float>(orderTime + engine().random().Range(-1, 5)));
}

void CustomerPoint::GetCustomer(float delayTime) {
  // Stays true until the coroutine reaches one of its two exits, which is how OnEnable knows a
  // call was cut short.
  callPending_ = true;
  calling_ = StartCoroutine(GetCustomerCoro(delayTime));
}

engine::Routine CustomerPoint::GetCustomerCoro(float delayTime) {
  co_await engine::WaitForSeconds(delayTime);
  co_await engine::WaitForSeconds(1.0);
  while (true) {
    // The line control may have filled the counter meanwhile; calling another customer
    // would strand the one already walking up.
    if (currentCustomer || !buyerZoneParent) {
      callPending_ = false;
      co_return;
    }
    // If no customer is Ready, the search repeats every second.
    if (Customer* found = GetClosestCustomer(buyerZoneParent->customers, transform())) {
      currentCustomer = &found->gameObject();
      found->customerStatus = CustomerStatus::Taking;
      if (firstQPoint) found->AssignToCustomerPoint(firstQPoint->transform().Position(), *this);
      std::erase(buyerZoneParent->customers, Handle<Customer>(found));
      callPending_ = false;
      co_return;
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

// Returns the nearest Ready customer in a straight line, or null when there is none. On equal
// distances the earlier entry in the list wins.
Customer* CustomerPoint::GetClosestCustomer(const std::vector<Handle<Customer>>& list,
                                            const engine::Transform& fromThis) const {
  Customer* best = nullptr;
  float bestDistance = 0.0f;
  const Vec3 from = fromThis.Position();
  for (const auto& handle : list) {
    Customer* c = handle.Get();
    if (c == nullptr || c->customerStatus != CustomerStatus::Ready) continue;
    const float d = glm::distance(c->transform().Position(), from);
    if (best == nullptr || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

void CustomerPoint::ReceiveCustomers(Customer& newCustomer, Vec3 doorPos) {
  customerLine.emplace_back(&newCustomer);
  newCustomer.doorPos = doorPos;
}

void CustomerPoint::ReceiveKFCCustomer(Customer& customer) {
  // The draw is used as radians as it is: the seats are spread at random round the table.
  const auto a = static_cast<float>(engine().random().Range(0, 360));
  const Vec3 centre = firstQPoint ? firstQPoint->transform().Position() : transform().Position();
  const Vec3 target = centre + Vec3(std::cos(a) * kTableRadius, 0.0f, std::sin(a) * kTableRadius);
  customer.customerStatus = CustomerStatus::Taking;
  customer.AssignToCustomerPoint(target, *this);
  // CustomerReady counts this back down, so the whole group must be received before its first
  // member arrives, or the order is drawn too early.
  ++numOfCustomers;
}

void CustomerPoint::CustomerReady() {
  if (IsTable()) {
    // The last arrival triggers the order: in a group of three the values seen are 3, 2 and 1, and
    // only 1 goes on.
    const int before = numOfCustomers--;
    if (before >= 2) return;
    isEating = false;
  }
  ResetOrder();
}

void CustomerPoint::StartEating() {
  isEating = true;
  if (buyerZoneParent) buyerZoneParent->CustomersEat();
  // The phase is set before the start because the coroutine reads it to decide where to begin.
  meal_ = Meal::Eating;
  eating_ = StartCoroutine(EatingCoro());
}

engine::Routine CustomerPoint::EatingCoro() {
  // A meal picked up again after a switch off goes on from its phase: it never pays twice.
  if (meal_ == Meal::Eating) {
    // Three items take 1 + 3 x 1.0 = 4 seconds, or 1 + 3 x 0.3 = 1.9 in creative mode.
    const double eatInterval = isInCreative ? 0.3 : 1.0;
    co_await engine::WaitForSeconds(1.0);
    while (true) {
      if (!PendingToEatFood.empty()) {
        // Eats from the back, so the item added last, at the top of the stack, goes first.
        Handle<GameObject> food = PendingToEatFood.back();
        PendingToEatFood.pop_back();
        if (food) engine().Destroy(*food);
      }
      co_await engine::WaitForSeconds(eatInterval);
      if (PendingToEatFood.empty()) break;
    }
    // There is no wait between the payment and the change of phase, so a switch off cannot fall
    // between them and cause a second payment.
    PayMoneyZone();
    if (buyerZoneParent) buyerZoneParent->CustomersLeave();
    meal_ = Meal::AwaitingPickup;
  }
  // Nothing else frees the table: it opens for the next group once its money is picked up.
  game::MoneyZone* zone = MoneyZone ? MoneyZone->GetComponent<game::MoneyZone>() : nullptr;
  if (zone == nullptr) {
    meal_ = Meal::None;
    co_return;
  }
  // Held as a handle because the zone may be destroyed between polls; the wait then ends as if the
  // money had been collected.
  const Handle<game::MoneyZone> watched(zone);
  while (watched && watched->targetAmount > 0) co_await engine::WaitForSeconds(kLineTick);
  // Cleared before the parent is told, so the point is already idle if that call seats a new
  // group.
  meal_ = Meal::None;
  if (buyerZoneParent) buyerZoneParent->MoneyCollected();
}

}  // namespace game
