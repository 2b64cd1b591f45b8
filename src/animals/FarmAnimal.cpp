/*
 * Drives a catchable animal through wandering, fleeing and being caught. Begin records the current
 * activity and starts its sequence, so OnEnable can rebuild that sequence after a switch-off. The
 * player's reactions move the animal between wander and flee, and a bump leads to TakeCaught,
 * which ends all activity before handing the animal over. Kinds shape this through GaitOf, Roam,
 * Settle and LeavePen.
 */
#include "animals/FarmAnimal.h"

#include "animals/CaughtAnimal.h"
#include "animals/ChickenField.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

void FarmAnimal::OnEnable() {
  // Switching off stopped the activity's sequence; it starts again from its beginning.
  if (activity_ == Activity::None) return;
  // Goes through activity_ rather than a stored routine, since a stopped sequence cannot be picked
  // up midway.
  KeepRunning(running_, [this] { return RoutineFor(activity_); });
}

void FarmAnimal::OnFrame() {
  if (isUncatchable && IsLastShown && LastIndicator)
    LastIndicator->transform().SetPosition(transform().Position() + kLastOffset);
}

void FarmAnimal::CrossFade(const char* state) {
  if (state != nullptr && animator) animator->CrossFade(state, kCrossFade);
}

void FarmAnimal::SetBodySolid(bool solid) {
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetEnabled(solid);
}

engine::Routine FarmAnimal::RoutineFor(Activity activity) {
  switch (activity) {
    case Activity::Wander:
      // Calls the virtual Roam, not Wander, so a kind with its own way of roaming resumes that
      // one.
      return Roam();
    case Activity::Flee:
      return Flee();
    case Activity::Own:
    case Activity::None:
      break;
  }
  return ResumeOwnActivity();
}

// The stop has to come before the start, or the new sequence would be stopped along with the old
// ones. Without stopOthers, running_ and activity_ still move on to the new sequence.
void FarmAnimal::Begin(Activity activity, engine::Routine routine, bool stopOthers) {
  if (stopOthers) StopAllCoroutines();
  activity_ = activity;
  running_ = StartCoroutine(std::move(routine));
}

void FarmAnimal::StartWander(bool stopOthers) { Begin(Activity::Wander, Roam(), stopOthers); }
void FarmAnimal::StartFlee() { Begin(Activity::Flee, Flee(), true); }
void FarmAnimal::StartOwnActivity(engine::Routine routine, bool stopOthers) {
  Begin(Activity::Own, std::move(routine), stopOthers);
}

void FarmAnimal::StopActivity() {
  // Cleared so that OnEnable finds nothing to resume.
  activity_ = Activity::None;
  StopAllCoroutines();
  running_ = {};
}

engine::Routine FarmAnimal::Wander() {
  // An animal that is already ready, such as one calming down after a flight, skips the settling
  // and walks at once.
  if (!isReady) co_await Settle();
  const Gait gait = GaitOf();
  for (;;) {
    CrossFade(gait.walkState);
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        gait.areaMask, kWanderBudget);
    ShowRest();
    co_await engine::WaitForSeconds(engine().random().Range(gait.restMin, gait.restMax));
    if (gait.frameAfterRest) co_await engine::NextFrame();
  }
}

engine::Routine FarmAnimal::Flee() {
  const Gait gait = GaitOf();
  CrossFade(gait.walkState);
  for (;;) {
    // The target mirrors the player through the animal: with the animal at x = 3 and the player at
    // x = 1, it heads for 3 + (3 - 1) = 5. Without a player the target is its own position.
    co_await RoamLeg(
        *this, agent,
        [this](const Vec3& own) { return own + (own - (player ? player->transform().Position() : own)); },
        searchRadius, gait.areaMask, kFleeBudget);
    // Gives up a frame between legs, so the loop still yields when a leg ends at once.
    co_await engine::NextFrame();
  }
}

void FarmAnimal::StartCrazy() {
  // Keeps the speed factor from being applied twice: a speed of 2 becomes 10, and a second pass
  // would make it 50. StopCrazy has the matching check and divides 10 back to 2.
  if (IsCrazy) return;
  IsCrazy = true;
  if (agent) agent->speed *= kFleeSpeedFactor;
  StartFlee();
}

void FarmAnimal::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= kFleeSpeedFactor;
  StartWander();
}

void FarmAnimal::PlayerEntered(GameObject& other) {
  if (!other.CompareTag("Player") || !isReady || isBeingCaught) return;
  player = &other;
  StartCrazy();
  if (isUncatchable) AddLast();
}

void FarmAnimal::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player") || !isReady || isBeingCaught) return;
  StopCrazy();
  if (auto* stack = CarriedStackOf(other)) stack->RemoveMax();
  if (IsLastShown) RemoveLast();
  // Undoes the passable state PlayerBumped set for a full stack, now that the player is clear of
  // the body.
  if (isInInvicible) UnInvisible();
}

void FarmAnimal::PlayerBumped(GameObject& other) {
  if (!other.CompareTag("Player") || isBeingCaught || isUncatchable || !isReady) return;
  CollectedResources* stack = CarriedStackOf(other);
  if (stack != nullptr && stack->isFull) {
    stack->AddMax();
    if (GaitOf().passableWhenStackFull) {
      SetBodySolid(false);
      isInInvicible = true;
    }
    return;
  }
  // Reached with room on the stack, and also when CarriedStackOf finds no stack.
  BeingCaught(other);
}

void FarmAnimal::UnInvisible() {
  if (isBeingCaught || !isReady) return;
  SetBodySolid(true);
  isInInvicible = false;
}

// Shared by both ways of being caught; `hand` differs in who receives the animal. Activity and
// pending invokes end first, so none of them moves the animal once it is carried. isBeingCaught is
// set before the handover and turns away later enter, leave and bump reactions. The pen is told
// after the handover.
template <class Hand>
void FarmAnimal::TakeCaught(Hand hand) {
  StopActivity();
  CancelInvoke();
  TakeOutOfPlay(*this);
  SetEnabled(false);
  isBeingCaught = true;
  hand();
  CrossFade(GaitOf().caughtState);
  LeavePen();
  if (IsLastShown) RemoveLast();
}

void FarmAnimal::BeingCaught(GameObject& playerObject) {
  TakeCaught([&] {
    if (auto* p = playerObject.GetComponent<Player>()) p->RecourcesCollect(gameObject(), false);
  });
}

void FarmAnimal::BeingCaughtByHelper(GameObject& helper) {
  TakeCaught([&] {
    if (auto* stack = helper.GetComponentInChildren<CollectedResources>()) stack->AddResouces(gameObject(), false);
  });
}

void FarmAnimal::LeavePen() {
  if (chickenField) chickenField->ChickenBeingCaught(gameObject());
}

void FarmAnimal::AddLast() {
  // One indicator at a time: repeated entries by the player add no second one.
  if (IsLastShown || !LastObj) return;
  GameObject& indicator = engine().Instantiate(*LastObj);
  indicator.transform().SetPosition(transform().Position() + kLastOffset);
  LastIndicator = &indicator;
  IsLastShown = true;
}

void FarmAnimal::RemoveLast() {
  if (!IsLastShown) return;
  // The handle is tested because the indicator may already be gone; the flag is cleared either
  // way.
  if (LastIndicator) engine().Destroy(*LastIndicator);
  LastIndicator = nullptr;
  IsLastShown = false;
}

}  // namespace game
