/*
 * Moves items between carried stacks and a shelf that works last in, first out. CheckResources and
 * ReceiveFromHelper feed Stock, which appends to ItemLists, picks the slot from the new length and
 * starts a ShelfFlight; GetByCustomer pops from the end. flights_ pairs items with their routines,
 * so an unfinished flight can be found when its item is taken or the component is re-enabled.
 * Payment is separate: AddMoney has to be called on its own.
 */
#include "stations/ShelvesControl.h"

#include <algorithm>

#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

constexpr float kApexRise = 2.0f;
constexpr float kLegLength = 2.5f;  // divided by the speed: each leg's duration
// Honey cakes stand side-on on their shelf.
constexpr Vec3 kHoneyCakeTurn{0.0f, 90.0f, 0.0f};

ResourcesType ShelfItemKind(const Handle<GameObject>& item) {
  const GameObject* o = item.Get();
  const auto* r = o != nullptr ? o->GetComponent<ResourcesItem>() : nullptr;
  return r != nullptr ? r->resourcesType : ResourcesType::None;
}

}  // namespace

void ShelvesControl::OnStart() {
  if (!player) player = engine().FindWithTag("Player");
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
}

void ShelvesControl::OnEnable() {
  // Switching off stopped the flights without landing them: the items go straight to their
  // slots and the shelf opens again.
  for (const Flight& f : flights_) {
    if (!f.item || IsRunning(f.routine)) continue;
    LandOnSlot(*f.item, f.slot);
  }
  std::erase_if(flights_, [this](const Flight& f) { return !f.item || !IsRunning(f.routine); });
  if (isCollecting && flights_.empty()) isCollecting = false;
}

void ShelvesControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void ShelvesControl::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player") || blocking || isCollecting) return;
  CheckResources(true, nullptr);
}

// Null handles don't count, so such an entry takes up no capacity even while it stays in
// ItemLists; GetByCustomer prunes it.
int ShelvesControl::Held() const {
  return static_cast<int>(std::count_if(ItemLists.begin(), ItemLists.end(), [](const auto& h) { return !h.IsNull(); }));
}

bool ShelvesControl::isFull() const { return Held() >= ShelfCap; }

// Moves one matching item from the player's or the worker's stack; worker is ignored when
// fromPlayer is true. It tests neither blocking nor isCollecting: PlayerStays does that before
// calling.
void ShelvesControl::CheckResources(bool fromPlayer, GameObject* worker) {
  CollectedResources* source = nullptr;
  Player* carrier = nullptr;
  if (fromPlayer) {
    if (!player) player = engine().FindWithTag("Player");
    carrier = player ? player->GetComponent<Player>() : nullptr;
    source = carrier != nullptr ? carrier->collected.Get() : nullptr;
  } else if (worker != nullptr) {
    source = worker->GetComponent<CollectedResources>();
  }
  // Capacity is tested before taking, since a taken item has already left its stack and nothing
  // here puts it back.
  if (source == nullptr || isFull()) return;
  const CollectedResources::Taken taken =
      source->TakeTopmost([this](ResourcesType kind) { return kind == itemType ? 1 : 0; });
  if (taken.slot == 0) return;
  if (fromPlayer) {
    source->isFull = false;
    source->RepositionResource();
    if (carrier != nullptr) carrier->DropAction();
  }
  Stock(*taken.item, fromPlayer);
}

// False means the shelf is closed for the moment and nothing was touched. True covers a delivered
// item as well as a helper with nothing to hand over.
bool ShelvesControl::ReceiveFromHelper(GameObject& helper) {
  if (blocking || isCollecting) return false;
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  if (stack == nullptr || stack->collectedResources.empty()) return true;
  Handle<GameObject> top = stack->collectedResources.back();
  stack->collectedResources.pop_back();
  // Helpers are trusted to bring the shelf's kind; a destroyed item is simply dropped.
  if (top) Stock(*top, false);
  return true;
}

void ShelvesControl::Stock(GameObject& item, bool fromPlayer) {
  // ShelfFlight starts from localPosition, so the item must already be a child of the shelf.
  item.transform().SetParent(&transform());
  ItemLists.emplace_back(&item);
  // Pruning has to precede the push: the new record has no running routine yet and would be
  // removed with the finished ones.
  std::erase_if(flights_, [this](const Flight& f) { return !f.item || !IsRunning(f.routine); });
  const Vec3 slot = SlotPosition(static_cast<int>(ItemLists.size()));
  flights_.push_back({Handle<GameObject>(&item), {}, slot});
  flights_.back().routine = StartCoroutine(ShelfFlight(Handle<GameObject>(&item), slot, fromPlayer));
  ShowBubble(false);
  Block();
}

