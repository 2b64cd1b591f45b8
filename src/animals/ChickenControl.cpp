#include "animals/ChickenControl.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "animals/CaughtAnimal.h"
#include "animals/ChickenField.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/Outline.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kAnimalMask = engine::NavArea::MaskOf(engine::NavArea::Animals);
constexpr float kFade = 0.1f;
constexpr float kWanderBudget = 2.5f;
constexpr float kFleeBudget = 1.5f;
constexpr float kHouseTurnRate = 5.0f;

}  // namespace

void ChickenControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("chicken");
}

void ChickenControl::OnFrame() {
  if (isUncatchable && IsLastShown && LastIndicator)
    LastIndicator->transform().SetPosition(transform().Position() + kLastOffset);
}

void ChickenControl::CrossFade(const char* state) {
  if (animator) animator->CrossFade(state, kFade);
}

void ChickenControl::SetBodySolid(bool solid) {
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetEnabled(solid);
}

void ChickenControl::TurnTowards(const Vec3& direction, float maxRadians) {
  Vec3 flat(direction.x, 0.0f, direction.z);
  if (glm::length(flat) < 1e-5f) return;
  transform().RotateTowards(engine::LookRotation(glm::normalize(flat)), glm::degrees(maxRadians));
}

void ChickenControl::SetupChicken(ChickenField& field) {
  chickenField = &field;
  StartCoroutine(UpdateChicken());
}

engine::Routine ChickenControl::WalkTo(Vec3 target, float budgetFactor) {
  if (!agent) co_return;
  agent->SetDestination(target);
  while (agent && agent->PathStatus() != engine::NavPathStatus::Complete) co_await engine::NextFrame();
  if (!agent) co_return;
  const float speed = std::max(agent->speed, 1e-3f);
  float budget = agent->RemainingDistance() / speed * budgetFactor;
  while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
    budget -= time().deltaTime;
    co_await engine::NextFrame();
  }
}

engine::Routine ChickenControl::UpdateChicken() {
  if (!isReady) {
    co_await engine::WaitForSeconds(engine().random().Range(1.0f, 3.0f));
    if (agent) agent->SetEnabled(true);
    isReady = true;
  }
  auto& nav = engine().GetService<AnimalNavigation>();
  for (;;) {
    CrossFade("Run");
    std::optional<Vec3> point;
    while (!point) {
      if (nav.TakePlan()) {
        const glm::vec2 c = engine().random().InsideUnitCircle();
        const Vec3 own = transform().Position();
        point = nav.PlanTo(own, own + Vec3(c.x * searchRadius, 0.0f, c.y * searchRadius), searchRadius, kAnimalMask);
      }
      if (!point) co_await engine::NextFrame();
    }
    co_await WalkTo(*point, kWanderBudget);
    CrossFade("Eat");
    co_await engine::WaitForSeconds(engine().random().Range(2.0f, 8.0f));
  }
}

void ChickenControl::PlayerEntered(GameObject& other) {
  if (!other.CompareTag("Player") || !isReady || isBeingCaught) return;
  player = &other;
  StartCrazy();
  if (isUncatchable) AddLast();
}

void ChickenControl::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player") || !isReady || isBeingCaught) return;
  StopCrazy();
  if (auto* stack = CarriedStackOf(other)) stack->RemoveMax();
  if (IsLastShown) RemoveLast();
  if (isInInvicible) UnInvisible();
}

void ChickenControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void ChickenControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void ChickenControl::OnContact(engine::Collider& other) { PlayerBumped(other.gameObject()); }

void ChickenControl::StartCrazy() {
  if (IsCrazy) return;
  IsCrazy = true;
  if (agent) agent->speed *= kFleeSpeedFactor;
  StopAllCoroutines();
  CrossFade("Run");
  StartCoroutine(CrazyChicken());
}

void ChickenControl::StopCrazy() {
  if (!IsCrazy) return;
  IsCrazy = false;
  if (agent) agent->speed /= kFleeSpeedFactor;
  StopAllCoroutines();
  StartCoroutine(UpdateChicken());
}

engine::Routine ChickenControl::CrazyChicken() {
  auto& nav = engine().GetService<AnimalNavigation>();
  for (;;) {
    std::optional<Vec3> point;
    while (!point) {
      if (nav.TakePlan()) {
        const Vec3 own = transform().Position();
        const Vec3 from = player ? player->transform().Position() : own;
        point = nav.PlanTo(own, own + (own - from), searchRadius, kAnimalMask);
      }
      if (!point) co_await engine::NextFrame();
    }
    co_await WalkTo(*point, kFleeBudget);
    co_await engine::NextFrame();
  }
}

