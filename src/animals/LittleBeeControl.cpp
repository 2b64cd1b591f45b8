/*
 * Drives a young bee from placement to growth as a small state machine. SetField schedules
 * GrowthUp and starts StandUp, which ends in Walk and so in wandering; the player entering the
 * alert sphere switches to panic until StopCrazy. Begin makes each switch: it stops the running
 * coroutine and records the new state in doing_, from which OnEnable can rebuild it. GrowthUp ends
 * everything and hands the bee to its field.
 */
#include "animals/LittleBeeControl.h"

#include "animals/AnimalNavigation.h"
#include "animals/LittleBeeField.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "frame/DataManager.h"

namespace game {

using engine::Vec3;

namespace {

// Standing up takes half a second; a young bee rests 1-5 s between legs and panics 10 s,
// three times as fast.
constexpr float kYoungStandUpTime = 0.5f;
constexpr float kYoungRestMin = 1.0f;
constexpr float kYoungRestMax = 5.0f;
constexpr double kYoungPanicTime = 10.0;
constexpr float kYoungPanicSpeedFactor = 3.0f;
// Growth time beyond the game data's: 0 to 9 whole seconds, so a brood does not grow at once.
constexpr int kYoungGrowthSpread = 10;
constexpr const char* kYoungWalk = "Walk";
constexpr const char* kYoungRun = "Run";
constexpr const char* kYoungEat = "Eat";

}  // namespace

void LittleBeeControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) {
    agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("littlebee");
    // Off until it stands: the stand-up turns it by hand.
    agent->SetEnabled(false);
  }
}

void LittleBeeControl::OnEnable() {
  // Nothing means not yet placed or already grown, so there is no activity to bring back.
  if (doing_ == Doing::Nothing) return;
  KeepRunning(running_, [this] { return RoutineFor(doing_); });
}

void LittleBeeControl::CrossFade(const char* state) {
  if (animator) animator->CrossFade(state, kCrossFade);
}

engine::Routine LittleBeeControl::RoutineFor(Doing doing) {
  switch (doing) {
    case Doing::StandingUp: return StandUp();
    case Doing::Panicking: return Panic();
    case Doing::Wandering:
    case Doing::Nothing: break;
  }
  return Wander();
}

void LittleBeeControl::Begin(Doing doing) {
  // StandUp reaches this through Walk while it is itself running, so Walk() has to stay its last
  // step.
  StopAllCoroutines();
  doing_ = doing;
  running_ = StartCoroutine(RoutineFor(doing));
}

void LittleBeeControl::SetField(LittleBeeField& field) {
  ownField = &field;
  // The spread adds 0 to 9 to the growth time, drawn once per bee.
  Invoke("GrowthUp", static_cast<double>(DataManager::LittleBeeGrowthTime) + engine().random().Range(0, kYoungGrowthSpread));
  Begin(Doing::StandingUp);
}

engine::Routine LittleBeeControl::StandUp() {
  // Upright, keeping the heading it was placed with.
  const engine::Quat from = transform().localRotation;
  // Keeps the turn about the vertical axis and drops the tilt on the other two.
  const engine::Quat to = engine::Quat(glm::vec3(0.0f, glm::eulerAngles(from).y, 0.0f));
  float t = 0.0f;
  while (t < kYoungStandUpTime) {
    t += time().deltaTime;
    // Halfway at 0.25 s; the cap at 1 keeps a long last frame from turning past upright.
    transform().localRotation = glm::slerp(from, to, std::min(t / kYoungStandUpTime, 1.0f));
    co_await engine::NextFrame();
  }
  Walk();
}

void LittleBeeControl::Walk() {
  if (auto* alert = GetComponent<engine::SphereCollider>()) alert->SetEnabled(true);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (animator) animator->SetEnabled(true);
  if (agent) agent->SetEnabled(true);
  // Until now OnTriggerEnter ignores the player, so the stand-up cannot be cut short by a panic.
  isReady = true;
  Begin(Doing::Wandering);
}

engine::Routine LittleBeeControl::Wander() {
  const int mask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  for (;;) {
    CrossFade(kYoungWalk);
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        mask, kFleeBudget);
    CrossFade(kYoungEat);
    co_await engine::WaitForSeconds(engine().random().Range(kYoungRestMin, kYoungRestMax));
    co_await engine::NextFrame();
  }
}

engine::Routine LittleBeeControl::Panic() {
  const int mask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  CrossFade(kYoungRun);
  for (;;) {
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        mask, kFleeBudget);
    // Gives up a frame between legs, so the endless loop yields even if a leg ends at once.
    co_await engine::NextFrame();
  }
}

void LittleBeeControl::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !isReady) return;
  player = &other.gameObject();
  StartCrazy();
}

void LittleBeeControl::StartCrazy() {
  // A bee already in panic is left alone: its speed is not tripled twice and its 10 s are not
  // extended.
  if (IsCrazy) return;
  IsCrazy = true;
  if (agent) agent->speed *= kYoungPanicSpeedFactor;
  Begin(Doing::Panicking);
  Invoke("StopCrazy", kYoungPanicTime);
}

void LittleBeeControl::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  // Undoes the factor from StartCrazy. The IsCrazy checks keep the two paired; a lone division
  // would leave the bee at a third of its speed.
  if (agent) agent->speed /= kYoungPanicSpeedFactor;
  Begin(Doing::Wandering);
}

void LittleBeeControl::GrowthUp() {
  isReady = false;
  StopAllCoroutines();
  doing_ = Doing::Nothing;
  // Also drops a pending StopCrazy, which would otherwise set a grown bee wandering again.
  CancelInvoke();
  if (ownField) ownField->LittleBeeGrowth(gameObject());
}

}  // namespace game
