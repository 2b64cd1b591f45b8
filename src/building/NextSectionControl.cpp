/*
 * Times the player's stay on a trigger area and asks the GameManager to leave the level once the
 * stay is long enough. Entering restarts the clock, OnFrame() advances it, the stay callback
 * compares it with requireTime, and leaving resets everything for another try.
 */
#include "building/NextSectionControl.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "frame/GameManager.h"

namespace game {

void NextSectionControl::OnStart() { levelManger = engine().FindComponent<LevelManger>(); }

void NextSectionControl::OnFrame() {
  // Counting stops once requireTime is reached, which is all that PlayerStays() needs.
  if (isInContact && contactTime < requireTime) contactTime += time().deltaTime;
}

void NextSectionControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void NextSectionControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void NextSectionControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void NextSectionControl::PlayerEntered(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = true;
  contactTime = 0.0f;
  AreaEnterEffect();
}

void NextSectionControl::PlayerStays(engine::GameObject& other) {
  // isMenuShow holds after firing until the player leaves, so the repeated stay callbacks fire the
  // gate once.
  if (!other.CompareTag("Player") || !isInContact || isMenuShow || contactTime < requireTime) return;
  CancelInvoke();
  isMenuShow = true;
  NextSection();
}

void NextSectionControl::PlayerLeft(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = false;
  isMenuShow = false;
  contactTime = 0.0f;
}

void NextSectionControl::NextSection() {
  // Counted before the manager is looked up, so it rises even when none is found.
  ++firedCount;
  engine::GameObject* hub = engine().FindWithTag("GameManager");
  auto* manager = hub != nullptr ? hub->GetComponent<GameManager>() : nullptr;
  if (manager == nullptr) return;
  if (withWinPanel) {
    manager->GameWin();
  } else {
    manager->SwitchFarm();
  }
}

void NextSectionControl::AreaEnterEffect() {
  if (greyArea) StartCoroutine(ScaleEffect(5.0f, greyArea));
}

engine::Routine NextSectionControl::ScaleEffect(float speed, engine::Handle<engine::GameObject> target) {
  engine::GameObject* area = target.Get();
  if (area == nullptr) co_return;
  const engine::Vec3 rest = area->transform().localScale;
  // Grows x by 20% and z by 10%, leaving the height alone. At speed 5 each half takes about 0.2 s,
  // the whole pulse 0.4 s.
  const engine::Vec3 wide{rest.x * 1.2f, rest.y, rest.z * 1.1f};
  for (int half = 0; half < 2; ++half) {
    for (float t = 0.0f; t < 1.0f;) {
      t = std::min(1.0f, t + time().deltaTime * speed);
      engine::GameObject* a = target.Get();
      if (a == nullptr) co_return;
      a->transform().localScale = half == 0 ? glm::mix(rest, wide, t) : glm::mix(wide, rest, t);
      co_await engine::NextFrame();
    }
  }
}

}  // namespace game
