#include "workers/Helper.h"

#include <glm/geometric.hpp>

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"
#include "engine/present/ParticleEffect.h"
#include "frame/DataManager.h"
#include "player/CollectedResources.h"
#include "workers/RandomPick.h"

namespace game {

namespace {
constexpr std::string_view kShakeHand = "ShakeHand";
// While waiting for hire: a random integer in [0, 10) above this plays a gesture, and another
// above it picks the handshake.
constexpr int kGestureDraw = 5;
// How close to the chosen mesh point counts as there, beside the agent's stopping distance:
// the crowd brakes within its stopping distance and may stand a little short.
constexpr float kArrivalSlack = 0.6f;
}  // namespace

void Helper::OnCreate() {
  if (isUnlocked && hireMeBubble) hireMeBubble->SetActive(false);
}

void Helper::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!collectedResources) collectedResources = gameObject().GetComponentInChildren<CollectedResources>(true);
  Trigger(anim::kIdle);
  SetAnimationSpeed(aniSpeed);
  currentAction = ChickenHelperAction::Idle;
  restaurantHelperAction = RestaurantHelperAction::Idle;
  work_ = StartCoroutine(WorkFlow());
}

void Helper::OnEnable() {
  // Before the start the start begins the loop; after a switch off the loop and the walk
  // pick up where they were.
  if (!HasStarted()) return;
  KeepRunning(work_, [this] { return WorkFlow(); });
  if (walking_) repath_ = true;
  EndHeldItemsFlight();
}

void Helper::EndHeldItemsFlight() {
  // Items flying onto the stack when it went off stopped in mid-air.
  if (CollectedResources* stack = collectedResources.Get()) stack->RepositionResource();
}

void Helper::Unlocked() {
  isUnlocked = true;
  if (hireMeBubble) hireMeBubble->SetActive(false);
}

engine::Routine Helper::WorkFlow() {
  if (isUnlocked) {
    if (engine::Animator* a = animator.Get()) a->ResetTrigger(kShakeHand);
  }
  while (!isUnlocked) {
    co_await engine::WaitForSeconds(kHireCheck);
    if (isUnlocked) break;
    engine::Random& random = engine().random();
    if (random.Range(0, 10) > kGestureDraw) Trigger(random.Range(0, 10) > kGestureDraw ? kShakeHand : anim::kIdle);
  }
  while (true) {
    co_await engine::WaitForSeconds(kWorkStep);
    WorkStep();
  }
}

void Helper::WorkStep() {
  if (walking_) {
    if (repath_) Repath();
    walkTime_ += kWorkStep;
    if (!IsFinishWalk()) {
      if (walkTime_ >= kWalkTimeout) WalkGaveUp();
      return;
    }
    walking_ = false;
  }
  if (isCashier) {
    CashierStep();
  } else if (helperType == HelperType::Restaurant) {
    KitchenStep();
  } else if (helperType == HelperType::Mart) {
    MartStep();
  } else {
    FarmStep();
  }
}

// --- walking -------------------------------------------------------------------------------

bool Helper::WalkTo(engine::GameObject* target) {
  walking_ = false;
  walkTarget_ = target;
  walkTime_ = 0.0f;
  if (target == nullptr || !agent || !agent->IsActiveAndEnabled()) return false;
  walking_ = true;
  repath_ = false;
  Repath();
  return true;
}

void Helper::Repath() {
  repath_ = false;
  engine::NavMeshAgent* walker = agent.Get();
  const engine::GameObject* target = walkTarget_.Get();
  if (walker == nullptr || target == nullptr) return;
  // A station stands on ground nothing walks on: head for the nearest point of the helper's
  // own areas, so the walk ends beside it rather than short of it on a partial path.
  engine::Vec3 goal = target->transform().Position();
  auto& nav = engine().GetService<engine::NavigationService>();
  if (auto spot = nav.Mesh().SamplePosition(goal, kStandReach, walker->areaMask)) goal = spot->position;
  if (!walker->SetDestination(goal)) repath_ = true;
}

bool Helper::IsFinishWalk() const {
  if (!walking_) return true;
  const engine::NavMeshAgent* walker = agent.Get();
  if (walker == nullptr || !walker->IsActiveAndEnabled() || repath_) return false;
  if (walker->PathPending() || walker->RemainingDistance() > walker->stoppingDistance + kArrivalSlack) return false;
  // The end of a path that cannot reach the target is not the target: the walk times out.
  if (walker->PathStatus() == engine::NavPathStatus::Partial) return false;
  return !walker->HasPath() || glm::length(walker->Velocity()) <= kArrivalSlack;
}

