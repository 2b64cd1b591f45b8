/*
 * Runs a queue of customers through one order at a time. Setup clones the queue and shows the
 * order held in goodsType and maxGoods; each trigger step then moves at most one matching item
 * from the player's stack to currentCustomer and records it in firstMats, whose size is the
 * progress count. NextCustomer advances customerIndex and schedules ResetOrder, which loads the
 * next order and empties firstMats. Until then the full list itself keeps further items from being
 * taken.
 */
#include "stations/SellingPoint.h"

#include <array>
#include <string>

#include "customers/Customer.h"
#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/Image.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace {

constexpr std::array<engine::EnumEntry, 2> kTypes{{{"StraingeLine", 0}, {"Messy", 1}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::SellingPointType>::Entries() { return kTypes; }

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

constexpr double kNextOrderDelay = 0.5;

}  // namespace

// NextCustomer raises the index before ResetOrder asks, so the queue's own flow starts here at 1.
// Index 2 and those from 5 up fall to the default of five Piggy.
SellingPoint::Order SellingPoint::OrderFor(int index) {
  switch (index) {
    case 1: return {ResourcesType::Chicken, 10};
    case 3: return {ResourcesType::Piggy, 12};
    case 4: return {ResourcesType::Chicken, 20};
    default: return {ResourcesType::Piggy, 5};
  }
}

void SellingPoint::OnStart() {
  // The lookups come first because RefreshPicture does nothing without gameManager.
  if (!player) player = engine().FindWithTag("Player");
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  MakeCustomers();
  RefreshPicture();
  SetText(maxGoods);
}

void SellingPoint::MakeCustomers() {
  customers.clear();
  if (!customer || !firstQPoint) return;
  const Vec3 front = firstQPoint->transform().Position();
  auto& random = engine().random();
  for (int i = 0; i < numOfCustomer; ++i) {
    Vec3 position = front;
    const float m = standMargin * static_cast<float>(i);
    if (sellingPointType == SellingPointType::StraingeLine) {
      position += Vec3(0.0f, 0.0f, m);
    } else if (i > 0) {
      // Customer 0 stays exactly on the front point and the scatter widens with the index: at a
      // margin of 0.75, customer 2 lands within 1.5 either side in x and 0.75 to 1.875 away along
      // -z.
      const float r1 = random.Range(-m, m);
      const float r2 = random.Range(0.5f * m, 1.25f * m);
      position += Vec3(r1, 0.0f, -r2);
    }
    GameObject& copy = engine().Instantiate(*customer, position, customer->transform().Rotation());
    customers.emplace_back(&copy);
    // The template itself turns after each copy, as the line has always been built.
    if (sellingPointType == SellingPointType::StraingeLine) {
      customer->transform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    } else {
      customer->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  if (!customers.empty()) currentCustomer = customers.front();
}

void SellingPoint::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void SellingPoint::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player") || blocking || !currentCustomer) return;
  if (static_cast<int>(firstMats.size()) >= maxGoods) return;
  if (!player) player = engine().FindWithTag("Player");
  auto* carrier = player ? player->GetComponent<Player>() : nullptr;
  CollectedResources* stack = carrier != nullptr ? carrier->collected.Get() : nullptr;
  if (stack == nullptr) return;
  // The predicate accepts only the wanted kind; slot 0 in the result means nothing was taken.
  const CollectedResources::Taken taken =
      stack->TakeTopmost([this](ResourcesType kind) { return kind == goodsType ? 1 : 0; });
  if (taken.slot == 0) return;
  const Handle<GameObject> item = taken.item;
  // Parenting comes before placement because the target below is in the customer's local space, so
  // the item keeps its place on a customer who walks away, even in mid-slide.
  item->transform().SetParent(&currentCustomer->transform());
  stack->isFull = false;
  if (auto* figure = currentCustomer->GetComponent<Customer>()) figure->Hold();
  firstMats.push_back(item);
  const int n = static_cast<int>(firstMats.size());
  // Counted after the push: the first item sits at height 0.5, the third at 1.5.
  const Vec3 target(0.0f, 0.5f * static_cast<float>(n), 0.5f);
  if (isFastStacking) {
    item->transform().localPosition = target;
    if (MoneyBlastEffect) MoneyBlastEffect->Play();
  } else {
    StartCoroutine(SlideCoro(item, target));
  }
  stack->RepositionResource();
  SetText(maxGoods - n);
  if (n >= maxGoods) {
    ShowOrder(false);
    if (auto* figure = currentCustomer->GetComponent<Customer>()) figure->Leave();
    // Without isStackingMoney the served customer stays current and the list stays full, so
    // nothing more is accepted until NextCustomer is called from outside this method.
    if (isStackingMoney) {
      NextCustomer();
    } else if (MoneyZone) {
      if (auto* zone = MoneyZone->GetComponent<game::MoneyZone>()) zone->ShowMoney();
    }
  }
  if (withInterval) {
    blocking = true;
    Invoke("Unblock", interval);
  }
}

engine::Routine SellingPoint::SlideCoro(Handle<GameObject> item, Vec3 target) {
  while (item) {
    Vec3& p = item->transform().localPosition;
    p = engine::MoveTowards(p, target, static_cast<float>(objectMoveSpeed) * time().fixedDeltaTime);
    if (glm::distance(p, target) < 1e-4f) break;
    co_await engine::WaitForStep();
  }
}

void SellingPoint::NextCustomer() {
  ++customerIndex;
  // Past the end no ResetOrder is scheduled, and the null currentCustomer makes PlayerStays return
  // early.
  if (customerIndex >= static_cast<int>(customers.size())) {
    // Everyone has been served: the counter stays quiet.
    currentCustomer = nullptr;
    return;
  }
  currentCustomer = customers[static_cast<std::size_t>(customerIndex)];
  // A crowd sends only its new front customer to the counter; a line shifts everyone still
  // waiting, the new front one included.
  if (sellingPointType == SellingPointType::Messy) {
    if (auto* figure = currentCustomer ? currentCustomer->GetComponent<Customer>() : nullptr; figure && firstQPoint) {
      figure->MoveTo(firstQPoint->transform().Position(), 0.5f);
    }
  } else {
    for (std::size_t i = static_cast<std::size_t>(customerIndex); i < customers.size(); ++i) {
      if (auto* figure = customers[i] ? customers[i]->GetComponent<Customer>() : nullptr) figure->MoveForward();
    }
  }
  if (isStackingMoney && MoneyZone) {
    if (auto* zone = MoneyZone->GetComponent<game::MoneyZone>()) zone->AddMoney(0, true);
  }
  Invoke("ResetOrder", kNextOrderDelay);
}

void SellingPoint::ResetOrder() {
  const Order order = OrderFor(customerIndex);
  // Must be set before RefreshPicture, which looks up the bubble sprite by it.
  goodsType = order.kind;
  maxGoods = order.count;
  RefreshPicture();
  // The handed items left with their customer.
  firstMats.clear();
  SetText(maxGoods);
  ShowOrder(true);
}

void SellingPoint::RefreshPicture() {
  if (!gameManager) return;
  const std::string sprite = gameManager->CustomerBubbleFor(goodsType);
  if (productImage) productImage->sprite = sprite;
}

void SellingPoint::ShowOrder(bool shown) {
  if (firstBubble) firstBubble->gameObject().SetActive(shown);
  if (RequireNumText) RequireNumText->gameObject().SetActive(shown);
}

void SellingPoint::SetText(int value) {
  if (RequireNumText) RequireNumText->text = std::to_string(value);
}

}  // namespace game
