/*
 * Bees wait here in a first-in, first-out queue and leave it one at a time to hatch. They come
 * from the player's contact, a helper's hand-over or the count stored by an earlier session, and
 * all three ways end in CheckQueue, which appends the bee, starts its hop and, for a first bee,
 * starts the hatching loop. The loop takes the front bee out and moves the rest up until the queue
 * is empty. QueuingBees holds handles whose objects may vanish, so dead entries are dropped before
 * places are counted, and the length is stored after each arrival and departure.
 */
#include "animals/BeeHatcher.h"

#include <algorithm>
#include <string>

#include "animals/BeeControl.h"
#include "animals/BeeField.h"
#include "animals/CaughtAnimal.h"
#include "animals/LittleBeeField.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// A bee hops into the queue on an arc 2 above the higher of its two ends, each leg taking
// 2.5 / speed seconds: quick from the player (15), a little slower moving up to hatch (10).
constexpr float kHatchArcRise = 2.0f;
constexpr float kHatchArcLegPace = 2.5f;
constexpr float kHatchArcSpeedIn = 15.0f;
constexpr float kHatchArcSpeedUp = 10.0f;
// Waiting bees move up one place in half a second.
constexpr float kHatchMoveUpTime = 0.5f;
// Bees face along the queue.
constexpr float kHatchQueueHeading = 90.0f;

// Marker positions are used unconverted as hatcher-local ones, so the markers must share the local
// space of the hatcher's children. A marker that is not set counts as the hatcher's origin.
Vec3 LocalOf(const Handle<GameObject>& marker) {
  return marker ? marker->transform().localPosition : Vec3(0.0f);
}

void FadeTo(GameObject& bee, const char* state) {
  if (auto* animator = bee.GetComponent<engine::Animator>()) animator->CrossFade(state, 0.1f);
}

}  // namespace

// The vacancy comes first because RestoreQueue returns early when nothing is stored, and the label
// must be filled in that case too.
void BeeHatcher::OnStart() {
  UpdateVacancy();
  RestoreQueue();
}

void BeeHatcher::OnEnable() {
  // Switched off and on with bees waiting, the hatcher goes on hatching.
  if (HasStarted() && !QueuingBees.empty()) KeepRunning(hatching_, [this] { return HatchingCoro(); });
}

void BeeHatcher::RestoreQueue() {
  // Read once, before the loop: CheckQueue stores the new length for each bee, so after the first
  // one the saved number is already 1.
  const int stored = engine().store().GetInt(saved::Numbered(saved::kHatcherQueue, hatcherIndex), 0);
  // A stored 9 with room for 6 gives 6, and a negative number gives 0.
  const int count = std::clamp(stored, 0, maxQueueBee);
  if (count == 0 || !littleBeeField || !littleBeeField->AdultObj) return;
  for (int i = 0; i < count; ++i) {
    GameObject& bee = engine().Instantiate(*littleBeeField->AdultObj, &transform());
    // QueueLength() is the place this bee is about to get, so its hop goes up and comes down on
    // the same spot.
    bee.transform().localPosition = WaitingPlace(QueueLength());
    if (auto* control = bee.GetComponent<BeeControl>()) {
      // A fresh copy has not been through a catch, so it is put into the caught state by hand
      // before it queues.
      TakeOutOfPlay(*control);
      control->isBeingCaught = true;
      control->SetEnabled(false);
    }
    CheckQueue(bee, false);
  }
}

void BeeHatcher::OnTriggerStay(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!object.CompareTag("Player") || isFull || inDelay) return;
  CheckResources(object);
}

