// What every catchable animal does when the player reaches it: find the player's carried
// stack, and take the animal out of play (no body, no alert volume, no agent, no pick-up)
// before it is handed to the stack.
#pragma once

#include "engine/GameObject.h"

namespace game {

class CollectedResources;

// The carried stack of the player object, or null.
[[nodiscard]] CollectedResources* CarriedStackOf(engine::GameObject& playerObject);
// Switches off the animal's colliders, agent and item component and removes its body.
void TakeOutOfPlay(engine::Component& animal);

}  // namespace game
