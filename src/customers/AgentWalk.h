// AgentWalk: how the market's walking figures (visitors, mart shoppers) walk on the
// navigation mesh and tell that they have arrived. A walk the mesh refused (no mesh near the
// destination) or one whose path ends short of it (a partial path) never arrives, so the
// figure's own patience decides instead of it standing at the wrong place for good.
#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/system/Random.h"

namespace game {

struct AgentWalk {
  engine::Handle<engine::NavMeshAgent> agent;
  bool accepted = false;

  // Switches the agent on if needed and sends it to `destination`.
  void To(const engine::Vec3& destination);
  // Arrived: the path is computed, within the stopping distance, complete, and the agent
  // has no path left or stands still.
  [[nodiscard]] bool Arrived() const;
};

// Where a figure stands to look at something at `base`: 2-3 m away in a random direction,
// always on the -z side (the camera's), so it never hides behind what it looks at.
[[nodiscard]] engine::Vec3 ApproachPoint(engine::Random& random, const engine::Vec3& base);

}  // namespace game
