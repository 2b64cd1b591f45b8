// The player's movement rules that depend on nothing but numbers: the camera's heading, the
// stick direction relative to it, and the movement status a step decides. Player applies
// them; keeping them apart lets the rules be checked case by case.
#pragma once

#include "engine/Math.h"
#include "player/PlayerEnums.h"

namespace game {

// Deflections of this length or less count as no input.
inline constexpr float kStickDeadZone = 0.1f;

// Signed degrees about the up axis from world forward to `cameraForward` laid flat on the
// ground; 0 when the flattened direction is (almost) zero.
[[nodiscard]] float CameraAngle(engine::Vec3 cameraForward);

// The stick's deflection on the ground plane, turned by `cameraAngle` degrees about up, so
// pushing the stick up walks away from the camera.
[[nodiscard]] engine::Vec3 StickDirection(float horizontal, float vertical, float cameraAngle);

// The status a physics step decides from the one it had: moving or standing, with or without
// items. `Win` is never left by these rules.
[[nodiscard]] PlayerStatus NextStatus(PlayerStatus from, bool moving, bool holding);

}  // namespace game
