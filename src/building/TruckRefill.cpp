/*
 * Loads a refill truck, drives it to its slot, hands over or tips out its goods and drives it
 * away. SetItem stores the order and stacks the copies, and MoveIn then starts the Drive
 * coroutine. On arrival a static truck waits for PlayerStays to take items one at a time, while a
 * dynamic one tips its whole load at once. Both end in TruckEmpty, which leads through MoveOut to
 * a second Drive that gives up the slot and destroys the truck. SetItem and SetTruckManager must
 * come before MoveIn.
 */
#include "building/TruckRefill.h"

#include "building/TruckManager.h"
#include "building/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Vibration.h"
#include "player/ResourcesItem.h"

namespace game {

namespace {
constexpr engine::Vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr engine::Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kRow = 0.35f;
constexpr float kLayer = 0.55f;

// Fills rows of four along forward, four rows to the left, then a new layer every 16 items. Item
// 21 has 21 % 4 = 1, (21 % 16) / 4 = 1 and 21 / 16 = 1, so it sits 0.35 forward, 0.35 left and
// 0.55 up.
engine::Vec3 BlockOffset(int i) {
  return kForward * (kRow * static_cast<float>(i % 4)) - kRight * (kRow * static_cast<float>((i % 16) / 4)) +
         kUp * (kLayer * static_cast<float>(i / 16));
}
}  // namespace

engine::Vec3 Truck_Refill::StackPlace(TruckAlign align, int n, engine::Vec3 first, float layerHeight,
                                      const std::vector<engine::Vec3>& places) {
  // n counts from 1 and becomes a zero-based index; zero or less is treated as the first item.
  const int i = n - 1 < 0 ? 0 : n - 1;
  switch (align) {
    case TruckAlign::base_4:
    case TruckAlign::base_6:
    case TruckAlign::base_9: {
      const int k = static_cast<int>(places.size());
      if (k == 0) return first;
      // Goes round the base places and rises one layer after each round. With four places, item 6
      // has i = 5 and so lands on place 1, one layerHeight up.
      return places[static_cast<std::size_t>(i % k)] + kUp * (layerHeight * static_cast<float>(i / k));
    }
    case TruckAlign::staticSmallObj: return first + kRight * 0.5f + BlockOffset(i);
    // A single line running back, one unit apart: item 1 is at z = -2.1 and item 2 at -3.1. Only
    // the height comes from the first position.
    case TruckAlign::deep_4: return engine::Vec3(0.0f, first.y, -(static_cast<float>(n) + 1.1f));
    case TruckAlign::none: return first + BlockOffset(i);
  }
  return first;
}

engine::Vec3 Truck_Refill::GetPosition(int n) const {
  const std::vector<engine::Handle<engine::GameObject>>* base = nullptr;
  if (truckAlign == TruckAlign::base_4) base = &Pos_4_base;
  if (truckAlign == TruckAlign::base_6) base = &Pos_6_base;
  if (truckAlign == TruckAlign::base_9) base = &Pos_9_base;
  // Unset handles are left out, so the size of a round is the number of places that really exist,
  // and with none StackPlace falls back to the first position.
  std::vector<engine::Vec3> places;
  if (base != nullptr)
    for (const auto& h : *base)
      if (const engine::GameObject* o = h.Get()) places.push_back(o->transform().localPosition);
  const engine::Vec3 first = firstPos ? firstPos->transform().localPosition : engine::Vec3(0.0f);
  return StackPlace(truckAlign, n, first, marginY, places);
}

void Truck_Refill::OnStart() {
  startPos = transform().Position();
  if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  // When the stock is to be zoomed to instead, SetStock has already added one of the items.
  if (withZoom && !zoomToStock)
    if (UnlockManager* unlocks = UnlockManager::Find(engine())) unlocks->AddToZoom(gameObject());
}

void Truck_Refill::SetItem(engine::GameObject& itemObj, int amount, bool staticTruck, TruckAlign align, float layer,
                           bool zoom, engine::GameObject* itemObj2, engine::GameObject* itemObj3, bool isZoomToStock) {
  goodObj = &itemObj;
  if (const auto* item = itemObj.GetComponent<ResourcesItem>()) goodsType = item->resourcesType;
  startingNumber = amount;
  truckAlign = align;
  marginY = layer;
  isStatic = staticTruck;
  withZoom = zoom;
  zoomToStock = isZoomToStock;
  // A third item counts only together with a second one. The choice is drawn per copy, and only on
  // dynamic trucks; a static truck carries the first item throughout.
  if (itemObj2 != nullptr) {
    isRandomGoods = true;
    RandomGoods = {&itemObj, itemObj2};
    if (itemObj3 != nullptr) RandomGoods.emplace_back(itemObj3);
  }
  SetStock();
}

void Truck_Refill::SetStock() {
  for (int i = 0; i < startingNumber; ++i) {
    engine::GameObject* source = goodObj.Get();
    if (!isStatic && isRandomGoods && !RandomGoods.empty())
      source = RandomGoods[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(RandomGoods.size())))].Get();
    // A missing source is skipped without leaving a gap, since places are numbered by the items
    // actually loaded. The load can therefore be smaller than startingNumber.
    if (source == nullptr) continue;
    engine::GameObject& copy = engine().Instantiate(*source, &transform());
    copy.SetActive(true);
    // Both kinds place item n by the count including it, in the truck's own space.
    const int n = static_cast<int>(stockLists.size()) + 1;
    copy.transform().localPosition = GetPosition(n);
    stockLists.emplace_back(&copy);
    if (isStatic) {
      SetStaticItem(copy);
    } else {
      SetDynamicItem(copy);
    }
  }
  if (zoomToStock && !stockLists.empty())
    if (UnlockManager* unlocks = UnlockManager::Find(engine())) {
      const int pick = engine().random().Range(0, static_cast<int>(stockLists.size()));
      if (engine::GameObject* o = stockLists[static_cast<std::size_t>(pick)].Get()) unlocks->AddToZoom(*o);
    }
  currentLoad = static_cast<int>(stockLists.size());
}

