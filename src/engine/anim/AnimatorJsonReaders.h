#pragma once
// Readers that turn animation content JSON into the plain descriptions the animation classes
// build from. They check shapes and types only (names are checked when the description is
// built) and throw ContentError with the JSON path.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/JsonCursor.h"

namespace engine {

[[nodiscard]] AnimatorControllerDesc ReadAnimatorControllerDesc(const JsonCursor& root);
[[nodiscard]] AnimationEventDesc ReadAnimationEventDesc(const JsonCursor& event);

// A finite number that fits a float.
[[nodiscard]] float ReadFiniteFloat(const JsonCursor& value);
// A finite float of 0 or more (above 0 when strictlyPositive).
[[nodiscard]] float ReadNonNegativeFloat(const JsonCursor& value, bool strictlyPositive);

}  // namespace engine
