/*
 * Moves the stick by a relative angle and clears its marker count; without a stick or checker,
 * nothing happens.
 */
#include "machines/StickConverter.h"

#include "machines/ThrestingChecker.h"

namespace game {

void StickConverter::TurnStick(float degrees) {
  if (StickObj) StickObj->transform().Rotate(engine::Vec3(0.0f, degrees, 0.0f));
}

void StickConverter::ResetChecker() {
  if (auto* checker = gameObject().GetComponentInChildren<ThrestingChecker>()) checker->ResetTriggers();
}

}  // namespace game