// Makes the item ride along: a kinematic body is not moved by forces or gravity, and the disabled
// capsule keeps it from colliding on the bed.
void Truck_Refill::SetStaticItem(engine::GameObject& item) {
  if (auto* body = item.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (auto* capsule = item.GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* resource = item.GetComponent<ResourcesItem>()) {
    resource->isCollected = true;
    if (resource->hasDeeperCollider)
      for (engine::Collider* c : item.GetComponentsInChildren<engine::Collider>(true)) engine().Destroy(*c);
  }
}

void Truck_Refill::SetDynamicItem(engine::GameObject& item) {
  if (auto* mesh = item.GetComponent<engine::MeshCollider>()) mesh->SetEnabled(true);
  if (auto* capsule = item.GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
  if (auto* resource = item.GetComponent<ResourcesItem>()) resource->isCollected = false;
}

void Truck_Refill::SetTruckManager(TruckManager& manager, int slotNum) {
  truckManager = &manager;
  TruckSlotNum = slotNum;
}

// Treats the current local position as the destination and moves the truck kDriveDistance away
// from it. In each direction its forward axis ends up pointing away from the slot, so it backs in
// and later drives out nose first.
void Truck_Refill::MoveIn(TruckLookDirection direction) {
  LookDirection = direction;
  engine::Transform& t = transform();
  const engine::Vec3 slot = t.localPosition;
  const engine::Quat turn = t.localRotation;
  switch (direction) {
    case TruckLookDirection::Forward: t.localPosition = slot + turn * kForward * kDriveDistance; break;
    case TruckLookDirection::Backward:
      t.localPosition = slot - turn * kForward * kDriveDistance;
      t.localRotation = turn * engine::QuatFromEuler(engine::Vec3(0.0f, 180.0f, 0.0f));
      break;
    case TruckLookDirection::Left:
      t.localPosition = slot - turn * kRight * kDriveDistance;
      t.localRotation = turn * engine::QuatFromEuler(engine::Vec3(0.0f, -90.0f, 0.0f));
      break;
    case TruckLookDirection::Right:
      t.localPosition = slot + turn * kRight * kDriveDistance;
      t.localRotation = turn * engine::QuatFromEuler(engine::Vec3(0.0f, 90.0f, 0.0f));
      break;
  }
  // Taken before driving starts, as the offset from slot to starting point; MoveOut adds it again
  // to go back there.
  arrivedFrom_ = t.localPosition - slot;
  StartCoroutine(Drive(slot, true));
}

engine::Routine Truck_Refill::Drive(engine::Vec3 target, bool arriving) {
  // Keeps PlayerStays from handing out goods during arrival. On the way out it stays false, but a
  // static truck is then empty and a dynamic one never hands over.
  isMoving = arriving;
  if (engine::ParticleEffect* smoke = SmokeEffect.Get()) smoke->Play();
  while (true) {
    engine::Transform& t = transform();
    const engine::Vec3 toTarget = target - t.localPosition;
    const float distance = glm::length(toTarget);
    const float reach = kDriveSpeed * time().deltaTime;
    // Stops once the rest fits into one step, so the truck can't overshoot, and a distance of zero
    // never reaches the division below. The exact target is set after the loop.
    if (distance <= reach) break;
    t.localPosition += toTarget / distance * reach;
    co_await engine::WaitForStep();
  }
  transform().localPosition = target;
  if (engine::ParticleEffect* smoke = SmokeEffect.Get()) smoke->Stop();
  if (!arriving) {
    // The slot is given back before the truck is destroyed, and this is also what brings in the
    // next waiting truck.
    if (TruckManager* manager = truckManager.Get()) manager->RemoveTruck(gameObject(), TruckSlotNum);
    engine().Destroy(gameObject());
    co_return;
  }
  if (isStatic) {
    isMoving = false;
    // A static truck that arrives with nothing loaded leaves again at once, as no handover would
    // ever trigger it.
    if (currentLoad <= 0) TruckEmpty();
    co_return;
  }
  Tip();
  isMoving = false;
}

void Truck_Refill::Tip() {
  // The load goes to the level itself: it stays when this section's trucks are put away.
  // Tipped out, the items lie on the ground where the bed was.
  const float ground = transform().Position().y;
  for (const auto& h : stockLists) {
    engine::GameObject* item = h.Get();
    if (item == nullptr) continue;
    item->transform().SetParent(nullptr, true);
    engine::Vec3 at = item->transform().Position();
    at.y = ground;
    item->transform().SetPosition(at);
  }
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Tip");
  // The truck stays for kTipTime before it starts its engine and goes.
  Invoke("TruckEmpty", kTipTime);
}

void Truck_Refill::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void Truck_Refill::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void Truck_Refill::PlayerStays(engine::GameObject& other) {
  // Beyond this check the truck is parked and has stock, so currentLoad - 1 is a valid index. The
  // last item loaded goes first.
  if (!isStatic || isMoving || currentLoad <= 0 || !other.CompareTag("Player")) return;
  Player* who = other.GetComponent<Player>();
  CollectedResources* stack = who != nullptr ? who->collected.Get() : nullptr;
  if (stack == nullptr) return;
  engine::GameObject* item = stockLists[static_cast<std::size_t>(currentLoad - 1)].Get();
  auto* resource = item != nullptr ? item->GetComponent<ResourcesItem>() : nullptr;
  if (resource == nullptr) return;
  // Heavy and light goods don't mix: a heavy item is refused while the player carries light ones
  // or is full with heavy ones, and a light item the other way round.
  const bool refused = resource->isHeavyItem ? (stack->withLightItem || stack->isFullWithHeavy)
                                             : (stack->withHeavyItem || stack->isFull);
  if (refused) {
    // Stays until the player walks out, when PlayerLeft calls RemoveMax.
    stack->AddMax();
    return;
  }
  // The stay callback repeats while the player stands here, so this spaces the handovers instead
  // of emptying the truck in a burst.
  if (who->InDropDelay) return;
  resource->isCollected = true;
  // Detached first, or the item would still be a child of the truck when that is destroyed.
  item->transform().SetParent(nullptr, true);
  who->RecourcesCollect(*item, resource->isHeavyItem);
  stockLists.erase(stockLists.begin() + (currentLoad - 1));
  who->Delay();
  // Lowered together with the erase above, so currentLoad keeps matching the size of stockLists.
  --currentLoad;
  if (currentLoad == 0) TruckEmpty();
}

void Truck_Refill::PlayerLeft(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (Player* who = other.GetComponent<Player>())
    if (CollectedResources* stack = who->collected.Get()) stack->RemoveMax();
}

// For a dynamic truck only the handles are dropped; the tipped items were detached in Tip and stay
// on the ground.
void Truck_Refill::TruckEmpty() {
  if (!isStatic) stockLists.clear();
  StartEngine();
  Invoke("MoveOut", kEngineTime);
}

void Truck_Refill::StartEngine() {
  if (engine::ParticleEffect* smoke = SmokeEffect.Get()) smoke->Play();
  if (auto* shake = GetComponent<Vibration>()) shake->KeepVibrate();
}

void Truck_Refill::MoveOut() {
  // It leaves the way it came, back off the level, rather than through what was built.
  if (auto* shake = GetComponent<Vibration>()) shake->StopAllCoroutines();
  // Passing false makes Drive end by freeing the slot and destroying the truck.
  StartCoroutine(Drive(transform().localPosition + arrivedFrom_, false));
}

}  // namespace game