void Helper::WalkGaveUp() {
  walking_ = false;
  if (agent) agent->ResetPath();
  const bool trashing = helperType == HelperType::Restaurant ? restaurantHelperAction == RestaurantHelperAction::Trashing
                                                             : currentAction == ChickenHelperAction::Trashing;
  // A can out of reach must not send the helper back and forth to it: it idles with its load.
  if (trashing || Carried() == 0) {
    StartIdle();
  } else {
    StartTrashing();
  }
}

// --- attempts, trash and idle ----------------------------------------------------------------

Helper::Attempt Helper::Try(bool succeeded, std::string_view trigger) {
  if (succeeded) {
    Trigger(trigger);
    return Attempt::Done;
  }
  currentWaitCount += 1.0f;
  return currentWaitCount > Max_waitCount ? Attempt::GaveUp : Attempt::Failed;
}

int Helper::Carried() const {
  const CollectedResources* stack = collectedResources.Get();
  if (stack == nullptr) return 0;
  int live = 0;
  for (const auto& item : stack->collectedResources) live += item ? 1 : 0;
  return live;
}

bool Helper::IsCarryingFull() const {
  const CollectedResources* stack = collectedResources.Get();
  return stack == nullptr || Carried() >= stack->capacity;
}

void Helper::TrashOrIdle() {
  if (Carried() > 0) {
    StartTrashing();
  } else {
    StartIdle();
  }
}

void Helper::StartTrashing() {
  currentAction = ChickenHelperAction::Trashing;
  restaurantHelperAction = RestaurantHelperAction::Trashing;
  ResetAttempts();
  currentTargetTrash = PickRandom(engine().random(), trashes, [](const Trash& t) { return t.gameObject().ActiveInHierarchy(); });
  SetAnimationSpeed(aniSpeed);
  // Without a can in reach the load stays on the stack; the next job may still deliver it.
  if (!currentTargetTrash || !WalkTo(&currentTargetTrash->gameObject())) StartIdle();
}

void Helper::TrashArrived() {
  if (Carried() == 0) {
    StartIdle();
    return;
  }
  Trash* can = currentTargetTrash.Get();
  if (can == nullptr) {
    StartIdle();
    return;
  }
  can->TrashFromHelper(gameObject());
  Trigger(anim::kDrop);
}

void Helper::StartIdle() {
  currentAction = ChickenHelperAction::Idle;
  restaurantHelperAction = RestaurantHelperAction::Idle;
  walking_ = false;
  SetAnimationSpeed(aniSpeed);
  Trigger(anim::kIdle);
  ResetAttempts();
  if (CollectedResources* stack = collectedResources.Get()) {
    stack->isFull = IsCarryingFull();
    stack->RepositionResource();
  }
}

// --- animation and speed -----------------------------------------------------------------

void Helper::Trigger(std::string_view name) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void Helper::SetAnimationSpeed(float speed) {
  if (engine::Animator* a = animator.Get()) a->speed = speed;
}

void Helper::TriggerWalkingIfEmpty() {
  if (Carried() == 0) Trigger(anim::kWalking);
}

void Helper::StartRVSpeedUp() {
  if (isInSpeedUp) return;
  isInSpeedUp = true;
  aniSpeed *= kSpeedUpFactor;
  SetAnimationSpeed(aniSpeed);
  if (agent) agent->speed *= kSpeedUpFactor;
  if (SpeedUpEffect) SpeedUpEffect->Play();
}

void Helper::StopRVSpeedUp() {
  if (!isInSpeedUp) return;
  isInSpeedUp = false;
  aniSpeed /= kSpeedUpFactor;
  SetAnimationSpeed(aniSpeed);
  if (agent) agent->speed /= kSpeedUpFactor;
  if (SpeedUpEffect) SpeedUpEffect->Stop();
}

void Helper::UpdateSpeed(int lv) {
  const DataManager* data = engine().registry().Get<DataManager>();
  // An upgrade bought during the bonus keeps the bonus on top.
  if (agent && data != nullptr)
    agent->speed = (data->helperWalkingSpeed + static_cast<float>(lv)) * (isInSpeedUp ? kSpeedUpFactor : 1.0f);
  aniSpeed += 0.15f * static_cast<float>(lv);
  SetAnimationSpeed(aniSpeed);
}

void Helper::UpdateCapacity(int lv) {
  const DataManager* data = engine().registry().Get<DataManager>();
  CollectedResources* stack = collectedResources.Get();
  if (stack == nullptr || data == nullptr) return;
  stack->capacity = data->helperCapacity + lv;
  stack->isFull = false;
}

}  // namespace game
