/*
 * Moves items from carried stacks into one or two input lists and consumes them again, newest
 * first. The player, worker and helper entry points check Paced and end in TakeFrom, which picks
 * an item and an input; Take then reparents it, lists it and starts its flight. An item counts as
 * held once Take has listed it, before it lands. Stock and capacity checks go through Held, so
 * destroyed items free their room.
 */
#include "stations/Receiver.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/physics/Collider.h"
#include "engine/present/Outline.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"
#include "stations/StackLayout.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

constexpr int kUnlimitedCap = 1000;
// A consumed item is hidden at once, but its object is destroyed only 3 seconds later.
constexpr double kConsumedLinger = 3.0;

// Items can be destroyed by others while held; only live ones count.
int Held(const std::vector<Handle<GameObject>>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& h) { return !h.IsNull(); }));
}

Vec3 LocalPositionOf(const Handle<GameObject>& point) {
  return point ? point->transform().localPosition : Vec3(0.0f);
}

}  // namespace

// The lookups are called just to fill the cached handles. An unlimited receiver has both
// configured caps replaced by 1000, so the ordinary capacity checks still apply to it.
void Receiver::OnStart() {
  static_cast<void>(FindGameManager());
  static_cast<void>(FindPlayer());
  if (isUnlimited) {
    firstInputCap = kUnlimitedCap;
    secondInputCap = kUnlimitedCap;
  }
}

void Receiver::OnEnable() {
  // Deactivation stops the flight without landing it; the receiver must not stay closed.
  if (isCollecting && !IsRunning(flight_)) isCollecting = false;
}

GameManager* Receiver::FindGameManager() {
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  return gameManager.Get();
}

Player* Receiver::FindPlayer() {
  if (!player) {
    if (GameObject* o = engine().FindWithTag("Player")) player = o->GetComponent<Player>();
  }
  return player.Get();
}

void Receiver::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void Receiver::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player") || Paced()) return;
  CheckResources(true, nullptr);
}

void Receiver::CheckResourcesFromWorker(GameObject& worker) {
  if (Paced()) return;
  CheckResources(false, &worker);
}

bool Receiver::ReceiveFromHelper(GameObject& helper) {
  if (Paced()) return false;
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  return stack != nullptr && TakeFrom(*stack, false, nullptr);
}

void Receiver::CheckResources(bool fromPlayer, GameObject* worker) {
  CollectedResources* source = nullptr;
  Player* carrier = nullptr;
  if (fromPlayer) {
    carrier = FindPlayer();
    if (carrier != nullptr) source = carrier->collected.Get();
  } else if (worker != nullptr) {
    // Unlike the helper path, this looks on the worker object itself and not on its children.
    source = worker->GetComponent<CollectedResources>();
  }
  if (source != nullptr) TakeFrom(*source, fromPlayer, carrier);
}

bool Receiver::TakeFrom(CollectedResources& source, bool fromPlayer, Player* carrier) {
  const bool firstRoom = Held(firstInputs) < firstInputCap;
  const bool secondRoom = Held(secondInputs) < secondInputCap;
  // Top down: the first item either input wants and has room for; the rest stay.
  const CollectedResources::Taken taken = source.TakeTopmost([&](ResourcesType kind) {
    // The returned number becomes taken.slot: 1 or 2 names the input, 0 refuses the item. If both
    // inputs take the same kind, the first fills up before the second gets any: with caps of 8,
    // the ninth item goes to input 2.
    if (kind == firstType && firstRoom) return 1;
    // None marks an unused second input, so it must not match an item's kind.
    if (secondType != ResourcesType::None && kind == secondType && secondRoom) return 2;
    return 0;
  });
  if (taken.slot == 0) return false;

  GameObject& item = *taken.item;
  const int input = taken.slot;
  if (fromPlayer) {
    // One item has just left, so the player's flag is cleared without counting; the worker branch
    // compares count and capacity instead.
    source.isFull = false;
    source.RepositionResource();
    if (input == 1 && carrier != nullptr) carrier->DropAction();
  } else {
    source.isFull = source.Count() >= source.capacity;
  }
  Take(item, input, fromPlayer);
  return true;
}

void Receiver::Take(GameObject& item, int input, bool fromPlayer) {
  // Reparenting comes before the flight, which works in positions local to this receiver.
  item.transform().SetParent(&transform());
  auto& list = input == 1 ? firstInputs : secondInputs;
  list.emplace_back(&item);
  flight_ = StartCoroutine(ResourcesMoveCorotine(Handle<GameObject>(&item), input, fromPlayer));
  if (input == 1 && withWord) {
    ShowCount();
  } else {
    ShowBubble(input == 1 ? firstBubble : secondBubble, false);
  }
  if (withInterval) Block();
}

