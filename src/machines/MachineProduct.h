// Small rules every production machine shares: how a new product comes into being on the
// machine and reaches its output stack, and what the speed and capacity upgrades do.
//
//   if (GameObject* cake = MakeProductAt(*this, HoneyCakeObj, HoneyCakeAppearPoint))
//     HoneyCakeOutput->ReceiveProduct(*cake);
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class Receiver;

// Products on a machine or its stack are handed over, never bumped into.
void DisableProductCollider(engine::GameObject& product);

// A copy of `source` as a child of the machine, moved to the world position of `appearPoint`
// when there is one, its collision volume off. Null without a template.
engine::GameObject* MakeProductAt(engine::Component& machine, const engine::Handle<engine::GameObject>& source,
                                  const engine::Handle<engine::GameObject>& appearPoint);

// The interval after `lv` speed upgrades: 20 % shorter per level.
[[nodiscard]] float UpgradedInterval(float baseInterval, int lv);

// Two more input places per capacity level, counted from the capacity first seen (kept in
// `original`). `bothInputs` raises the second input to the same value.
void RaiseInputCapacity(Receiver& receiver, int& original, int lv, bool bothInputs);

// Input lists can hold items destroyed by others; only live ones count.
[[nodiscard]] int LiveCount(const std::vector<engine::Handle<engine::GameObject>>& items);

}  // namespace game
