#pragma once
// Internal to NavCrowd: what the crowd remembers about one agent besides Detour's own record,
// so that queries never have to reach into Detour and a rebuilt mesh can take agents over.

#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

namespace engine {

struct NavCrowdAgent {
  static constexpr std::uint64_t kNoTick = std::numeric_limits<std::uint64_t>::max();

  enum class Route : std::uint8_t {
    None,       // no destination
    Pending,    // the first search for the destination is running
    Following,  // walking a path (Detour may re-plan it on the way)
    Failed,     // no path could be found
  };

  std::uint32_t generation = 0;
  bool alive = false;
  bool enabled = true;
  bool stopped = false;
  bool arrived = false;  // within the stopping distance: holding still
  bool onMesh = false;
  bool destinationOffMesh = false;  // the destination was replaced by the nearest mesh point
  Route route = Route::None;
  NavPathStatus status = NavPathStatus::Complete;
  int crowdIndex = -1;  // slot in Detour's crowd, -1 while not walking on a mesh
  int filter = -1;      // NavFilterTable slot of settings.areaMask, -1 when none was free
  NavAgentSettings settings;
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 destination{0.0f};
  float yaw = 0.0f;
  float brakeSpeed = std::numeric_limits<float>::infinity();
  bool finalApproach = false;  // on the last stretch of the path: no avoidance steering
  float appliedSpeed = -1.0f;  // the top speed Detour was last given
  bool appliedAvoid = true;
  // RemainingDistance is worked out at most once per update.
  mutable float remaining = 0.0f;
  mutable std::uint64_t remainingTick = kNoTick;
};

}  // namespace engine