void ChickenControl::PlayerBumped(GameObject& other) {
  if (!other.CompareTag("Player") || isBeingCaught || isUncatchable || !isReady) return;
  CollectedResources* stack = CarriedStackOf(other);
  if (stack != nullptr && stack->isFull) {
    stack->AddMax();
    SetBodySolid(false);
    isInInvicible = true;
    return;
  }
  BeingCaught(other);
}

void ChickenControl::UnInvisible() {
  if (isBeingCaught || !isReady) return;
  SetBodySolid(true);
  isInInvicible = false;
}

void ChickenControl::BeingCaught(GameObject& playerObject) {
  StopAllCoroutines();
  CancelInvoke();
  TakeOutOfPlay(*this);
  SetEnabled(false);
  isBeingCaught = true;
  if (auto* p = playerObject.GetComponent<Player>()) p->RecourcesCollect(gameObject(), false);
  CrossFade("Idle");
  if (chickenField) chickenField->ChickenBeingCaught(gameObject());
  if (IsLastShown) RemoveLast();
}

void ChickenControl::AddLast() {
  if (IsLastShown || !LastObj) return;
  GameObject& indicator = engine().Instantiate(*LastObj);
  indicator.transform().SetPosition(transform().Position() + kLastOffset);
  LastIndicator = &indicator;
  IsLastShown = true;
}

void ChickenControl::RemoveLast() {
  if (!IsLastShown) return;
  if (LastIndicator) engine().Destroy(*LastIndicator);
  LastIndicator = nullptr;
  IsLastShown = false;
}

void ChickenControl::MoveToChickenField(ChickenField& field, GameObject& PointA, GameObject& PointB) {
  StopAllCoroutines();
  StartCoroutine(MoveHouseCoro(&field, PointA.transform().Position(), PointB.transform().Position()));
}

engine::Routine ChickenControl::MoveHouseCoro(engine::Handle<ChickenField> field, Vec3 pointA, Vec3 pointB) {
  CrossFade("Run");
  if (agent) agent->SetEnabled(false);
  const Vec3 legs[2][2] = {{transform().Position(), pointA}, {pointA, pointB}};
  const float durations[2] = {3.0f, 2.0f};
  for (int leg = 0; leg < 2; ++leg) {
    const Vec3 start = legs[leg][0];
    const Vec3 target = legs[leg][1];
    float t = 0.0f;
    while (t < durations[leg]) {
      const float dt = time().deltaTime;
      TurnTowards(target - transform().Position(), kHouseTurnRate * dt);
      transform().SetPosition(glm::mix(start, target, std::min(t / durations[leg], 1.0f)));
      t += dt;
      co_await engine::NextFrame();
    }
    transform().SetPosition(target);
  }
  if (field) SetupChicken(*field);
  if (agent) agent->SetEnabled(true);
  if (field) transform().SetParent(&field->transform());
}

void ChickenControl::OnTruck(engine::BoxCollider& area) {
  truckArea = &area;
  isReady = true;
  if (auto* outline = GetComponent<engine::Outline>()) outline->SetEnabled(false);
  // A caught chicken's component was disabled; its truck walk still needs sequences.
  SetEnabled(true);
  StopAllCoroutines();
  StartCoroutine(UpdateChickenOnTruck());
}

engine::Routine ChickenControl::UpdateChickenOnTruck() {
  engine::Random& random = engine().random();
  for (;;) {
    CrossFade("Run");
    if (!truckArea) co_return;
    Vec3 target = GetRandomPointInsideCollider(*truckArea);
    target.y = transform().Position().y;
    const Vec3 start = transform().Position();
    const float total = random.Range(1.0f, 3.0f);
    float t = 0.0f;
    while (t < total) {
      const float dt = time().deltaTime;
      TurnTowards(target - transform().Position(), dt * random.Range(3.0f, 8.0f));
      transform().SetPosition(glm::mix(start, target, t / total));
      t += dt;
      co_await engine::WaitForEndOfFrame();
    }
    transform().SetPosition(target);
    CrossFade("Idle");
    co_await engine::WaitForSeconds(random.Range(3.0f, 10.0f));
  }
}

Vec3 ChickenControl::GetRandomPointInsideCollider(const engine::BoxCollider& box) {
  engine::Random& random = engine().random();
  const Vec3 local(random.Range(-0.5f, 0.5f) * box.size.x, random.Range(-0.5f, 0.5f) * box.size.y,
                   random.Range(-0.5f, 0.5f) * box.size.z);
  return box.transform().TransformPoint(local);
}

void ChickenControl::Moving() {
  StopAllCoroutines();
  CrossFade("Run");
  if (animator) animator->speed *= 3.0f;
}

}  // namespace game
