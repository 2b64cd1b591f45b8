#include "animals/ChickenControl.h"

#include <algorithm>

#include "animals/AnimalMoves.h"
#include "animals/AnimalNavigation.h"
#include "animals/CaughtAnimal.h"
#include "animals/CatchingBarControl.h"
#include "animals/ChickenField.h"
#include "animals/RoamLeg.h"
#include "animals/VisionTarget.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "engine/present/Outline.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// A new chicken stands still this long (s) before it first wanders, so a flock placed at
// once does not set off in step.
constexpr float kSettleMin = 1.0f;
constexpr float kSettleMax = 3.0f;
// On the truck bed a hen stands 3-10 s between hops.
constexpr float kTruckRestMin = 3.0f;
constexpr float kTruckRestMax = 10.0f;
// Found by sight: how long the mark shows, where, and the wait before the bar fills.
constexpr double kMarkSeconds = 1.0;
constexpr engine::Vec3 kMarkOffset{0.0f, 1.5f, 0.0f};
constexpr double kBarDelay = 1.0;
// The truck leaving: the chickens run in place at three times the clip's speed.
constexpr float kLeavingClipSpeed = 3.0f;

}  // namespace

void ChickenControl::OnCreate() {
  if (!catching) catching = gameObject().GetComponentInChildren<CatchingBarControl>(true);
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("chicken");
}

FarmAnimal::Gait ChickenControl::GaitOf() const {
  Gait gait;
  gait.areaMask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  gait.walkState = kHenRunState;
  gait.restState = kHenEatState;
  gait.caughtState = kHenIdleState;
  gait.passableWhenStackFull = true;
  return gait;
}

engine::Routine ChickenControl::Settle() {
  co_await engine::WaitForSeconds(engine().random().Range(kSettleMin, kSettleMax));
  if (agent) agent->SetEnabled(true);
  isReady = true;
}

void ChickenControl::SetupChicken(ChickenField& field) {
  chickenField = &field;
  house_ = {};
  // Called from the walk into the pen as its last step: that sequence ends by itself.
  StartWander(false);
}

void ChickenControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void ChickenControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void ChickenControl::OnContact(engine::Collider& other) {
  // A hen of a vision pen is caught only by being looked at: walking through the flock must
  // not pick up every hen the player brushes past.
  if (GetComponent<VisionTarget>() != nullptr) return;
  PlayerBumped(other.gameObject());
}

engine::Routine ChickenControl::ResumeOwnActivity() {
  if (onTruck_) return UpdateChickenOnTruck();
  return MoveHouseCoro(house_.field, house_.pointA, house_.pointB);
}

void ChickenControl::MoveToChickenField(ChickenField& field, GameObject& PointA, GameObject& PointB) {
  house_ = {&field, PointA.transform().Position(), PointB.transform().Position()};
  StartOwnActivity(MoveHouseCoro(house_.field, house_.pointA, house_.pointB));
}

engine::Routine ChickenControl::MoveHouseCoro(engine::Handle<ChickenField> field, Vec3 pointA, Vec3 pointB) {
  CrossFade(kHenRunState);
  if (agent) agent->SetEnabled(false);
  co_await WalkIntoPen(*this, pointA, pointB);
  if (field) SetupChicken(*field);
  if (agent) agent->SetEnabled(true);
  if (field) transform().SetParent(&field->transform());
}

void ChickenControl::OnTruck(engine::BoxCollider& area) {
  truckArea = &area;
  isReady = true;
  if (auto* outline = GetComponent<engine::Outline>()) outline->SetEnabled(false);
  // A caught chicken's component was disabled; its truck walk still needs sequences.
  SetEnabled(true);
  onTruck_ = true;
  StartOwnActivity(UpdateChickenOnTruck());
}

engine::Routine ChickenControl::UpdateChickenOnTruck() {
  for (;;) {
    CrossFade(kHenRunState);
    if (!truckArea) co_return;
    co_await HopInsideBox(*this, *truckArea);
    CrossFade(kHenIdleState);
    co_await engine::WaitForSeconds(engine().random().Range(kTruckRestMin, kTruckRestMax));
  }
}

Vec3 ChickenControl::GetRandomPointInsideCollider(const engine::BoxCollider& box) { return RandomPointInside(*this, box); }

void ChickenControl::Moving() {
  StopActivity();
  CrossFade(kHenRunState);
  if (animator) animator->speed *= kLeavingClipSpeed;
}

void ChickenControl::BeingFound() {
  if (isBeingFound || isBeingCaught) return;
  isBeingFound = true;
  if (exclaimationMark) {
    GameObject& mark = engine().Instantiate(*exclaimationMark, &transform());
    mark.transform().localPosition = kMarkOffset;
    engine().Destroy(mark, kMarkSeconds);
  }
  if (auto* p = engine().FindComponent<Player>()) player = &p->gameObject();
  StartCrazy();
  Invoke("ShowBar", kBarDelay);
}

void ChickenControl::ShowBar() {
  if (isBeingFound && catching) catching->StartDeuction();
}

void ChickenControl::NotBeingFound() {
  if (!isBeingFound) return;
  isBeingFound = false;
  // A bar still to come belongs to this sighting only.
  CancelInvoke("ShowBar");
  if (catching) catching->StopDeuction();
}

void ChickenControl::CaughBySeaching() {
  if (isBeingCaught || !player) return;
  CollectedResources* stack = CarriedStackOf(*player);
  if (isUncatchable || stack == nullptr || stack->isFull || stack->withHeavyItem) {
    // Refused as a bump would be: the stack says it is full and the bar starts over.
    if (stack != nullptr && !isUncatchable) stack->AddMax();
    if (isUncatchable) AddLast();
    Invoke("ShowBar", kBarDelay);
    return;
  }
  isBeingFound = false;
  BeingCaught(*player);
  if (auto* target = GetComponent<VisionTarget>()) engine().Destroy(*target);
  if (catching) catching->gameObject().SetActive(false);
}

}  // namespace game
