#include "animals/ChickControl.h"

#include "animals/AnimalNavigation.h"
#include "animals/ChickField.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "frame/DataManager.h"

namespace game {

using engine::Vec3;

namespace {

// Animator triggers of the chick's controller ("Walk" is also the state it leads to).
constexpr const char* kChickWalk = "Walk";
constexpr const char* kChickEat = "Eat";
constexpr const char* kChickRun = "Run";

// A hatched chick stands 2 to 4 whole seconds before it first walks (the upper bound is
// exclusive).
constexpr int kFirstWalkMin = 2;
constexpr int kFirstWalkMax = 5;
// Rests (s) between a wandering chick's legs.
constexpr float kChickRestMin = 1.0f;
constexpr float kChickRestMax = 5.0f;
// Chicks hurry: every leg, panicking or not, gets the fleeing walk's time budget.
constexpr float kChickLegBudget = kFleeBudget;

}  // namespace

void ChickControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) {
    agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("chick");
    if (isPhysic) agent->SetEnabled(false);
  }
}

void ChickControl::OnEnable() {
  // A walking chick switched off and on walks (or panics) again; one still waiting for its
  // first walk or grown up is left alone.
  if (HasStarted() && isReady) KeepRunning(roaming_, [this] { return Roam(IsCrazy); });
}

void ChickControl::SetField(ChickField& field) {
  chickField = &field;
  Invoke("GrowthUp", DataManager::ChickGrowthTime);
  StartWalk();
}

void ChickControl::StartWalk() { Invoke("Walk", engine().random().Range(kFirstWalkMin, kFirstWalkMax)); }

void ChickControl::Walk() {
  if (agent) agent->SetEnabled(true);
  isReady = true;
  roaming_ = StartCoroutine(Roam(false));
}

engine::Routine ChickControl::Roam(bool panic) {
  constexpr int mask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  for (;;) {
    if (!panic && animator && !animator->IsInState(kChickWalk)) animator->SetTrigger(kChickWalk);
    co_await RoamLeg(
        *this, agent, [this](const Vec3& own) { return WanderCandidate(*this, own, searchRadius); }, searchRadius,
        mask, kChickLegBudget);
    if (panic) {
      co_await engine::NextFrame();
      continue;
    }
    if (animator) animator->SetTrigger(kChickEat);
    co_await engine::WaitForSeconds(engine().random().Range(kChickRestMin, kChickRestMax));
  }
}

void ChickControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }

void ChickControl::PlayerEntered(engine::GameObject& other) {
  if (!other.CompareTag("Player") || !isReady) return;
  player = &other;
  StartCrazy();
}

void ChickControl::StartCrazy() {
  if (IsCrazy) return;
  IsCrazy = true;
  if (agent) agent->speed *= kPanicSpeedFactor;
  StopAllCoroutines();
  if (animator) animator->SetTrigger(kChickRun);
  roaming_ = StartCoroutine(Roam(true));
  Invoke("StopCrazy", kPanicSeconds);
}

void ChickControl::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= kPanicSpeedFactor;
  StopAllCoroutines();
  roaming_ = StartCoroutine(Roam(false));
}

void ChickControl::GrowthUp() {
  isReady = false;
  StopAllCoroutines();
  if (chickField) chickField->ChickGrowth(gameObject());
}

}  // namespace game
