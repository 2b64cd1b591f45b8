#include "engine/nav/NavCrowdTuning.h"

#include <algorithm>

namespace engine::nav_detail {

int AvoidanceBand(int priority) { return std::clamp(priority, 0, 99) * kAvoidanceBands / 100; }

namespace {

// 0 for the most important band, 1 for the least.
float Yield(int band) { return static_cast<float>(std::clamp(band, 0, kAvoidanceBands - 1)) / (kAvoidanceBands - 1); }

}  // namespace

dtObstacleAvoidanceParams AvoidanceParams(int band) {
  const float give = Yield(band);
  dtObstacleAvoidanceParams params{};
  params.velBias = 0.5f;
  params.weightDesVel = 2.0f * (1.5f - give);  // 3 for the most important, 1 for the least
  params.weightCurVel = 0.75f;
  params.weightSide = 0.75f;
  params.weightToi = 2.5f * (0.5f + 1.5f * give);  // 1.25 .. 5
  // How far ahead an agent looks for collisions: important ones react late, by which time
  // the others have made room.
  params.horizTime = 0.75f + 3.0f * give;
  params.gridSize = 33;
  // Two refinement levels of five directions over two rings: good enough steering for
  // a phone's budget with a couple of hundred agents.
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  return params;
}

dtCrowdAgentParams AgentParams(const NavAgentSettings& settings, float maxSpeed, int filter, bool avoid) {
  dtCrowdAgentParams params{};
  params.radius = settings.radius;
  params.height = settings.height;
  params.maxAcceleration = settings.acceleration;
  params.maxSpeed = maxSpeed;
  params.collisionQueryRange = settings.radius * 12.0f;
  params.pathOptimizationRange = settings.radius * 30.0f;
  // Each agent moves itself away from crowding neighbours; the less important move more.
  params.separationWeight = 0.5f + 2.5f * Yield(AvoidanceBand(settings.avoidancePriority));
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (avoid) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = static_cast<unsigned char>(AvoidanceBand(settings.avoidancePriority));
  params.queryFilterType = static_cast<unsigned char>(std::max(filter, 0));
  params.userData = nullptr;
  return params;
}

void ConfigureAvoidance(dtCrowd& crowd) {
  for (int band = 0; band < kAvoidanceBands; ++band) {
    const dtObstacleAvoidanceParams params = AvoidanceParams(band);
    crowd.setObstacleAvoidanceParams(band, &params);
  }
}

}  // namespace engine::nav_detail
