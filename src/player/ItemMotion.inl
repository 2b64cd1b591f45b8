// Template body of FlyLocal; included from ItemMotion.h only.
#pragma once

#include "engine/Engine.h"

namespace game {

template <class OnLanded>
engine::Routine FlyLocal(engine::Handle<engine::GameObject> item, float legSpeed,
                         engine::Vec3 target, OnLanded onLanded) {
  if (!item) co_return;
  // The flight belongs to the holder the item flies to; once a station takes the item and
  // re-parents it mid-flight, that station's own flight moves it and this one lets go.
  const engine::Transform* holder = item->transform().Parent();
  auto lost = [&] { return !item || item->transform().Parent() != holder; };
  const float stepLength = item->engine().time().fixedDeltaTime;
  const engine::Vec3 first = item->transform().localPosition;
  const engine::Vec3 apex = (first + target) * 0.5f + engine::Vec3(0.0f, 2.0f, 0.0f);
  const engine::Vec3 legEnds[2] = {apex, target};
  for (const engine::Vec3& end : legEnds) {
    if (lost()) co_return;
    const engine::Vec3 start = item->transform().localPosition;
    const float step = LegStep(legSpeed, glm::length(end - start), stepLength);
    float progress = 0.0f;
    while (true) {
      progress += step;
      item->transform().localPosition = glm::mix(start, end, engine::Clamp01(progress));
      co_await engine::WaitForStep();
      if (lost()) co_return;
      if (progress > 1.0f) break;
    }
  }
  item->transform().localPosition = target;
  item->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  onLanded();
}

}  // namespace game
