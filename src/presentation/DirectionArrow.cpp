/*
 * Keeps an arrow at the player, turned toward the current target, until the player comes near.
 * StartPointTarget sets the target and shows the arrow, OnLateFrame places it and checks the
 * distance, and TargetArrive ends the run.
 */
#include "presentation/DirectionArrow.h"

#include "engine/Engine.h"

namespace game {

void DirectionArrow::OnStart() { FindPlayer(); }

void DirectionArrow::FindPlayer() {
  if (player) return;
  if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
}

void DirectionArrow::StartPointTarget(engine::GameObject& target, engine::Component* sectionManger, bool feedback) {
  currentTarget = &target;
  needFeedback = feedback;
  if (sectionManger != nullptr) sectionManager = sectionManger;
  if (engine::GameObject* body = arrowBody.Get()) body->SetActive(true);
  isStarted = true;
}

void DirectionArrow::OnLateFrame() {
  if (!isStarted) return;
  // Looked up again here until a player is found; after that the kept handle makes this return at
  // once.
  FindPlayer();
  const Player* p = player.Get();
  const engine::GameObject* target = currentTarget.Get();
  if (p == nullptr || target == nullptr) return;
  const engine::Vec3 from = p->transform().Position();
  const engine::Vec3 to = target->transform().Position();
  if (engine::GameObject* body = arrowBody.Get()) {
    body->transform().SetPosition(from);
    if (glm::length(to - from) > 1e-5f) body->transform().LookAt(to);
  }
  if (glm::length(to - from) < minDistance) TargetArrive();
}

void DirectionArrow::StopPointing() {
  if (engine::GameObject* body = arrowBody.Get()) body->SetActive(false);
  isStarted = false;
}

void DirectionArrow::TargetArrive() {
  // Stopping comes before the callback, so if the manager starts a new target from it, that arrow
  // is not hidden again.
  StopPointing();
  if (!needFeedback) return;
  if (engine::Component* manager = sectionManager.Get()) manager->CallOperation("TargetPosArrived");
}

}  // namespace game