void BeeHatcher::CheckResources(GameObject& player) {
  auto* carrier = player.GetComponent<Player>();
  CollectedResources* stack = carrier != nullptr ? carrier->collected.Get() : nullptr;
  if (stack == nullptr) return;
  const CollectedResources::Taken taken = stack->TakeTopmost([this](ResourcesType kind) { return kind == firstType ? 1 : 0; });
  GameObject* bee = taken.item.Get();
  if (bee == nullptr) return;
  // The hop moves the bee by its local position towards hatcher-local places, so it must be a
  // child of the hatcher before CheckQueue runs.
  bee->transform().SetParent(&transform());
  stack->isFull = false;
  stack->RepositionResource();
  carrier->DropAction();
  CheckQueue(*bee, true);
  // The pause starts only once a bee has moved. At 0.2 s the player hands over at most five a
  // second.
  inDelay = true;
  Invoke("Undelay", delayTime);
}

bool BeeHatcher::DropFromHelper(GameObject& helper) {
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  // CheckQueue does not test the limit itself, so whoever calls it must do so first.
  if (stack == nullptr || isFull) return false;
  // The first bee it carries; a helper may be holding nothing at all by now.
  const CollectedResources::Taken taken = stack->TakeTopmost([this](ResourcesType kind) { return kind == firstType ? 1 : 0; });
  GameObject* bee = taken.item.Get();
  if (bee == nullptr) return false;
  bee->transform().SetParent(&transform());
  stack->isFull = false;
  stack->RepositionResource();
  CheckQueue(*bee, false);
  return true;
}

Vec3 BeeHatcher::WaitingPlace(int i) const {
  // With X_margin 0.5, place 1 is FirstQueueingPoint itself and place 3 lies 0.5 * 2 = 1.0 further
  // along -x.
  if (i <= 0) return LocalOf(HatchingPoint);
  return LocalOf(FirstQueueingPoint) - Vec3(X_margin * static_cast<float>(i - 1), 0.0f, 0.0f);
}

void BeeHatcher::CheckQueue(GameObject& bee, bool isFromPlayer) {
  DropDeadEntries();
  QueuingBees.emplace_back(&bee);
  FadeTo(bee, "Walk");
  bee.transform().localRotation = engine::Quat(glm::radians(Vec3(0.0f, kHatchQueueHeading, 0.0f)));
  const int place = QueueLength() - 1;
  const bool head = place == 0;
  StartCoroutine(ArcTo(&bee, WaitingPlace(place), kHatchArcSpeedIn, head, isFromPlayer));
  if (head) {
    // If the queue was emptied by a call from outside the loop, the old loop may still be waiting.
    // Stopping it leaves one loop running and gives this bee a full hatchingTime. Later arrivals
    // join the running loop without resetting its wait.
    StopCoroutine(hatching_);
    hatching_ = StartCoroutine(HatchingCoro());
  }
  UpdateVacancy();
  SaveQueue();
}

void BeeHatcher::UpdateVacancy() {
  DropDeadEntries();
  currentUsage = QueueLength();
  isFull = currentUsage >= maxQueueBee;
  if (TextCurrent) TextCurrent->text = std::to_string(currentUsage) + "/" + std::to_string(maxQueueBee);
}

engine::Routine BeeHatcher::HatchingCoro() {
  for (;;) {
    co_await engine::WaitForSeconds(hatchingTime);
    DropDeadEntries();
    // Bees may have gone during the wait, and propolis is counted only for a real hatching. The
    // second test ends the loop after the last bee; CheckQueue starts it again.
    if (!QueuingBees.empty()) {
      BeeAppear();
      ProposilCheck();
    }
    if (QueuingBees.empty()) co_return;
  }
}

void BeeHatcher::BeeAppear() {
  DropDeadEntries();
  if (QueuingBees.empty()) return;
  if (littleBeeField) littleBeeField->AddWalkingYoung();
  // A copy, since the erase below would invalidate a reference into the vector. Once the bee is
  // out of the queue, a hop still under way ends without hiding it.
  Handle<GameObject> head = QueuingBees.front();
  QueuingBees.erase(QueuingBees.begin());
  // ArcTo hid the bee when it reached the hatching point, so it is shown again before it flies
  // home.
  head->SetActive(true);
  if (littleBeeField) littleBeeField->SendHome(*head);
  UpdateVacancy();
  UpdateQueue();
  SaveQueue();
}

