#pragma once
// Crowd-wide limits of a NavCrowd.

namespace engine {

struct NavCrowdSettings {
  // Room for agents walking at once (disabled agents do not count). A crowd that fills up
  // doubles its room and places every agent again, as after a mesh rebuild.
  int maxAgents = 256;
  float maxAgentRadius = 1.0f;  // sizes Detour's neighbour grid; larger agents still work
  // Longer updates are split into steps of at most this length so that a frame hitch does
  // not make agents overshoot corners or each other.
  float maxStep = 0.1f;
};

}  // namespace engine