// The item is held by handle and tested before use, since it can be destroyed in mid-flight. The
// steps still run to the end, so isCollecting is cleared and intake opens again.
engine::Routine Receiver::ResourcesMoveCorotine(Handle<GameObject> item, int input, bool fromPlayer) {
  isCollecting = true;
  const auto& list = input == 1 ? firstInputs : secondInputs;
  // Relies on Take having appended the item already: the fifth entry gets index 4.
  const int index = static_cast<int>(list.size()) - 1;
  const Vec3 inputPosition = LocalPositionOf(input == 1 ? firstPos : SecondPos);
  const IntakeRules rules{firstType, isCorn, isHatcher, isFastStacking, isBulkAlign};
  const IntakeSlot slot = IntakeSlotFor(rules, index, inputPosition, LocalPositionOf(firstAlignPoint));
  if (slot.outlineOff && item) {
    if (auto* outline = item->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  }

  if (slot.placement == IntakePlacement::AtOnce) {
    if (item) {
      item->transform().localPosition = slot.target;
      item->transform().localRotation = engine::QuatFromEuler(Vec3(0.0f, 180.0f, 0.0f));
    }
  } else if (item) {
    const Vec3 start = item->transform().localPosition;
    Vec3 apex = (start + slot.target) * 0.5f;
    // The apex is 2 units above the higher end: from height 1 to a slot at 0.5 it lies at 3.
    apex.y = std::max(start.y, slot.target.y) + 2.0f;
    // The default speed of 15 gives about 0.17 s per leg, 0.33 s in all. The floor of 1 prevents a
    // division by zero and limits a leg to 2.5 s.
    const float legDuration = 2.5f / static_cast<float>(std::max(objectMoveSpeed, 1));
    const Vec3 legs[2][2] = {{start, apex}, {apex, slot.target}};
    for (const auto& leg : legs) {
      float progress = 0.0f;
      // Progress can overshoot 1 on the last step; Clamp01 then puts the item exactly on the leg's
      // end point.
      while (progress <= 1.0f) {
        progress += time().deltaTime / legDuration;
        if (item) item->transform().localPosition = glm::mix(leg[0], leg[1], engine::Clamp01(progress));
        co_await engine::WaitForStep();
      }
    }
    if (item) {
      // In the remaining case the item keeps its flight rotation; the second leg has already
      // brought it to the target.
      if (slot.placement == IntakePlacement::Plain) {
        item->transform().localPosition = slot.target;
        item->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
      } else if (isCorn) {
        item->transform().localPosition = slot.target;
        item->transform().localRotation = engine::QuatFromEuler(Vec3(0.0f, -90.0f, 0.0f));
      }
    }
  }
  if (fromPlayer) engine().GetService<engine::HapticsService>().PlayLightSelection();
  isCollecting = false;
}

void Receiver::SetReceiver(ResourcesType firstInput, ResourcesType secondInput) {
  firstType = firstInput;
  secondType = secondInput;
  if (secondType != ResourcesType::None) {
    numOfInput = 2;
    ShowBubble(secondBubble, true);
  } else {
    numOfInput = 1;
    ShowBubble(secondBubble, false);
  }
  // Comes last because SetGraphic reads the types and numOfInput set above.
  SetGraphic();
}

void Receiver::SetGraphic() {
  GameObject* managerObject = engine().FindWithTag("GameManager");
  const GameManager* manager = managerObject != nullptr ? managerObject->GetComponent<GameManager>() : nullptr;
  if (manager != nullptr) {
    if (firstBubble) firstBubble->sprite = manager->BubbleWithoutSpaceFor(firstType);
    if (numOfInput == 2 && secondBubble) secondBubble->sprite = manager->BubbleWithoutSpaceFor(secondType);
  }
  if (withWord) ShowText("0/" + std::to_string(firstInputCap));
}

bool Receiver::CheckHaveNextEgg() const { return Held(firstInputs) > 0; }

bool Receiver::CheckIfCornFull() const { return Held(firstInputs) >= firstInputCap; }

// Dead entries are dropped on the way and don't count as the one consumed. The bubble returns once
// no live item is left.
void Receiver::ConsumeNewest(std::vector<Handle<GameObject>>& input, const Handle<engine::Image>& bubble) {
  while (!input.empty()) {
    Handle<GameObject> newest = input.back();
    input.pop_back();
    if (GameObject* item = newest.Get()) {
      item->SetActive(false);
      engine().Destroy(*item, kConsumedLinger);
      break;
    }
  }
  if (Held(input) == 0) ShowBubble(bubble, true);
}

bool Receiver::CheckEnoughMatToProduce() {
  if (numOfInput == 2) {
    // Both inputs are tested before either is touched, so a missing second item doesn't cost the
    // first one.
    if (Held(firstInputs) == 0 || Held(secondInputs) == 0) return false;
    ConsumeNewest(firstInputs, firstBubble);
    ConsumeNewest(secondInputs, secondBubble);
    return true;
  }
  if (numOfInput == 1) {
    if (Held(firstInputs) == 0) return false;
    ConsumeNewest(firstInputs, firstBubble);
    return true;
  }
  return false;
}

// Destroys up to removeNum live items of the first input, stopping early when it runs out. Dead
// entries are discarded uncounted: with live, dead, live and removeNum 2, all three entries go.
void Receiver::RemoveMat(int removeNum) {
  for (int removed = 0; removed < removeNum && !firstInputs.empty();) {
    Handle<GameObject> newest = firstInputs.back();
    firstInputs.pop_back();
    GameObject* item = newest.Get();
    if (item == nullptr) continue;
    engine().Destroy(*item);
    ++removed;
    if (withWord) ShowCount();
  }
}

void Receiver::Block() {
  blocking = true;
  Invoke("Unblock", interval);
}

void Receiver::Unblock() { blocking = false; }

void Receiver::ShowBubble(const Handle<engine::Image>& bubble, bool shown) {
  if (engine::Image* image = bubble.Get()) image->gameObject().SetActive(shown);
}

void Receiver::ShowText(const std::string& text) {
  if (engine::WorldText* label = TextCurrent.Get()) label->text = text;
}

void Receiver::ShowCount() { ShowText(std::to_string(Held(firstInputs)) + "/" + std::to_string(firstInputCap)); }

}  // namespace game