void BeeHatcher::UpdateQueue() {
  DropDeadEntries();
  for (int i = 0; i < QueueLength(); ++i) {
    const Handle<GameObject>& bee = QueuingBees[static_cast<std::size_t>(i)];
    // The new head hops to the hatching point and is hidden there; the others slide along the row
    // by one place.
    if (i == 0) {
      StartCoroutine(ArcTo(bee, WaitingPlace(0), kHatchArcSpeedUp, true, false));
    } else {
      StartCoroutine(SlideTo(bee, WaitingPlace(i)));
    }
  }
}

void BeeHatcher::ProposilCheck() {
  propolisCheck += 1;
  if (propolisCheck < propolisCount) return;
  if (PropolisHolder && !PropolisHolder->IsFull() && PropolisObj) {
    GameObject& propolis = engine().Instantiate(*PropolisObj, &transform());
    propolis.transform().localPosition = LocalOf(HatchingPoint);
    PropolisHolder->ReceiveProduct(propolis);
  }
  // The count restarts even when the holder was full, so a skipped propolis is not made up later:
  // with propolisCount 3 the next is due three hatchings on.
  propolisCheck = 0;
}

engine::Routine BeeHatcher::ArcTo(Handle<GameObject> bee, Vec3 target, float speed, bool hideOnArrival, bool feel) {
  // The handle is tested here and after each wait, because the bee can be destroyed while the
  // routine sleeps.
  if (!bee) co_return;
  const Vec3 start = bee->transform().localPosition;
  Vec3 middle = (start + target) * 0.5f;
  middle.y = std::max(start.y, target.y) + kHatchArcRise;
  // At speed 15 a leg takes 2.5 / 15, about 0.17 s; at speed 10 it takes 0.25 s, so the hop up to
  // hatch lasts half a second, as long as the slide of the bees behind it.
  const float legTime = kHatchArcLegPace / speed;
  const Vec3 legs[2][2] = {{start, middle}, {middle, target}};
  for (const auto& leg : legs) {
    float t = 0.0f;
    while (t < 1.0f) {
      co_await engine::WaitForStep();
      if (!bee) co_return;
      // Capping t at 1 makes the last step of a leg land exactly on its end, whatever the step
      // length.
      t = std::min(1.0f, t + time().fixedDeltaTime / legTime);
      bee->transform().localPosition = glm::mix(leg[0], leg[1], t);
    }
  }
  // A bee that hatched while still on its way is flying home already.
  if (std::find(QueuingBees.begin(), QueuingBees.end(), bee) == QueuingBees.end()) co_return;
  // The search above has shown that the queue is not empty, so front() is valid.
  if (hideOnArrival && QueuingBees.front() == bee) bee->SetActive(false);
  if (feel) engine().GetService<engine::HapticsService>().PlayLightSelection();
}

engine::Routine BeeHatcher::SlideTo(Handle<GameObject> bee, Vec3 target) {
  if (!bee) co_return;
  const Vec3 start = bee->transform().localPosition;
  float t = 0.0f;
  while (t < 1.0f) {
    co_await engine::WaitForStep();
    if (!bee) co_return;
    t = std::min(1.0f, t + time().fixedDeltaTime / kHatchMoveUpTime);
    bee->transform().localPosition = glm::mix(start, target, t);
  }
}

void BeeHatcher::SaveQueue() {
  DropDeadEntries();
  engine().store().SetInt(saved::Numbered(saved::kHatcherQueue, hatcherIndex), QueueLength());
}

void BeeHatcher::DropDeadEntries() {
  // The remaining bees keep their order, so those behind a lost one each gain a place.
  std::erase_if(QueuingBees, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace game
