/*
 * Waits a second in a coroutine, then writes the configured limits and speed straight into the
 * tagged player and its stack, giving up if no player is found.
 */
#include "presentation/CreativeOverrider.h"

#include "engine/Engine.h"
#include "player/Player.h"

namespace game {

void CreativeOverrider::OnStart() {
  if (isActive) StartCoroutine(Override());
}

engine::Routine CreativeOverrider::Override() {
  co_await engine::WaitForSeconds(1.0);
  engine::GameObject* object = engine().FindWithTag("Player");
  Player* player = object != nullptr ? object->GetComponent<Player>() : nullptr;
  if (player == nullptr) co_return;
  if (CollectedResources* stack = player->collected.Get()) {
    stack->capacity = LightCapacity;
    stack->heavyCapacity = HeavyCapacity;
    // The full flags are stored apart from the capacities, so they are cleared along with the
    // change.
    stack->isFull = false;
    stack->isFullWithHeavy = false;
  }
  player->speed = static_cast<float>(speed);
}

}  // namespace game
