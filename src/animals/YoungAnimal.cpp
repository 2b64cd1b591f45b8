/*
 * Runs a young animal's life as coroutines and timed calls: SetField starts the growth timer and
 * leads, directly or by way of StandUp, to Walk, which makes the animal ready and starts Roam.
 * Panic swaps the roaming coroutine for a faster one and back, and GrowthUp ends everything and
 * passes the animal to its field. The flags standing_, isReady and IsCrazy record the current
 * stage, so that OnEnable can pick it up again.
 */
#include "animals/YoungAnimal.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "animals/RoamLeg.h"
#include "animals/AnimalMoves.h"
#include "animals/YoungField.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

using engine::Vec3;

namespace {

constexpr const char* kYoungWalk = "Walk";
constexpr const char* kYoungEat = "Eat";
constexpr const char* kYoungRun = "Run";
constexpr float kYoungRestMin = 1.0f;
constexpr float kYoungRestMax = 5.0f;
constexpr float kStandUpSeconds = 0.5f;
// How far (m) a young animal that came to rest may be from the mesh and still be put on it.
constexpr float kMeshReach = 10.0f;
constexpr float kWalkOutTurnRate = 5.0f;
constexpr int kYoungMask = engine::NavArea::MaskOf(engine::NavArea::Animals);

}  // namespace

void YoungAnimal::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) {
    agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("young");
    // The agent stays off until Walk has put the animal on the mesh.
    agent->SetEnabled(false);
  }
}

void YoungAnimal::OnEnable() {
  // Standing up may have begun before its first frame (its field sets it going at once).
  if (standing_) {
    KeepRunning(roaming_, [this] { return StandUp(); });
  } else if (HasStarted() && isReady) {
    // Passing IsCrazy lets an animal switched off in mid-panic go on panicking.
    KeepRunning(roaming_, [this] { return Roam(IsCrazy); });
  }
}

void YoungAnimal::SetField(YoungField& field) {
  youngField = &field;
  // The lower bound of 1 keeps the range valid: a growthJitter of 0 draws from 0 to 1 exclusive
  // and adds nothing.
  Invoke("GrowthUp", growthTime + static_cast<float>(engine().random().Range(0, std::max(growthJitter, 1))));
  if (tumbles) {
    Invoke("StartWalk", engine().random().Range(lieMin, lieMax));
  } else if (standsUp) {
    StartWalk();
  } else {
    Walk();
  }
}

void YoungAnimal::StartWalk() {
  StopAllCoroutines();
  // Set before the coroutine starts, so that OnEnable restarts the standing up if the object is
  // switched on again.
  standing_ = true;
  roaming_ = StartCoroutine(StandUp());
}

engine::Routine YoungAnimal::StandUp() {
  const engine::Quat from = transform().localRotation;
  const Vec3 euler = transform().LocalEulerAngles();
  // Only the heading is kept; tilt and roll from the fall are dropped.
  const engine::Quat upright = engine::QuatFromEuler(Vec3(0.0f, euler.y, 0.0f));
  float t = 0.0f;
  while (t < kStandUpSeconds) {
    t += time().deltaTime;
    transform().localRotation = glm::slerp(from, upright, std::min(t / kStandUpSeconds, 1.0f));
    co_await engine::WaitForEndOfFrame();
  }
  standing_ = false;
  Walk();
}

void YoungAnimal::PlaceOnMesh() {
  engine::NavMesh& mesh = engine().GetService<engine::NavigationService>().Mesh();
  // With no mesh within reach the animal stays where it is.
  if (auto hit = mesh.SamplePosition(transform().Position(), kMeshReach, kYoungMask)) transform().SetPosition(hit->position);
}

void YoungAnimal::Walk() {
  if (auto* alert = GetComponent<engine::SphereCollider>()) alert->SetEnabled(true);
  // Physics must let go of the body before the transform and then the agent take over its
  // position.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (animator) animator->SetEnabled(true);
  PlaceOnMesh();
  // Comes after PlaceOnMesh, so that the agent starts from a point on the mesh.
  if (agent) agent->SetEnabled(true);
  isReady = true;
  roaming_ = StartCoroutine(Roam(false));
}

engine::Routine YoungAnimal::Roam(bool panic) {
  for (;;) {
    if (animator) animator->CrossFade(panic ? kYoungRun : kYoungWalk, kCrossFade);
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        kYoungMask, kFleeBudget);
    if (panic) {
      // Gives up a frame between legs, so the loop yields even when a leg ends without waiting.
      co_await engine::NextFrame();
      continue;
    }
    if (animator) animator->CrossFade(kYoungEat, kCrossFade);
    co_await engine::WaitForSeconds(engine().random().Range(kYoungRestMin, kYoungRestMax));
    co_await engine::NextFrame();
  }
}

void YoungAnimal::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }

void YoungAnimal::PlayerEntered(engine::GameObject& other) {
  // isReady is false until Walk, so an animal lying or standing up does not panic.
  if (!other.CompareTag("Player") || !isReady) return;
  player = &other;
  StartCrazy();
}

void YoungAnimal::StartCrazy() {
  // Entering again during a panic neither multiplies the speed twice nor extends the 10 s.
  if (IsCrazy) return;
  IsCrazy = true;
  // StopCrazy divides by the same factor: a speed of 1.5 goes to 4.5 and back to 1.5.
  if (agent) agent->speed *= kPanicSpeedFactor;
  // Stops the coroutines only; the growth call scheduled with Invoke keeps running through a
  // panic.
  StopAllCoroutines();
  roaming_ = StartCoroutine(Roam(true));
  Invoke("StopCrazy", kPanicSeconds);
}

void YoungAnimal::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= kPanicSpeedFactor;
  StopAllCoroutines();
  roaming_ = StartCoroutine(Roam(false));
}

void YoungAnimal::GrowthUp() {
  isReady = false;
  standing_ = false;
  StopAllCoroutines();
  // Drops a pending StopCrazy or StartWalk, which would otherwise set the grown animal roaming
  // again.
  CancelInvoke();
  if (youngField) youngField->YoungGrowth(gameObject());
}

void YoungAnimal::JustBorn(YoungField& field) {
  StopAllCoroutines();
  roaming_ = StartCoroutine(WalkOut(&field));
}

engine::Routine YoungAnimal::WalkOut(engine::Handle<YoungField> field) {
  if (animator) animator->CrossFade(kYoungWalk, kCrossFade);
  // The agent is off while the walk sets the position directly; Walk switches it on later.
  if (agent) agent->SetEnabled(false);
  const Vec3 start = transform().Position();
  const Vec3 target = start + Vec3(0.0f, 0.0f, -kWalkOutDistance);
  float t = 0.0f;
  while (t < kWalkOutSeconds) {
    const float dt = time().deltaTime;
    t += dt;
    // The turn uses the position before this frame's move, so there is still a direction to face.
    TurnOwnerTowards(*this, target - transform().Position(), kWalkOutTurnRate * dt);
    transform().SetPosition(glm::mix(start, target, std::min(t / kWalkOutSeconds, 1.0f)));
    co_await engine::NextFrame();
  }
  transform().SetPosition(target);
  // The field may have gone during the 2 s walk; the animal then stays unparented and gets no
  // growth timer.
  if (!field) co_return;
  transform().SetParent(&field->transform());
  // Growth is timed from here, after the walk out, not from birth.
  SetField(*field);
}

}  // namespace game
