/*
 * Drives one studio customer from the door through queue, follow line, dance spot and errands to
 * the exit. StudentFlow is the clock: it wakes at intervals, reads studentStatus and runs the step
 * for it, while public calls such as SetFollowObject, AssignedToDanceZone and FinishDacing change
 * that status between wakes. The steps share WalkTo to set off, IsFinishWalk to test arrival and
 * currentWaitTime as the patience counter, which has to go back to 0 when a new timed walk begins.
 */
#include "studio/Student.h"

#include <glm/geometric.hpp>

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"
#include "engine/present/Renderer.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "studio/DanceZone.h"

namespace game {

using engine::Vec3;

namespace {
// How far from a wanted point the walk looks for a point of the mesh to stand on.
constexpr float kStudentStandReach = 3.0f;
// How close counts as there, beside the agent's own stopping distance.
constexpr float kStudentArrivalSlack = 0.4f;
// A follower further than this from its place behind the one it follows walks there.
constexpr float kFollowSlack = 1.0f;
constexpr int kAvoidanceLow = 50;
constexpr int kAvoidanceHigh = 99;

// Degrees about the vertical axis. Forward falls to the default 0; AssignedStep skips the call for
// Backward, which keeps the heading the student arrived with.
float YawFor(StudentLookDirection direction) {
  switch (direction) {
    case StudentLookDirection::Right: return 90.0f;
    case StudentLookDirection::Left: return -90.0f;
    default: return 0.0f;
  }
}

}  // namespace

void Student::OnStart() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!collectedResources) collectedResources = gameObject().GetComponentInChildren<CollectedResources>(true);
  if (!gameManager) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
  }
  if (const GameManager* manager = gameManager.Get()) {
    cokeMachines = manager->cokeMachines;
    eggTables = manager->eggtables;
  }
  // The desk has set the style by now: the looks follow it.
  SetOutlook();
  // The whole-number Range leaves out its upper bound, as the list picks by size() rely on, so
  // priorities run from 50 to 98.
  if (engine::NavMeshAgent* walker = agent.Get()) walker->avoidancePriority = engine().random().Range(kAvoidanceLow, kAvoidanceHigh);
  // A walk asked for before the start had no agent yet.
  if (studentStatus == StudentStatus::Entering) WalkTo(targetPos);
  flow_ = StartCoroutine(StudentFlow());
}

void Student::OnEnable() {
  // Before the start there is no flow to keep running; OnStart launches it and sends the first
  // walk.
  if (!HasStarted()) return;
  KeepRunning(flow_, [this] { return StudentFlow(); });
  // A dancing student must not get a walk here: WalkTo would switch back on the agent that
  // AssignedStep turned off.
  if (studentStatus != StudentStatus::Dancing && studentStatus != StudentStatus::LinningUp) WalkTo(targetPos);
}

void Student::SetOutlook() {
  auto& random = engine().random();
  if (random.Value() < kOutfitChance && !Outfits.empty()) {
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(Outfits.size())));
    if (engine::GameObject* outfit = Outfits[pick].Get()) outfit->SetActive(true);
  }
  // The style's number is the index into SkinsMats; a style past the end of the list keeps the
  // material it has.
  const auto skin = static_cast<std::size_t>(danceType);
  if (_skinnedMeshRenderer && skin < SkinsMats.size()) _skinnedMeshRenderer->material() = SkinsMats[skin];
}

void Student::Trigger(std::string_view name) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

// Records the wanted point even without an agent, so OnStart can send the walk later. The agent
// heads for the nearest mesh point within reach, or for the raw target if there is none, while
// targetPos keeps the exact place for the later snap or warp.
void Student::WalkTo(Vec3 target) {
  targetPos = target;
  engine::NavMeshAgent* walker = agent.Get();
  if (walker == nullptr) return;
  if (!walker->enabled()) walker->SetEnabled(true);
  Vec3 goal = target;
  auto& nav = engine().GetService<engine::NavigationService>();
  if (auto spot = nav.Mesh().SamplePosition(goal, kStudentStandReach, walker->areaMask)) goal = spot->position;
  // A refused destination is remembered, so that IsFinishWalk does not take an agent without a
  // path for one that has arrived.
  unreachable_ = !walker->SetDestination(goal);
}