// Slots count from 1, so the third item goes to PositionLists[2]. A number outside the list, or an
// empty entry, gives the shelf's own origin.
Vec3 ShelvesControl::SlotPosition(int slot) const {
  if (slot < 1 || slot > static_cast<int>(PositionLists.size())) return Vec3(0.0f);
  const auto& point = PositionLists[static_cast<std::size_t>(slot - 1)];
  return point ? point->transform().localPosition : Vec3(0.0f);
}

engine::Routine ShelvesControl::ShelfFlight(Handle<GameObject> item, Vec3 target, bool fromPlayer) {
  isCollecting = true;
  if (item) {
    const Vec3 start = item->transform().localPosition;
    Vec3 apex = (start + target) * 0.5f;
    // The turning point lies above the higher end: from height 1 to height 0.5 it is at 3.
    apex.y = std::max(start.y, target.y) + kApexRise;
    // At speed 15 a leg lasts 2.5 / 15, about 0.17 s, and the whole flight about 0.33 s. The floor
    // of 1 keeps a speed of zero from dividing by zero.
    const float leg = kLegLength / static_cast<float>(std::max(objectMoveSpeed, 1));
    for (int part = 0; part < 2 && item; ++part) {
      const Vec3 from = part == 0 ? start : apex;
      const Vec3 to = part == 0 ? apex : target;
      float t = 0.0f;
      while (t < 1.0f && item) {
        co_await engine::WaitForStep();
        t += time().fixedDeltaTime / leg;
        // The item may be destroyed during the wait, hence the second test; the clamp stops a
        // leg's last step from overshooting.
        if (item) item->transform().localPosition = glm::mix(from, to, std::min(t, 1.0f));
      }
    }
  }
  if (fromPlayer) engine().GetService<engine::HapticsService>().PlayLightSelection();
  // Cleared even if the item was destroyed on the way, or the shelf would stay closed.
  isCollecting = false;
  if (item) LandOnSlot(*item, target);
}

void ShelvesControl::LandOnSlot(GameObject& item, const Vec3& slot) {
  item.transform().SetLocalEulerAngles(ShelfItemKind(Handle<GameObject>(&item)) == ResourcesType::HoneyCake
                                           ? kHoneyCakeTurn
                                           : Vec3(0.0f));
  item.transform().localPosition = slot;
}

// isCollecting isn't tested, so the item taken may still be in the air. When the result is false
// the shelf has lost nothing but null entries.
bool ShelvesControl::GetByCustomer(GameObject& customer) {
  std::erase_if(ItemLists, [](const Handle<GameObject>& h) { return h.IsNull(); });
  if (blocking || ItemLists.empty()) return false;
  auto* stack = customer.GetComponentInChildren<CollectedResources>();
  if (stack == nullptr) return false;
  Handle<GameObject> item = ItemLists.back();
  ItemLists.pop_back();
  // A landing would put it back on the slot: the shopper's stack moves it from here on.
  if (auto* resource = item->GetComponent<ResourcesItem>()) resource->StopAllCoroutines();
  for (Flight& f : flights_) {
    if (f.item != item || !IsRunning(f.routine)) continue;
    StopCoroutine(f.routine);
    // The stopped routine never reaches its own reset of this flag.
    isCollecting = false;
  }
  stack->AddResouces(*item, false);
  Block();
  if (ItemLists.empty()) ShowBubble(true);
  return true;
}

void ShelvesControl::AddMoney() {
  if (const DataManager* data = engine().registry().Get<DataManager>(); data != nullptr && itemType == ResourcesType::Coke) {
    // This overwrites the field, so later readers of price see the Coke price too.
    price = data->CokePrice;
  }
  if (moneyZone) moneyZone->AddMoney(price, true);
}

void ShelvesControl::ShowBubble(bool shown) {
  if (Bubble) Bubble->gameObject().SetActive(shown);
}

void ShelvesControl::Block() {
  if (!withInterval) return;
  blocking = true;
  Invoke("Unblock", interval);
}

}  // namespace game
