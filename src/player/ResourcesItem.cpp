#include "player/ResourcesItem.h"

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Outline.h"
#include "player/CollectedResources.h"
#include "player/ItemMotion.h"
#include "player/Player.h"

namespace game {

using engine::Vec3;

Player* ResourcesItem::FindPlayer() {
  if (!player) {
    if (engine::GameObject* o = engine().FindWithTag("Player")) player = o->GetComponent<Player>();
  }
  return player.Get();
}

void ResourcesItem::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }

void ResourcesItem::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void ResourcesItem::PlayerEntered(engine::GameObject& other) {
  // Switched off means not loose (a pen's animal, a pile's copy). Its object's trigger
  // volumes still report to it, and must not hand it to the player.
  if (!enabled() || isCollected || !other.CompareTag("Player")) return;
  Player* p = FindPlayer();
  if (p == nullptr) return;
  CollectedResources* stack = p->collected.Get();
  if (stack == nullptr) return;
  // A stack carries one sort at a time, and each sort has its own capacity.
  const bool refused = isHeavyItem ? (stack->withLightItem || stack->isFullWithHeavy)
                                   : (stack->withHeavyItem || stack->isFull);
  if (refused) {
    stack->AddMax();
    return;
  }
  BeingCollected();
}

void ResourcesItem::PlayerLeft(engine::GameObject& other) {
  // An item flying onto the stack leaves the player's capsule too; only the player walking off
  // a loose item it was refused ends the full warning.
  if (isCollected || !other.CompareTag("Player")) return;
  Player* p = FindPlayer();
  if (p == nullptr || !p->collected) return;
  p->collected->RemoveMax();
}

void ResourcesItem::BeingCollected() {
  isCollected = true;
  if (Player* p = FindPlayer()) p->RecourcesCollect(gameObject(), isHeavyItem);
  RemovePhysics(hasDeeperCollider);
}

void ResourcesItem::SetAssigned() {
  RemovePhysics(false);
  isCollected = true;
  if (auto* outline = GetComponent<engine::Outline>()) engine().Destroy(*outline);
}

void ResourcesItem::TempOffCollider() { SetSolidCollision(false); }

void ResourcesItem::ResumeCollider() { SetSolidCollision(true); }

void ResourcesItem::SetSolidCollision(bool on) {
  if (hasDeeperCollider) {
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
      if (!c->isTrigger) c->SetEnabled(on);
    }
  }
  // Only solid volumes: a box that is the item's pick-up trigger stays as it is.
  if (auto* box = GetComponent<engine::BoxCollider>(); box != nullptr && !box->isTrigger) box->SetEnabled(on);
}

namespace {
// Destruction waits for the end of the frame; switching off first keeps a body that is about
// to go from pulling the item back to where it lay in the frame's remaining steps.
void Discard(engine::Component& c) {
  c.SetEnabled(false);
  c.engine().Destroy(c);
}
}  // namespace

void ResourcesItem::RemovePhysics(bool everyCollider) {
  if (auto* body = GetComponent<engine::Rigidbody>()) Discard(*body);
  if (auto* mesh = GetComponent<engine::MeshCollider>()) Discard(*mesh);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) Discard(*capsule);
  if (!everyCollider) return;
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) Discard(*c);
}

void ResourcesItem::MoveToPosition(float speed, Vec3 target) {
  StopAllCoroutines();
  StartCoroutine(Positioning(speed, target));
}

void ResourcesItem::MoveWithJump(float speed, Vec3 target) { StartCoroutine(MoveWithJumpCoro(speed, target)); }

void ResourcesItem::StartScaleOne(float speed) {
  StopAllCoroutines();
  StartCoroutine(ScaleOne(speed));
}

engine::Routine ResourcesItem::Positioning(float speed, Vec3 target) {
  co_await SlideLocal(engine::Handle<engine::GameObject>(&gameObject()), speed, target, false);
}

engine::Routine ResourcesItem::MoveWithJumpCoro(float speed, Vec3 target) {
  // Paced by rendered frames with a step sized for physics steps, as the game always was.
  const float stepLength = time().fixedDeltaTime;
  Vec3& position = transform().localPosition;
  const Vec3 from = position;
  const Vec3 apex = (from + target) * 0.5f + Vec3(0.0f, 2.0f, 0.0f);
  const Vec3 legs[2][2] = {{from, apex}, {apex, target}};
  for (const auto& leg : legs) {
    const float step = LegStep(speed, glm::length(leg[1] - leg[0]), stepLength);
    float progress = step;
    while (progress <= 1.0f) {
      position = glm::mix(leg[0], leg[1], engine::Clamp01(progress));
      co_await engine::WaitForEndOfFrame();
      progress += step;
    }
  }
  position = target;
}

engine::Routine ResourcesItem::ScaleOne(float speed) {
  transform().localScale = Vec3(0.0f);
  float elapsed = 0.0f;
  while (elapsed <= speed) {
    elapsed += time().deltaTime;
    transform().localScale = Vec3(engine::Clamp01(elapsed));
    co_await engine::WaitForEndOfFrame();
  }
}

}  // namespace game