bool Student::IsFinishWalk() const {
  const engine::NavMeshAgent* walker = agent.Get();
  // With no working agent there is no walk to wait for, so the steps move on at once.
  if (walker == nullptr || !walker->IsActiveAndEnabled()) return true;
  // The end of a path that cannot reach the place is not the place: the walk times out.
  if (unreachable_ || (!walker->PathPending() && walker->PathStatus() == engine::NavPathStatus::Partial)) return false;
  if (walker->PathPending() || walker->RemainingDistance() > walker->stoppingDistance + kStudentArrivalSlack) return false;
  // Near the goal but still holding a path, it must also have slowed to 0.4 units per second or
  // less.
  return !walker->HasPath() || glm::length(walker->Velocity()) <= kStudentArrivalSlack;
}

// Counts checks, not seconds: with the defaults, 20 checks at 0.5 s give up after about 10 s. Each
// call adds one, so a step may call it only once per check.
bool Student::WalkTimedOut() {
  currentWaitTime += 1;
  return currentWaitTime >= actionWaitTime;
}

void Student::FacePoint(const Vec3& point) {
  Vec3 direction = point - transform().Position();
  direction.y = 0.0f;
  // Standing on the point leaves no direction to look in, so the heading stays.
  if (glm::length(direction) > 1e-4f) transform().SetRotation(engine::LookRotation(direction));
}

// Leaves studentStatus alone: a student already lined up stays so while it moves up, and one still
// entering gets a fresh count of checks for the new place.
void Student::UpdateQueuePos(Vec3 newPos) {
  Trigger(anim::kWalking);
  if (engine::Animator* a = animator.Get()) a->SetFloat(anim::kWalkingSpeed, 1.0f);
  currentWaitTime = 0;
  WalkTo(newPos);
}

void Student::AddToPlayerQueue(Player& player) { player.AddFollowedStudent(gameObject()); }

void Student::SetFollowObject(engine::GameObject& followObj) {
  FollowingObject = &followObj;
  const engine::Transform& leader = followObj.transform();
  WalkTo(leader.Position() - leader.Forward() * followDistance);
  Trigger(anim::kWalking);
  studentStatus = StudentStatus::Following;
}

void Student::AssignedToDanceZone(DanceZone& danceZone, StudentLookDirection studentLookDirection) {
  assignedDanceZone = &danceZone;
  studentStatus = StudentStatus::Assigned;
  currentWaitTime = 0;
  FollowingObject = nullptr;
  WalkTo(danceZone.transform().Position());
  targetPos = danceZone.transform().Position();
  danceLookDirection = studentLookDirection;
}

void Student::Hold() {
  if (engine::Animator* a = animator.Get()) a->SetFloat(anim::kWalkingSpeed, 0.0f);
  Trigger(anim::kHolding);
}

void Student::Leave() {
  // Several paths end here; the flag keeps a second call from choosing another exit point and
  // scheduling the removal again.
  if (leaving_) return;
  leaving_ = true;
  Trigger(anim::kWalking);
  studentStatus = StudentStatus::Leaving;
  const float r = engine().random().Range(-1.0f, 1.0f);
  // The level's exit, spread a little sideways; without one, away from where it danced.
  const Vec3 exit = exitPoint ? exitPoint->transform().Position() : doorPos;
  WalkTo(exit + Vec3(kExitSpread * r, 0.0f, 0.0f));
  // The delay gives the student 20 s to walk out of sight before its object goes.
  engine().Destroy(gameObject(), kLeaveLife);
}

