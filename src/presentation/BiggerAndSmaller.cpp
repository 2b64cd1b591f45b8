/*
 * Pulses the object's scale between two sizes around the one it had when enabled, one linear leg
 * at a time, until disabled.
 */
#include "presentation/BiggerAndSmaller.h"

#include "engine/Engine.h"

namespace game {

void BiggerAndSmaller::OnEnable() {
  orignalScale = transform().localScale;
  bigScale = orignalScale * targetScale;
  // With targetScale 1.2 the sizes are 1.2 and 0.8 times the original.
  smallScale = orignalScale * (2.0f - targetScale);
  transform().localScale = smallScale;
  pulse_ = StartCoroutine(Pulse());
}

void BiggerAndSmaller::OnDisable() {
  StopCoroutine(pulse_);
  // Without this the next OnEnable would take a mid-pulse size as the original.
  transform().localScale = orignalScale;
}

engine::Routine BiggerAndSmaller::Pulse() {
  const float leg = effectSpeed > 0.0f ? 1.0f / effectSpeed : 0.5f;
  bool growing = true;
  while (true) {
    const engine::Vec3 from = growing ? smallScale : bigScale;
    const engine::Vec3 to = growing ? bigScale : smallScale;
    for (float t = 0.0f; t < leg;) {
      t += time().deltaTime;
      transform().localScale = glm::mix(from, to, engine::Clamp01(t / leg));
      co_await engine::NextFrame();
    }
    growing = !growing;
  }
}

}  // namespace game
