/*
 * Paces item movement by physics steps, adding a fixed share of the path per step.
 */
#include "player/ItemMotion.h"

#include <limits>

#include "engine/Engine.h"

namespace game {

float LegStep(float speed, float distance, float stepLength) {
  // A zero distance would divide by zero; infinity instead ends the slide after its first pass.
  if (!(distance > 0.0f)) return std::numeric_limits<float>::infinity();
  // At speed 10, distance 2 and a 0.02 s step, each step covers 0.1 of the path.
  return speed / distance * stepLength;
}

engine::Routine SlideLocal(engine::Handle<engine::GameObject> item, float speed,
                           engine::Vec3 target, bool levelAtEnd) {
  if (!item) co_return;
  const float stepLength = item->engine().time().fixedDeltaTime;
  const engine::Vec3 start = item->transform().localPosition;
  const float step = LegStep(speed, glm::length(target - start), stepLength);
  float progress = 0.0f;
  while (true) {
    progress += step;
    item->transform().localPosition = glm::mix(start, target, engine::Clamp01(progress));
    co_await engine::WaitForStep();
    // The item may have been destroyed during the wait.
    if (!item) co_return;
    if (progress > 1.0f) break;
  }
  item->transform().localPosition = target;
  if (levelAtEnd) item->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace game
