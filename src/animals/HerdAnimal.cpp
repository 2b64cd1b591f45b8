/*
 * Adds to FarmAnimal what differs between pigs and cows, and the walk into a field. MoveToField
 * counts the animal in and starts MoveHouseCoro, which ends in SetupAnimal, where wandering
 * begins; start-up animals go straight to SetupAnimal. house_ remembers a walk in progress so that
 * ResumeOwnActivity can rebuild it. Physics events are handed to the base class, and LeavePen
 * tells the field that the animal is gone.
 */
#include "animals/HerdAnimal.h"

#include "animals/AnimalNavigation.h"
#include "animals/HerdField.h"
#include "animals/RoamLeg.h"
#include "animals/AnimalMoves.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

using engine::Vec3;

namespace {

// A new animal stands still this long (s) before it first wanders, so a herd placed at once
// does not set off in step.
constexpr float kHerdSettleMin = 1.0f;
constexpr float kHerdSettleMax = 3.0f;
// Rests (s): pigs sleep long, cows sit a while.
constexpr float kPigRestMin = 5.0f;
constexpr float kPigRestMax = 15.0f;
constexpr float kCowRestMin = 4.0f;
constexpr float kCowRestMax = 10.0f;
// The pig's sleeping poses and how much of the draw each takes.
constexpr float kFirstSleepShare = 0.3f;
constexpr float kSecondSleepShare = 0.3f;
constexpr float kSleepFade = 1.0f;

}  // namespace

HerdAnimal::RestPose HerdAnimal::PigRestPose(float v) {
  // The shares add up: a draw of 0.45 fails the first test, passes the second (below 0.6) and
  // gives "Sleep_2"; the remaining 0.4 stands idle.
  if (v < kFirstSleepShare) return {"Sleep_1", kSleepFade};
  if (v < kFirstSleepShare + kSecondSleepShare) return {"Sleep_2", kSleepFade};
  return {"Idle", kCrossFade};
}

void HerdAnimal::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority(HerdName(kind));
}

FarmAnimal::Gait HerdAnimal::GaitOf() const {
  Gait gait;
  gait.areaMask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  gait.walkState = "Walk";
  gait.restState = kind == HerdKind::Cow ? "Sit" : "Idle";
  gait.caughtState = "Caught";
  gait.frameAfterRest = kind == HerdKind::Pig;
  gait.restMin = kind == HerdKind::Pig ? kPigRestMin : kCowRestMin;
  gait.restMax = kind == HerdKind::Pig ? kPigRestMax : kCowRestMax;
  return gait;
}

void HerdAnimal::ShowRest() {
  if (kind != HerdKind::Pig) {
    FarmAnimal::ShowRest();
    return;
  }
  const RestPose pose = PigRestPose(engine().random().Value());
  if (animator) animator->CrossFade(pose.state, pose.fade);
}

engine::Routine HerdAnimal::Settle() {
  // The agent and isReady are switched on after the wait, so the animal is not marked ready while
  // it still stands.
  co_await engine::WaitForSeconds(engine().random().Range(kHerdSettleMin, kHerdSettleMax));
  if (agent) agent->SetEnabled(true);
  isReady = true;
}

void HerdAnimal::LeavePen() {
  if (herdField) herdField->AnimalBeingCaught(gameObject());
}

void HerdAnimal::SetupAnimal(HerdField& field) {
  herdField = &field;
  // The walk is over, so its field and points are dropped.
  house_ = {};
  // Called from the walk into the field as its last step: that sequence ends by itself.
  StartWander(false);
}

void HerdAnimal::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void HerdAnimal::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void HerdAnimal::OnContact(engine::Collider& other) { PlayerBumped(other.gameObject()); }

// Begins the walk again from its stored points. The herd count is untouched, because AddAnimal is
// called in MoveToField and not in the coroutine.
engine::Routine HerdAnimal::ResumeOwnActivity() { return MoveHouseCoro(house_.field, house_.pointA, house_.pointB); }

void HerdAnimal::MoveToField(HerdField& field, const Vec3& pointA, const Vec3& pointB) {
  isReady = false;
  // Stored before the activity starts, since both this call and a later resume read the walk from
  // here.
  house_ = {&field, pointA, pointB};
  field.AddAnimal(gameObject());
  StartOwnActivity(MoveHouseCoro(house_.field, house_.pointA, house_.pointB));
}

void HerdAnimal::LieDown() {
  StopActivity();
  CancelInvoke();
  SetEnabled(false);
}

engine::Routine HerdAnimal::MoveHouseCoro(engine::Handle<HerdField> field, Vec3 pointA, Vec3 pointB) {
  CrossFade("Walk");
  if (agent) agent->SetEnabled(false);
  co_await WalkIntoPen(*this, pointA, pointB);
  // The field may have been destroyed during the walk; the animal then stops here with its agent
  // still off.
  if (!field) co_return;
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetEnabled(true);
  if (auto* alert = GetComponent<engine::SphereCollider>()) alert->SetEnabled(true);
  // A body is added just when none is there, so walking in again does not stack a second one.
  if (GetComponent<engine::Rigidbody>() == nullptr) gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  isBeingCaught = false;
  transform().SetParent(&field->transform());
  if (agent) agent->SetEnabled(true);
  // Last on purpose: SetupAnimal starts the wandering, which needs the agent on and the new parent
  // set.
  SetupAnimal(*field);
}

}  // namespace game
