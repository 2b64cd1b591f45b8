// Frame and step timing as the game reads it. The engine writes these values at the start of
// every frame; during the physics-step phase `deltaTime` reads as the step length.
#pragma once

namespace engine {

// Waits and scheduled calls are due this much early, so that summed frame times and float
// delays (0.1f is a little over 0.1) fire on the frame a player would expect.
inline constexpr double kTimeTolerance = 1e-6;

struct Time {
  float deltaTime = 0.0f;          // scaled frame time (step length inside physics steps)
  float unscaledDeltaTime = 0.0f;  // frame time ignoring the time scale
  float smoothDeltaTime = 0.0f;    // unscaled frame time, exponentially smoothed
  float fixedDeltaTime = 0.02f;    // physics step length
  float timeScale = 1.0f;          // 0 pauses scaled time and physics steps
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped, capping steps per frame
  int targetFrameRate = 60;
  double time = 0.0;                 // scaled seconds since the engine started
  double fixedTime = 0.0;            // scaled time of the last physics step
  double unscaledTime = 0.0;         // unscaled seconds since the engine started
  double realtimeSinceStartup = 0.0; // wall-clock seconds (the runner's clock when headless)
  long long frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace engine
