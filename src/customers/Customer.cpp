/*
 * Moves and animates one figure through a single movement slot. The public calls wrap a coroutine
 * in a callable and pass it to StartMovement, which replaces whatever was running; Movement then
 * awaits it, and nearly all of these coroutines hand the travelling to Walk. The callable stays in
 * resume_ until the movement finishes, so OnEnable can make the same movement again after an
 * interruption. Status changes sit around the walks, so other code can tell a figure under way
 * from one that has arrived.
 */
#include "customers/Customer.h"

#include <algorithm>
#include <cmath>

#include "base/CharacterAnimation.h"
#include "customers/CustomerPoint.h"
#include "customers/FigureLooks.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/present/Renderer.h"

namespace game {

using engine::Handle;
using engine::Vec3;

namespace {

constexpr double kLeaveLinger = 5.0;
constexpr float kEnterTime = 3.0f;
constexpr float kLineUpTime = 2.5f;

}  // namespace

void Customer::OnCreate() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  SetOutlook();
}

void Customer::SetOutlook() { SetOutlookOf({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, engine().random()); }

void Customer::EnableObject(int index) {
  EnableOutfit({Outfits, SkinsMats, _skinnedMeshRenderer.Get()}, index, engine().random());
}

void Customer::Trigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

// The zero walking speed stays set until LeavingCoro puts it back to 1.
void Customer::Hold() {
  if (animator) animator->SetFloat(anim::kWalkingSpeed, 0.0f);
  Trigger(anim::kHolding);
}

void Customer::Eating() { Trigger(anim::kEating); }

void Customer::Leave() {
  customerStatus = CustomerStatus::Done;
  StartMovement([this] { return LeavingCoro(); });
}

void Customer::StopMovement() {
  StopCoroutine(movement_);
  resume_ = nullptr;
}

void Customer::OnEnable() {
  // Switching off cut the walk short: it sets off again from where the figure stands.
  if (resume_) KeepRunning(movement_, [this] { return Movement(); });
}

// The old movement is stopped before resume_ is replaced; if it ran on, its end would clear the
// callable just stored.
void Customer::StartMovement(std::function<engine::Routine()> make) {
  StopCoroutine(movement_);
  resume_ = std::move(make);
  movement_ = StartCoroutine(Movement());
}

// Clears resume_ only after the movement has run to its end, so a set resume_ with no running
// routine means it was cut short. A remade timed walk gets its full time again.
engine::Routine Customer::Movement() {
  // The copy keeps the callable alive in this coroutine's frame even if resume_ is replaced or
  // cleared meanwhile.
  const std::function<engine::Routine()> make = resume_;
  co_await make();
  resume_ = nullptr;
}

void Customer::MoveForward() { StartMovement([this] { return MoveForwardCoro(); }); }
void Customer::MoveTo(Vec3 pos, float time) { StartMovement([this, pos, time] { return MoveToCoro(pos, time); }); }
void Customer::MoveToByTime(Vec3 pos, float time) {
  StartMovement([this, pos, time] { return MoveToByTimeCoro(pos, time); });
}
void Customer::EnterFactory(Vec3 pointA, Vec3 pointB, CustomerType type) {
  customerType = type;
  StartMovement([this, pointA, pointB, type] { return EnterFactoryCoro(pointA, pointB, type); });
}
void Customer::AssignToCustomerPoint(Vec3 tarPos, CustomerPoint& customerPoint) {
  // Set here as well as in the coroutine, so the status is right once this call returns, whenever
  // the routine first runs.
  customerStatus = CustomerStatus::Taking;
  const Handle<CustomerPoint> point(&customerPoint);
  StartMovement([this, tarPos, point] { return AssignToCustomerPointCoro(tarPos, point); });
}
void Customer::LineUp(Vec3 pointA) { StartMovement([this, pointA] { return LineUpCoro(pointA); }); }

void Customer::BeginWalking() {
  if (!animator) return;
  // An Idle trigger still pending could otherwise pull the figure out of its walk.
  animator->ResetTrigger(anim::kIdle);
  animator->SetTrigger(anim::kWalking);
}

// Height is dropped so the figure stays upright, and a target almost straight above or below gives
// no heading to turn to.
void Customer::TurnTowards(const Vec3& worldTarget) {
  Vec3 direction = worldTarget - transform().Position();
  direction.y = 0.0f;
  if (glm::length(direction) < 1e-4f) return;
  // At most one radian per second of turning, as the figure walks.
  const float maxDegrees = glm::degrees(time().deltaTime);
  // A frame of 0.02 s allows about 1.15 degrees, so a half turn takes a little over three seconds.
  transform().RotateTowards(engine::LookRotation(direction), maxDegrees);
}

// Blends from start to target by t, which runs from 0 to 1. With worldSpace false, target is in
// the parent's space. For the speed paces amount is units per second: 4 units at 2 per second add
// 0.5 to t each second, so the walk takes two seconds. For Duration amount is the time in seconds.
engine::Routine Customer::Walk(Vec3 target, Pace pace, float amount, bool worldSpace) {
  const Vec3 start = worldSpace ? transform().Position() : transform().localPosition;
  // The floor avoids a division by zero when the figure already stands on its target; t then
  // passes 1 almost at once.
  const float distance = std::max(glm::distance(start, target), 1e-4f);
  // The target is turned to from the world position; local walks treat it as local too.
  const Vec3 turnTarget = worldSpace || transform().Parent() == nullptr ? target : transform().Parent()->TransformPoint(target);
  float t = 0.0f;
  float elapsed = 0.0f;
  while (true) {
    if (pace == Pace::SpeedOnSteps) {
      co_await engine::WaitForStep();
    } else {
      co_await engine::NextFrame();
    }
    const float dt = pace == Pace::SpeedOnSteps ? time().fixedDeltaTime : time().deltaTime;
    TurnTowards(turnTarget);
    if (pace == Pace::Duration) {
      elapsed += dt;
      // A time of zero is kept out of the division, and the walk ends on its first frame.
      t += dt / std::max(amount, 1e-4f);
    } else {
      t += amount / distance * dt;
    }
    const Vec3 p = glm::mix(start, target, std::clamp(t, 0.0f, 1.0f));
    if (worldSpace) {
      transform().SetPosition(p);
    } else {
      transform().localPosition = p;
    }
    const bool done = pace == Pace::Duration ? elapsed >= amount : (pace == Pace::SpeedOnFrames ? t >= 1.0f : t > 1.0f);
    if (done) break;
  }
  // elapsed and t round separately, so a timed walk can stop with t just under 1; this puts the
  // figure exactly on the target.
  if (worldSpace) {
    transform().SetPosition(target);
  } else {
    transform().localPosition = target;
  }
}

engine::Routine Customer::MoveForwardCoro() {
  BeginWalking();
  co_await Walk(transform().Position() + Vec3(0.0f, 0.0f, -0.8f), Pace::SpeedOnSteps, kWalkSpeed, false);
  Trigger(anim::kIdle);
}

// The time is not used: kWalkSpeed sets the pace, so arrival depends on distance. MoveToByTime is
// the call for a fixed duration.
engine::Routine Customer::MoveToCoro(Vec3 pos, float /*time*/) {
  BeginWalking();
  co_await Walk(pos, Pace::SpeedOnSteps, kWalkSpeed, false);
  Trigger(anim::kIdle);
}

engine::Routine Customer::MoveToByTimeCoro(Vec3 pos, float time) {
  BeginWalking();
  co_await Walk(pos, Pace::Duration, time, false);
  Trigger(anim::kIdle);
}

engine::Routine Customer::EnterFactoryCoro(Vec3 pointA, Vec3 /*pointB*/, CustomerType /*type*/) {
  // Kept for LeavingCoro, which sends queue mode figures back by this point.
  doorPos = pointA;
  BeginWalking();
  co_await Walk(pointA, Pace::Duration, kEnterTime, false);
  customerStatus = CustomerStatus::Ready;
  Trigger(anim::kIdle);
}

engine::Routine Customer::AssignToCustomerPointCoro(Vec3 pointA, Handle<CustomerPoint> point) {
  customerStatus = CustomerStatus::Taking;
  BeginWalking();
  co_await Walk(pointA, Pace::SpeedOnFrames, kWalkSpeed, false);
  Trigger(anim::kIdle);
  // The point is held by handle because it may be gone by the time the walk ends.
  if (CustomerPoint* p = point.Get()) {
    p->CustomerReady();
    if (customerType == CustomerType::KFC && point) {
      Vec3 direction = point->transform().Position() - transform().Position();
      direction.y = 0.0f;
      if (glm::length(direction) > 1e-4f) transform().SetRotation(engine::LookRotation(direction));
    }
  }
}

engine::Routine Customer::LineUpCoro(Vec3 pointA) {
  customerStatus = CustomerStatus::LinningUp;
  BeginWalking();
  co_await Walk(pointA, Pace::Duration, kLineUpTime, false);
  Trigger(anim::kIdle);
}

engine::Routine Customer::LeavingCoro() {
  // Undoes the zero speed that Hold may have left.
  if (animator) animator->SetFloat(anim::kWalkingSpeed, 1.0f);
  auto& random = engine().random();
  if (customerType == CustomerType::KFC) {
    const float r = random.Range(-1.0f, 1.0f);
    co_await Walk(Vec3(r * 100.5f, 0.0f, 100.0f), Pace::SpeedOnSteps, kWalkSpeed, true);
  } else if (IsQueueMode(customerType)) {
    co_await Walk(doorPos, Pace::SpeedOnSteps, kWalkSpeed, false);
    // The sideways offset runs from -31.5 to 10.5, so departing figures spread out beyond the
    // door.
    const float r = random.Range(-3.0f, 1.0f);
    co_await Walk(doorPos + Vec3(r * 10.5f, 0.0f, 100.0f), Pace::SpeedOnSteps, kWalkSpeed, false);
  }
  engine().Destroy(gameObject(), kLeaveLinger);
}

}  // namespace game
