/*
 * Runs a hand-fed chicken as a loop between hungry and fed, with wandering going on independently
 * of it. Contact with the player leads to CheckResources, which takes a corn, starts its flight
 * and calls BeingFeed; that schedules BornEgg, and StartHungry closes the loop. The walking speed
 * is scaled down and up by matching factors, so hungry and fed must alternate. A chicken with
 * isRandomBorn set skips all this and repeats RandomBorn instead.
 */
#include "animals/FeedableChicken.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "animals/FeedingBarControl.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// A hungry chicken walks at half speed.
constexpr float kHungrySpeedFactor = 0.5f;
// A fed chicken lays this long (s) after its corn.
constexpr double kLayDelay = 1.0;
// The loose-egg variant drops an egg every 1 to 19 whole seconds (upper bound exclusive).
constexpr int kLooseEggMin = 1;
constexpr int kLooseEggMax = 20;

}  // namespace

void FeedableChicken::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("feedable");
  wander_ = StartCoroutine(Wander());
}

void FeedableChicken::OnEnable() {
  // Switched off and on, the chicken wanders again; a corn cut off in flight is eaten.
  KeepRunning(wander_, [this] { return Wander(); });
  // Switching off ends the flight before it can destroy the corn, which would otherwise stay
  // hanging on the chicken.
  if (corn_ && !IsRunning(cornFlight_)) engine().Destroy(*corn_);
}

void FeedableChicken::OnStart() {
  // Returns before isHungry is set, so a chicken that starts out not hungry turns corn away in
  // CheckResources.
  if (isRandomBorn) {
    RandomBorn();
    return;
  }
  feedingBar = gameObject().GetComponentInChildren<FeedingBarControl>(true);
  isHungry = true;
  ScaleSpeed(kHungrySpeedFactor);
}

void FeedableChicken::ScaleSpeed(float factor) {
  if (agent) agent->speed *= factor;
}

engine::Routine FeedableChicken::Wander() {
  if (isHungry) co_await engine::NextFrame();
  for (;;) {
    if (animator) animator->CrossFade(kHenRunState, kCrossFade);
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        engine::NavArea::AllAreas, kWanderBudget);
    if (animator) animator->CrossFade(kHenEatState, kCrossFade);
    co_await engine::WaitForSeconds(engine().random().Range(kWanderRestMin, kWanderRestMax));
    co_await engine::NextFrame();
  }
}

void FeedableChicken::OnContact(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) CheckResources(other.gameObject());
}

void FeedableChicken::CheckResources(GameObject& playerObject) {
  if (!isHungry) return;
  auto* player = playerObject.GetComponent<Player>();
  CollectedResources* stack = player != nullptr ? player->collected.Get() : nullptr;
  if (stack == nullptr) return;
  // The callback gives the number wanted of each kind: one corn, nothing else. Slot 0 in the
  // result means nothing was taken.
  const CollectedResources::Taken taken =
      stack->TakeTopmost([](ResourcesType kind) { return kind == ResourcesType::Corn ? 1 : 0; });
  if (taken.slot == 0) return;
  GameObject& item = *taken.item;
  // Parented first, because CornFlight moves the corn in the chicken's local space and so follows
  // it as it walks.
  item.transform().SetParent(&transform());
  corn_ = &item;
  cornFlight_ = StartCoroutine(CornFlight(&item));
  // One item has just left, so the stack has room again; the remaining items then close the gap.
  stack->isFull = false;
  stack->RepositionResource();
  player->DropAction();
  // Clears isHungry at once, so further contacts during the flight take no more corn. The feeding
  // does not wait for the corn to land.
  BeingFeed();
}

// Flies two straight legs, up to an apex and down to the chicken's origin. From (0, 1, 4) the apex
// is (0, 3, 2): halfway across, and kCornApex above the higher end.
engine::Routine FeedableChicken::CornFlight(engine::Handle<GameObject> corn) {
  if (!corn) co_return;
  const Vec3 start = corn->transform().localPosition;
  const Vec3 end(0.0f);
  Vec3 apex = (start + end) * 0.5f;
  apex.y = std::max(start.y, end.y) + kCornApex;
  const Vec3 legs[2][2] = {{start, apex}, {apex, end}};
  for (const auto& leg : legs) {
    const float length = glm::length(leg[1] - leg[0]);
    float fraction = 0.0f;
    while (fraction < 1.0f) {
      // Advances by distance, not by a fixed share: with a 0.02 s step the corn covers 0.4, a
      // tenth of a leg 4 long. A leg of zero length finishes at once, avoiding a division by zero.
      fraction = length > 0.0f ? std::min(1.0f, fraction + kCornSpeed * time().fixedDeltaTime / length) : 1.0f;
      // Tested again after each wait, since the corn can be destroyed in between.
      if (!corn) co_return;
      corn->transform().localPosition = glm::mix(leg[0], leg[1], fraction);
      co_await engine::WaitForStep();
    }
  }
  if (corn) engine().Destroy(*corn);
}

void FeedableChicken::BeingFeed() {
  if (!isHungry) return;
  isHungry = false;
  // Exactly undoes the hungry factor: a speed of 3 drops to 1.5 and returns to 3.
  ScaleSpeed(1.0f / kHungrySpeedFactor);
  if (feedingBar) feedingBar->SetBarValue(1.0f);
  Invoke("BornEgg", kLayDelay);
}

// Expects a fed chicken: the speed is halved on each call, whatever isHungry says.
void FeedableChicken::StartHungry() {
  ScaleSpeed(kHungrySpeedFactor);
  isHungry = true;
}

void FeedableChicken::BornEgg() {
  // With a full shelf this egg is skipped, not postponed; the next one needs another feeding.
  if (!EggShelf || !EggObj || EggShelf->currentLoad >= EggShelf->Capacity) return;
  // Made under the chicken's parent, so the egg does not move along with the chicken.
  GameObject& egg = engine().Instantiate(*EggObj, transform().Parent());
  egg.transform().SetPosition(transform().Position());
  EggShelf->ReceiveProduct(egg);
}

void FeedableChicken::RandomBorn() {
  if (EggObj) {
    GameObject& egg = engine().Instantiate(*EggObj, transform().Position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = egg.GetComponent<engine::CapsuleCollider>()) body->SetEnabled(true);
  }
  // Reschedules itself even without an egg template, so the cycle goes on and picks up one set
  // later.
  Invoke("RandomBorn", engine().random().Range(kLooseEggMin, kLooseEggMax));
}

}  // namespace game
