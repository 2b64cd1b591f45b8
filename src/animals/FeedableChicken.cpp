#include "animals/FeedableChicken.h"

#include <algorithm>

#include "animals/AnimalNavigation.h"
#include "animals/FeedingBarControl.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

void FeedableChicken::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("feedable");
  StartCoroutine(Wander());
}

void FeedableChicken::OnStart() {
  if (isRandomBorn) {
    RandomBorn();
    return;
  }
  feedingBar = gameObject().GetComponentInChildren<FeedingBarControl>(true);
  isHungry = true;
  ScaleSpeed(0.5f);
}

void FeedableChicken::ScaleSpeed(float factor) {
  if (agent) agent->speed *= factor;
}

engine::Routine FeedableChicken::Wander() {
  if (isHungry) co_await engine::NextFrame();
  auto& nav = engine().GetService<AnimalNavigation>();
  for (;;) {
    if (animator) animator->CrossFade("Run", 0.1f);
    std::optional<Vec3> point;
    while (!point) {
      if (nav.TakePlan()) {
        const glm::vec2 c = engine().random().InsideUnitCircle();
        const Vec3 own = transform().Position();
        point = nav.PlanTo(own, own + Vec3(c.x, 0.0f, c.y) * searchRadius, searchRadius, engine::NavArea::AllAreas);
      }
      if (!point) co_await engine::NextFrame();
    }
    if (agent) {
      agent->SetDestination(*point);
      while (agent && agent->PathStatus() != engine::NavPathStatus::Complete) co_await engine::NextFrame();
      float budget = agent ? agent->RemainingDistance() / std::max(agent->speed, 1e-3f) * 2.5f : 0.0f;
      while (agent && agent->RemainingDistance() > agent->stoppingDistance && budget > 0.0f) {
        budget -= time().deltaTime;
        co_await engine::NextFrame();
      }
    }
    if (animator) animator->CrossFade("Eat", 0.1f);
    co_await engine::WaitForSeconds(engine().random().Range(2.0f, 8.0f));
    co_await engine::NextFrame();
  }
}

void FeedableChicken::OnContact(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) CheckResources(other.gameObject());
}

void FeedableChicken::CheckResources(GameObject& playerObject) {
  if (!isHungry) return;
  auto* player = playerObject.GetComponent<Player>();
  CollectedResources* stack = player != nullptr ? player->collected.Get() : nullptr;
  if (stack == nullptr) return;
  auto& items = stack->collectedResources;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    GameObject* item = it->Get();
    if (item == nullptr) continue;
    auto* kind = item->GetComponent<ResourcesItem>();
    if (kind == nullptr || kind->resourcesType != ResourcesType::Corn) continue;
    item->transform().SetParent(&transform());
    items.erase(std::next(it).base());
    StartCoroutine(CornFlight(item));
    stack->isFull = false;
    stack->RepositionResource();
    player->DropAction();
    BeingFeed();
    return;
  }
}

engine::Routine FeedableChicken::CornFlight(engine::Handle<GameObject> corn) {
  if (!corn) co_return;
  const Vec3 start = corn->transform().localPosition;
  const Vec3 end(0.0f);
  Vec3 apex = (start + end) * 0.5f;
  apex.y = std::max(start.y, end.y) + kCornApex;
  const Vec3 legs[2][2] = {{start, apex}, {apex, end}};
  for (const auto& leg : legs) {
    const float length = glm::length(leg[1] - leg[0]);
    float fraction = 0.0f;
    while (fraction < 1.0f) {
      fraction = length > 0.0f ? std::min(1.0f, fraction + kCornSpeed * time().fixedDeltaTime / length) : 1.0f;
      if (!corn) co_return;
      corn->transform().localPosition = glm::mix(leg[0], leg[1], fraction);
      co_await engine::WaitForStep();
    }
  }
  if (corn) engine().Destroy(*corn);
}

void FeedableChicken::BeingFeed() {
  if (!isHungry) return;
  isHungry = false;
  ScaleSpeed(2.0f);
  if (feedingBar) feedingBar->SetBarValue(1.0f);
  Invoke("BornEgg", 1.0);
}

void FeedableChicken::StartHungry() {
  ScaleSpeed(0.5f);
  isHungry = true;
}

void FeedableChicken::BornEgg() {
  if (!EggShelf || !EggObj || EggShelf->currentLoad >= EggShelf->Capacity) return;
  GameObject& egg = engine().Instantiate(*EggObj, transform().Parent());
  egg.transform().SetPosition(transform().Position());
  EggShelf->ReceiveProduct(egg);
}

void FeedableChicken::RandomBorn() {
  if (EggObj) {
    GameObject& egg = engine().Instantiate(*EggObj, transform().Position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = egg.GetComponent<engine::CapsuleCollider>()) body->SetEnabled(true);
  }
  Invoke("RandomBorn", engine().random().Range(1, 20));
}

}  // namespace game
