#include "animals/AnimalControl.h"

#include <algorithm>
#include <array>

#include "animals/AnimalNavigation.h"
#include "animals/CaughtAnimal.h"
#include "animals/ChickenControl.h"
#include "animals/ChickenField.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace {

constexpr std::array<engine::EnumEntry, 2> kTypes{{{"Cow", 0}, {"Sheep", 1}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::AnimalType>::Entries() { return kTypes; }

namespace game {

using engine::GameObject;
using engine::Vec3;

void AnimalControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  StartCoroutine(Roam(false));
}

void AnimalControl::OnStart() {
  if (!agent) return;
  agent->speed = walkingSpeed;
  agent->acceleration = acceleration;
  agent->angularSpeed = turningSpeed;
}

void AnimalControl::OnFrame() {
  if (isUncatchable && IsLastShown && LastIndicator)
    LastIndicator->transform().SetPosition(transform().Position() + ChickenControl::kLastOffset);
}

engine::Routine AnimalControl::Roam(bool flee) {
  if (!flee && !isReady) co_await engine::NextFrame();
  auto& nav = engine().GetService<AnimalNavigation>();
  for (;;) {
    std::optional<Vec3> point;
    while (!point) {
      if (nav.TakePlan()) {
        const Vec3 own = transform().Position();
        Vec3 candidate;
        if (flee) {
          candidate = own + (own - (player ? player->transform().Position() : own));
        } else {
          const glm::vec2 c = engine().random().InsideUnitCircle();
          candidate = own + Vec3(c.x, 0.0f, c.y) * searchRadius;
        }
        point = nav.PlanTo(own, candidate, searchRadius, engine::NavArea::AllAreas);
      }
      if (!point) co_await engine::NextFrame();
    }
    if (agent) {
      agent->SetDestination(*point);
      while (agent && agent->PathStatus() != engine::NavPathStatus::Complete) co_await engine::NextFrame();
      float budget = agent ? agent->RemainingDistance() / std::max(agent->speed, 1e-3f) * (flee ? 1.5f : 2.5f) : 0.0f;
      while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
        budget -= time().deltaTime;
        co_await engine::NextFrame();
      }
    }
    if (!flee) co_await engine::WaitForSeconds(engine().random().Range(2.0f, 8.0f));
    co_await engine::NextFrame();
  }
}

void AnimalControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void AnimalControl::OnContact(engine::Collider& other) { PlayerBumped(other.gameObject()); }

void AnimalControl::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player") || !isReady || isBeingCaught) return;
  StopCrazy();
  if (auto* stack = CarriedStackOf(other)) stack->RemoveMax();
  if (IsLastShown) RemoveLast();
}

void AnimalControl::StartCrazy() {
  if (IsCrazy) return;
  IsCrazy = true;
  if (agent) agent->speed *= ChickenControl::kFleeSpeedFactor;
  StopAllCoroutines();
  StartCoroutine(Roam(true));
}

void AnimalControl::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= ChickenControl::kFleeSpeedFactor;
  StopAllCoroutines();
  StartCoroutine(Roam(false));
}

void AnimalControl::PlayerBumped(GameObject& other) {
  if (!other.CompareTag("Player") || isBeingCaught || isUncatchable || !isReady) return;
  CollectedResources* stack = CarriedStackOf(other);
  if (stack != nullptr && stack->isFull) {
    stack->AddMax();
    return;
  }
  BeingCaught(other);
}

void AnimalControl::BeingCaught(GameObject& playerObject) {
  StopAllCoroutines();
  CancelInvoke();
  TakeOutOfPlay(*this);
  SetEnabled(false);
  isBeingCaught = true;
  if (auto* p = playerObject.GetComponent<Player>()) p->RecourcesCollect(gameObject(), false);
  if (chickenField) chickenField->ChickenBeingCaught(gameObject());
  if (IsLastShown) RemoveLast();
}

void AnimalControl::AddLast() {
  if (IsLastShown || !LastObj) return;
  GameObject& indicator = engine().Instantiate(*LastObj);
  indicator.transform().SetPosition(transform().Position() + ChickenControl::kLastOffset);
  LastIndicator = &indicator;
  IsLastShown = true;
}

void AnimalControl::RemoveLast() {
  if (!IsLastShown) return;
  if (LastIndicator) engine().Destroy(*LastIndicator);
  LastIndicator = nullptr;
  IsLastShown = false;
}

}  // namespace game
