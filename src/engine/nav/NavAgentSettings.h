#pragma once
// What an agent of a NavCrowd is like: its size, how it moves and which areas it may use.
// NavCrowd clamps values outside their ranges; Check() names them for content validation.

#include "engine/nav/NavTypes.h"

#include <string>

namespace engine {

struct NavAgentSettings {
  float radius = 0.5f;             // metres; other agents keep this far away
  float height = 2.0f;             // metres
  float speed = 3.5f;              // top speed, metres per second
  float acceleration = 8.0f;       // metres per second squared, also used to brake
  float angularSpeed = 120.0f;     // degrees per second the facing turns towards the velocity
  float stoppingDistance = 0.0f;   // the agent stops this far (along its path) from the destination
  int avoidancePriority = 50;      // 0 (most important) to 99; less important agents give way
  int areaMask = NavArea::AllAreas;

  [[nodiscard]] std::string Check() const;
};

}  // namespace engine
