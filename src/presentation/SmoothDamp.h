#pragma once
// SmoothDamp: critically damped approach of a value toward a goal, the follow behind the game
// camera. The caller keeps the running velocity between calls; a smoothing time of 0 makes
// the approach rigid (the goal is reached in one call).

#include "engine/Math.h"

namespace game {

[[nodiscard]] engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal,
                                      engine::Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace game
