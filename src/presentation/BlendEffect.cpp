/*
 * Sways a tall carried stack by moving each item's local x toward its own target at a capped
 * speed. OnStart finds the stack, OnFrame moves the items, and DrawTargets picks a fresh set of
 * offsets once the last item has arrived. The offsets in noises are matched to items by position
 * in the stack.
 */
#include "presentation/BlendEffect.h"

#include <cmath>

#include "engine/Engine.h"
#include "player/Player.h"

namespace game {

namespace {
constexpr float kArrived = 1e-4f;
constexpr float kStepShare = 0.2f;  // of blendMaxDistance, the most one item leans past the one below
}  // namespace

void BlendEffect::OnStart() {
  if (collectedResources) return;
  if (const Player* p = GetComponent<Player>()) collectedResources = p->collected;
  if (!collectedResources) collectedResources = gameObject().GetComponentInChildren<CollectedResources>();
}

void BlendEffect::DrawTargets(std::size_t count) {
  noises.clear();
  float x = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    // Each offset builds on the one below: with blendMaxDistance 2.8 a step is at most 0.56, so
    // the fourth item can lean up to 1.68.
    if (i > 0) x += engine().random().Range(-blendMaxDistance, blendMaxDistance) * kStepShare;
    noises.push_back(x);
  }
  lastX = x;
}

void BlendEffect::OnFrame() {
  const CollectedResources* stack = collectedResources.Get();
  if (stack == nullptr || stack->Count() <= kSwayAbove) return;
  currentResources = stack->collectedResources;
  if (noises.empty()) DrawTargets(currentResources.size());
  const float maxMove = blendSpeed * time().deltaTime;
  bool allArrived = true;
  for (std::size_t i = 1; i < currentResources.size(); ++i) {
    engine::GameObject* item = currentResources[i].Get();
    if (item == nullptr) continue;
    // Items added since the targets were drawn lean like the top one.
    const float goal = i < noises.size() ? noises[i] : noises.back();
    engine::Vec3& p = item->transform().localPosition;
    const float dx = goal - p.x;
    // Landing on the goal when it is within reach keeps an item from overshooting and jittering
    // round it.
    p.x = std::abs(dx) <= maxMove ? goal : p.x + std::copysign(maxMove, dx);
    if (std::abs(goal - p.x) > kArrived) allArrived = false;
  }
  if (allArrived) DrawTargets(currentResources.size());
}

}  // namespace game
