/*
 * Plays a three-phase scale bounce as a coroutine each time the object is enabled.
 */
#include "animals/WheatAppear.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

using engine::Vec3;

namespace {
// The pop-in's speed and rate multiplier: each phase takes 1 / (2 × 3) seconds.
constexpr float kPopSpeed = 2.0f;
constexpr float kPhaseRate = 3.0f;
}  // namespace

void WheatAppear::OnEnable() {
  transform().localScale = Vec3(0.0f);
  Appear();
}

void WheatAppear::Appear() { StartCoroutine(AppearEffect(kPopSpeed, &gameObject())); }

engine::Routine WheatAppear::AppearEffect(float speed, engine::Handle<engine::GameObject> object) {
  // The last phase ends at scale 1, whatever scale the object had before.
  const Vec3 phases[3] = {Vec3(0.9f, 1.2f, 0.9f), Vec3(1.1f, 0.9f, 1.1f), Vec3(1.0f)};
  for (const Vec3& target : phases) {
    if (!object) co_return;
    // Each phase starts from the scale the last one reached, so there is no jump.
    const Vec3 start = object->transform().localScale;
    float t = 0.0f;
    while (t < 1.0f) {
      // At speed 2 a frame of 0.02 s adds 0.12, so a phase takes nine frames, the last one clamped
      // to 1.
      t = std::min(1.0f, t + time().deltaTime * speed * kPhaseRate);
      if (!object) co_return;
      object->transform().localScale = glm::mix(start, target, t);
      co_await engine::WaitForEndOfFrame();
    }
  }
}

}  // namespace game
