#include "building/BoxStockControl.h"

#include <algorithm>

#include "building/ItemHolder.h"
#include "building/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "player/ResourcesItem.h"

namespace game {

void BoxStockControl::OnCreate() { totalCount = static_cast<int>(stocksList.size()); }

void BoxStockControl::OnEnable() {
  // A box first shown after its spots opened (material bought later) asks for what they
  // still need.
  if (requestCount <= 0 && shown_ <= 0) {
    requestCount = OpenNeed();
    if (requestCount > 0 && !isPending) {
      isPending = true;
      Invoke("ExecuteRequest", kRequestDelay);
    }
  }
  // A request made while the box was switched off shows its items now.
  if (isPending && !IsInvoking("ExecuteRequest")) ExecuteRequest();
}

int BoxStockControl::OpenNeed() const {
  int need = 0;
  for (const ItemHolder* spot : engine().FindComponents<ItemHolder>(true)) {
    if (spot->BoxStock.Get() != &gameObject() || spot->isUnlock || spot->holderStatus != HolderStatus::Available) continue;
    need += spot->isMultipleHolder ? spot->requiredCount : 1;
  }
  return need;
}

void BoxStockControl::AddRequest(ItemHolder& /*spot*/) {
  ++requestCount;
  if (isPending) return;
  isPending = true;
  Invoke("ExecuteRequest", kRequestDelay);
}

void BoxStockControl::ExecuteRequest() {
  if (requestCount <= 0) {
    isPending = false;
    return;
  }
  // Items are lit only in a box that is shown; otherwise it waits for its next enable.
  if (!gameObject().ActiveInHierarchy()) return;
  isPending = false;
  shown_ = std::min(requestCount, static_cast<int>(stocksList.size()));
  for (int i = 0; i < shown_; ++i) {
    engine::GameObject* item = stocksList[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    item->SetActive(true);
    // Shown, not loose: only the box hands it over, one at a time and only while it fits,
    // so a player brushing past never takes it behind the box's count.
    if (auto* loose = item->GetComponent<ResourcesItem>()) loose->SetEnabled(false);
  }
  if (withZoom)
    if (UnlockManager* unlocks = UnlockManager::Find(engine())) unlocks->AddToZoom(gameObject());
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Open");
}

void BoxStockControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void BoxStockControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void BoxStockControl::PlayerStays(engine::GameObject& other) {
  if (!other.CompareTag("Player") || requestCount <= 0 || shown_ <= 0) return;
  Player* who = other.GetComponent<Player>();
  if (who == nullptr || who->InDropDelay) return;
  player = who;
  CollectedResources* stack = who->collected.Get();
  if (stack == nullptr) return;
  if (stack->withHeavyItem || stack->isFull) {
    stack->AddMax();
    return;
  }
  who->Delay();
  const auto index = static_cast<std::size_t>(shown_ - 1);
  engine::Handle<engine::GameObject> item = stocksList[index];
  stocksList.erase(stocksList.begin() + static_cast<std::ptrdiff_t>(index));
  --shown_;
  --requestCount;
  if (engine::GameObject* o = item.Get()) {
    o->transform().SetParent(nullptr, true);
    if (auto* resource = o->GetComponent<ResourcesItem>()) {
      resource->SetEnabled(true);
      resource->player = who;
      resource->BeingCollected();
    }
  }
  LeaveWhenDone();
}

void BoxStockControl::PlayerLeft(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (Player* who = other.GetComponent<Player>())
    if (CollectedResources* stack = who->collected.Get()) stack->RemoveMax();
}

void BoxStockControl::SpotCompleted(ItemHolder& /*spot*/) { LeaveWhenDone(); }

void BoxStockControl::LeaveWhenDone() {
  if (requestCount > 0) return;
  // Kept while any spot it serves is still to be built, open or not yet in view.
  for (const ItemHolder* spot : engine().FindComponents<ItemHolder>(true)) {
    if (spot->BoxStock.Get() != &gameObject()) continue;
    if (!spot->isUnlock && spot->CheckIndex() != static_cast<int>(HolderStatus::Completed)) return;
  }
  BoxDisappear();
}

void BoxStockControl::ReduceUnlockedCount() {
  --totalCount;
  if (totalCount <= 0) gameObject().SetActive(false);
}

void BoxStockControl::BoxDisappear() {
  if (!IsInvoking("Disappear")) Invoke("Disappear", kLeaveDelay);
}

void BoxStockControl::Disappear() { gameObject().SetActive(false); }

}  // namespace game
