#pragma once
// Internal to NavCrowd (and its benchmark, which must drive raw Detour with exactly the same
// numbers): how agent settings and avoidance priorities turn into Detour crowd parameters.

#include "engine/nav/NavAgentSettings.h"

#include <DetourCrowd.h>

namespace engine::nav_detail {

// Priorities 0..99 fall into this many avoidance profiles (Detour has eight slots).
inline constexpr int kAvoidanceBands = 8;

[[nodiscard]] int AvoidanceBand(int priority);
// Important agents (band 0) hold to the velocity they want; unimportant ones weigh a coming
// collision more heavily and so give way first.
[[nodiscard]] dtObstacleAvoidanceParams AvoidanceParams(int band);
// `avoid` off drops steering around walls and others: the last stretch of a path, where the
// wall a destination lies against would otherwise hold the agent back.
[[nodiscard]] dtCrowdAgentParams AgentParams(const NavAgentSettings& settings, float maxSpeed, int filter,
                                             bool avoid = true);
// Applies every avoidance profile to a crowd.
void ConfigureAvoidance(dtCrowd& crowd);

}  // namespace engine::nav_detail
