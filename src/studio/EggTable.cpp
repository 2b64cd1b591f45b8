/*
 * Takes an order, collects the eggs one by one and runs the meal. ReceiveStudent rolls the order;
 * each OnTriggerStay may move one egg through CheckResources, and CheckFull starts EatingCoro once
 * Missing reaches zero. firstMats records what was delivered for this order, while
 * PendingToEatFood is used up by the meal. isTableAssigned, isEating and isWaitingToClean decide
 * what a visit of the player does.
 */
#include "studio/EggTable.h"

#include <algorithm>

#include "base/ResourcesType.h"
#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "frame/SoundManager.h"
#include "player/CollectedResources.h"
#include "player/ItemMotion.h"
#include "player/Player.h"
#include "studio/Student.h"
#include "studio/StudioAnimation.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kFirstEggHeight = 0.9f;
constexpr float kEggSpacing = 0.3f;
}  // namespace

void EggTable::OnStart() {
  if (!player) {
    if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  }
  ShowBubble(false);
}

void EggTable::OnEnable() {
  // A meal cut short by a switch off carries on from the egg it was at.
  if (HasStarted() && isEating && !PendingToEatFood.empty()) KeepRunning(eating_, [this] { return EatingCoro(); });
}

Vec3 EggTable::SeatPosition() const { return seat ? seat->transform().Position() : transform().Position(); }

void EggTable::ReceiveStudent(Student& student) {
  currentStudent = &student.gameObject();
  isEating = false;
  ResetOrder();
}

void EggTable::ResetOrder() {
  const int most = std::max(maxProductNum, 1);
  // Range leaves out its upper end, so a maximum of 3 draws 0 to 2 and orders 3 down to 1 eggs.
  // The floor of 1 above keeps an order from being empty.
  firstInputCap = most - engine().random().Range(0, most);
  const DataManager* data = engine().registry().Get<DataManager>();
  totalProductPrice = firstInputCap * (data != nullptr ? data->FriedEggPrice : 0);
  firstMats.clear();
  currentStackNum = 0;
  SetGraphic();
}

// Counts deliveries, not uneaten eggs: firstMats keeps its entries as eggs are eaten, so this
// stays at zero during the meal.
int EggTable::Missing() const { return firstInputCap - static_cast<int>(firstMats.size()); }

void EggTable::SetGraphic() {
  if (engine::WorldText* label = SingleProBubbleText.Get()) label->text = std::to_string(Missing());
  ShowBubble(Missing() > 0);
}

void EggTable::ShowBubble(bool shown) {
  if (SingleProBubble) SingleProBubble->SetActive(shown);
}

void EggTable::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) playerArrivedSinceMeal_ = true;
}

void EggTable::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (isWaitingToClean) {
    // Only a visit that begins after the meal clears the table, and it hands nothing over.
    if (!playerArrivedSinceMeal_) return;
    isWaitingToClean = false;
    isTableAssigned = false;
    currentStudent = nullptr;
    return;
  }
  if (!blocking && !isEating) CheckResources(true, nullptr);
}

// Moves at most one egg per call. A worker's delivery skips the restacking, haptics and sound that
// the player's gets.
void EggTable::CheckResources(bool fromPlayer, engine::GameObject* worker) {
  if (!isTableAssigned || !currentStudent || Missing() <= 0) return;
  CollectedResources* stack = nullptr;
  if (fromPlayer) {
    stack = player ? player->collected.Get() : nullptr;
  } else if (worker != nullptr) {
    stack = worker->GetComponentInChildren<CollectedResources>();
  }
  if (stack == nullptr) return;
  const CollectedResources::Taken taken =
      stack->TakeTopmost([](ResourcesType kind) { return kind == ResourcesType::FriedEgg ? 1 : 0; });
  // Slot 0 means no fried egg was taken, so item must not be used before this check.
  if (taken.slot == 0) return;
  engine::GameObject& egg = *taken.item;
  // Parented before the slide, because GetPosition gives a place relative to the table.
  egg.transform().SetParent(&transform());
  stack->isFull = false;
  firstMats.push_back(taken.item);
  StartCoroutine(SlideLocal(taken.item, static_cast<float>(objectMoveSpeed), GetPosition(), true));
  if (fromPlayer) {
    stack->RepositionResource();
    engine().GetService<engine::HapticsService>().PlayLightSelection();
    if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayDropSound();
  }
  SetGraphic();
  // Queued before CheckFull, which may start the meal that empties this list.
  PendingToEatFood.push_back(taken.item);
  CheckFull();
}

Vec3 EggTable::GetPosition() {
  currentStackNum += 1;
  return Vec3(0.0f, kFirstEggHeight + kEggSpacing * static_cast<float>(currentStackNum), 0.0f);
}

void EggTable::CheckFull() {
  // Spaces the player's handovers; OnTriggerStay is what tests blocking, so a direct call to
  // CheckResources is not held back.
  if (withInterval && !blocking) {
    blocking = true;
    Invoke("Unblock", interval);
  }
  if (Missing() > 0) return;
  ShowBubble(false);
  StartEating();
}

void EggTable::StartEating() {
  isEating = true;
  if (engine::GameObject* student = currentStudent.Get()) {
    if (auto* figure = student->GetComponent<Student>()) {
      if (engine::Animator* a = figure->animator.Get()) a->SetTrigger(anim::kEat);
    }
  }
  eating_ = StartCoroutine(EatingCoro());
}

// Eats the last egg delivered, the top of the pile, first. Three eggs go after 1, 2 and 3 seconds,
// and the student leaves at 4.
engine::Routine EggTable::EatingCoro() {
  co_await engine::WaitForSeconds(kEatSeconds);
  while (!PendingToEatFood.empty()) {
    const engine::Handle<engine::GameObject> egg = PendingToEatFood.back();
    PendingToEatFood.pop_back();
    if (engine::GameObject* e = egg.Get()) engine().Destroy(*e);
    co_await engine::WaitForSeconds(kEatSeconds);
  }
  if (engine::GameObject* student = currentStudent.Get()) {
    if (auto* figure = student->GetComponent<Student>()) figure->Leave();
  }
  isWaitingToClean = true;
  playerArrivedSinceMeal_ = false;
  if (game::MoneyZone* zone = MoneyZone.Get()) zone->AddMoney(totalProductPrice, true);
}

}  // namespace game
