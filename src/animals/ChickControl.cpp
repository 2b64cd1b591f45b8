#include "animals/ChickControl.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "animals/ChickField.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "frame/DataManager.h"

namespace game {

using engine::Vec3;

void ChickControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) {
    agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("chick");
    if (isPhysic) agent->SetEnabled(false);
  }
}

void ChickControl::SetField(ChickField& field) {
  chickField = &field;
  Invoke("GrowthUp", DataManager::ChickGrowthTime);
  StartWalk();
}

void ChickControl::StartWalk() { Invoke("Walk", engine().random().Range(2, 5)); }

void ChickControl::Walk() {
  if (agent) agent->SetEnabled(true);
  isReady = true;
  StartCoroutine(Roam(false));
}

engine::Routine ChickControl::Roam(bool panic) {
  auto& nav = engine().GetService<AnimalNavigation>();
  constexpr int mask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  for (;;) {
    if (!panic && animator && !animator->IsInState("Walk")) animator->SetTrigger("Walk");
    std::optional<Vec3> point;
    while (!point) {
      if (nav.TakePlan()) {
        const glm::vec2 c = engine().random().InsideUnitCircle();
        const Vec3 own = transform().Position();
        point = nav.PlanTo(own, own + Vec3(c.x, 0.0f, c.y) * searchRadius, searchRadius, mask);
      }
      if (!point) co_await engine::NextFrame();
    }
    if (agent) {
      agent->SetDestination(*point);
      while (agent && agent->PathStatus() != engine::NavPathStatus::Complete) co_await engine::NextFrame();
      float budget = agent ? agent->RemainingDistance() / std::max(agent->speed, 1e-3f) * 1.5f : 0.0f;
      while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
        budget -= time().deltaTime;
        co_await engine::NextFrame();
      }
    }
    if (panic) {
      co_await engine::NextFrame();
      continue;
    }
    if (animator) animator->SetTrigger("Eat");
    co_await engine::WaitForSeconds(engine().random().Range(1.0f, 5.0f));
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
  if (animator) animator->SetTrigger("Run");
  StartCoroutine(Roam(true));
  Invoke("StopCrazy", kPanicSeconds);
}

void ChickControl::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= kPanicSpeedFactor;
  StopAllCoroutines();
  StartCoroutine(Roam(false));
}

void ChickControl::GrowthUp() {
  isReady = false;
  StopAllCoroutines();
  if (chickField) chickField->ChickGrowth(gameObject());
}

}  // namespace game
