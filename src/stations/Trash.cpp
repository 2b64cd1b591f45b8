#include "stations/Trash.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {
// The drop's speed argument; the drop is paced by kLegTime, whatever the speed.
constexpr float kDropSpeed = 10.0f;
// What a carried animal that can go home answers to (bees).
constexpr const char* kFlyHome = "FlyHome";
}  // namespace

CollectedResources* Trash::PlayerStack(GameObject& object) {
  auto* player = object.GetComponent<Player>();
  return player != nullptr ? player->collected.Get() : nullptr;
}

void Trash::OnEnable() {
  // Switching off stopped the drop without finishing it: the item is gone all the same, and
  // the can takes the next one.
  if (!isCollecting || IsRunning(drop_)) return;
  if (dropping_) engine().Destroy(*dropping_);
  dropping_ = nullptr;
  isCollecting = false;
}

void Trash::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void Trash::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void Trash::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  CollectedResources* stack = PlayerStack(other);
  if (stack == nullptr) return;
  if (stack->HasItems()) {
    ReduceNum(*stack);
    if (stack->Count() < stack->capacity) stack->isFull = false;
  }
  isOpen = true;
}

void Trash::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isOpen = false;
  if (CollectedResources* stack = PlayerStack(other)) stack->RepositionResource();
}

void Trash::TrashFromHelper(GameObject& helper) {
  isOpen = true;
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  if (stack != nullptr && stack->HasItems()) ReduceNum(*stack);
}

// A worker carries its own stack, as a helper does.
void Trash::TrashFromWorker(GameObject& worker) { TrashFromHelper(worker); }

void Trash::ReduceNum(CollectedResources& stack) {
  auto& list = stack.collectedResources;
  std::erase_if(list, [](const Handle<GameObject>& h) { return h.IsNull(); });
  if (isCollecting || list.empty()) return;
  Handle<GameObject> item = list.back();
  list.pop_back();
  item->transform().SetParent(&transform());
  // Live animals are not rubbish: one that knows its way home goes back there.
  if (engine().types().CallOnObject(*item, kFlyHome)) return;
  dropping_ = item;
  drop_ = StartCoroutine(ResourcesMoveCorotine(kDropSpeed, item));
}

engine::Routine Trash::ResourcesMoveCorotine(float /*speed*/, Handle<GameObject> item) {
  isCollecting = true;
  const Vec3 lid = PointA ? PointA->transform().localPosition : Vec3(0.0f);
  const Vec3 bottom = PointB ? PointB->transform().localPosition : Vec3(0.0f);
  const Vec3 start = item ? item->transform().localPosition : lid;
  const Vec3 startScale = item ? item->transform().localScale : Vec3(1.0f);
  for (int leg = 0; leg < 2 && item; ++leg) {
    float t = 0.0f;
    while (t < 1.0f && item) {
      co_await engine::WaitForStep();
      t = std::min(1.0f, t + time().fixedDeltaTime / kLegTime);
      if (!item) break;
      if (leg == 0) {
        item->transform().localPosition = glm::mix(start, lid, t);
      } else {
        item->transform().localPosition = glm::mix(lid, bottom, t);
        item->transform().localScale = startScale * (1.0f - t);
      }
    }
  }
  if (item) {
    item->transform().localPosition = bottom;
    engine().Destroy(*item);
  }
  isCollecting = false;
}

}  // namespace game