engine::Routine Student::StudentFlow() {
  while (true) {
    if (studentStatus == StudentStatus::Following) {
      // The status is read before the wait, so a student picked up during a normal wait starts its
      // quicker follow checks only after that wait ends.
      co_await engine::WaitForSeconds(followingRefreshInterval);
      FollowStep();
      continue;
    }
    co_await engine::WaitForSeconds(NormalRefreshInterval);
    switch (studentStatus) {
      case StudentStatus::Entering: EnteringStep(); break;
      case StudentStatus::Assigned: AssignedStep(); break;
      case StudentStatus::EatEgg: {
        const float settle = EatEggStep();
        // Comes on top of the usual interval: a settle of 2 s puts the next check 2.5 s later.
        if (settle > 0.0f) co_await engine::WaitForSeconds(settle);
        break;
      }
      case StudentStatus::DrinkCoke: co_await DrinkCokeStep(); break;
      // Lined up, dancing or leaving students need no step; they wait for a call from elsewhere or
      // for their removal.
      default: break;
    }
  }
}

void Student::EnteringStep() {
  if (IsFinishWalk()) {
    studentStatus = StudentStatus::LinningUp;
  } else if (WalkTimedOut()) {
    // Stuck short of its place: it takes the place where it is wanted, so the queue moves.
    if (engine::NavMeshAgent* walker = agent.Get()) walker->Warp(targetPos);
    studentStatus = StudentStatus::LinningUp;
  } else {
    return;
  }
  // A walking trigger not yet used up would pull the animator out of idle again.
  if (engine::Animator* a = animator.Get()) a->ResetTrigger(anim::kWalking);
  Trigger(anim::kIdle);
}

void Student::FollowStep() {
  const engine::GameObject* leader = FollowingObject.Get();
  if (leader == nullptr) return;
  const Vec3 target = leader->transform().Position() - leader->transform().Forward() * followDistance;
  Vec3 apart = target - transform().Position();
  apart.y = 0.0f;
  // With the leader at the origin facing +z and followDistance 1, the place is z = -1. A student
  // at z = -2.5 is 1.5 away and walks; one at z = -1.8 is 0.8 away and stops.
  const bool walk = glm::length(apart) > kFollowSlack;
  if (walk) {
    WalkTo(target);
  } else if (engine::NavMeshAgent* walker = agent.Get()) {
    walker->ResetPath();
  }
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  const std::string_view wanted = walk ? anim::kWalking : anim::kIdle;
  // This runs about ten times a second, so the trigger is set only when the state has to change.
  if (a->IsInState(wanted)) return;
  a->ResetTrigger(walk ? anim::kIdle : anim::kWalking);
  a->SetTrigger(wanted);
}

void Student::AssignedStep() {
  DanceZone* zone = assignedDanceZone.Get();
  if (zone == nullptr) {
    Leave();
    return;
  }
  if (!IsFinishWalk()) {
    if (!WalkTimedOut()) return;
    // The spot is out of reach: it goes back to the room and the student goes home.
    zone->ReleaseStudent(*this);
    assignedDanceZone = nullptr;
    Leave();
    return;
  }
  studentStatus = StudentStatus::Dancing;
  // Arrival allows for some distance left over, so the student is put exactly on the spot.
  transform().SetPosition(targetPos);
  if (danceLookDirection != StudentLookDirection::Backward) {
    transform().SetRotation(engine::QuatFromEuler(Vec3(0.0f, YawFor(danceLookDirection), 0.0f)));
  }
  // The agent is off while dancing so that it no longer steers the body; the next WalkTo switches
  // it on.
  if (engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(false);
  Trigger(anim::kIdle);
  // Called last, when the student is placed, turned and idle.
  zone->StudentReady();
}

void Student::FinishDacing(Vec3 door) {
  // The argument is an offset from where the student stands, not a place in the world; Leave uses
  // the sum when there is no exitPoint.
  doorPos = transform().Position() + door;
  const float v = engine().random().Value();
  // One draw decides: 0.3 leaves, 0.6 goes for a drink, 0.8 for eggs, so the shares are 50, 20 and
  // 30 percent. An errand with nothing open for it turns into leaving.
  if (v < kLeaveShare) {
    Leave();
  } else if (v < kDrinkShare) {
    if (AnyOpenCokeMachine()) {
      DrinkCoke();
    } else {
      Leave();
    }
  } else if (AnyEggTable()) {
    EatEgg();
  } else {
    Leave();
  }
}

}  // namespace game
