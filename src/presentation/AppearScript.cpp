/*
 * Animates an object from nothing to unit size and can then queue it for a camera visit. OnEnable
 * restarts the coroutine Appear, which calls Zoom at its end if asked to. AppearingAround consults
 * the stored handle of that coroutine, through IsAppearing, up the chain of parents.
 */
#include "presentation/AppearScript.h"

#include "engine/Engine.h"
#include "presentation/ZoomBatcher.h"

namespace game {

namespace {

float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

ZoomBatcher* FindUnlockManager(const engine::Engine& engine) {
  engine::GameObject* holder = engine.FindWithTag("UnlockManager");
  if (holder == nullptr) return nullptr;
  for (const auto& c : holder->Components()) {
    if (auto* batcher = dynamic_cast<ZoomBatcher*>(c.get())) return batcher;
  }
  return nullptr;
}

}  // namespace

void AppearScript::OnEnable() {
  // The signs are read before the scale is zeroed, since SignOf(0) is 1 and a mirrored axis would
  // be lost.
  const engine::Vec3 s = transform().localScale;
  const engine::Vec3 mirror{SignOf(s.x), SignOf(s.y), SignOf(s.z)};
  StopCoroutine(effect_);
  transform().localScale = engine::Vec3(0.0f);
  effect_ = StartCoroutine(Appear(mirror));
}

engine::Routine AppearScript::Appear(engine::Vec3 mirror) {
  static constexpr engine::Vec3 kSteps[] = {{0.9f, 1.2f, 0.9f}, {1.1f, 0.9f, 1.1f}, {1.0f, 1.0f, 1.0f}};
  for (const engine::Vec3& step : kSteps) {
    const engine::Vec3 from = transform().localScale;
    // Only the signs survive: a starting scale of (-2, 1, 1) heads for -0.9, -1.1 and finally -1
    // on x.
    const engine::Vec3 to = step * mirror;
    for (float progress = 0.0f; progress < 1.0f;) {
      progress += time().deltaTime / kStepTime;
      transform().localScale = glm::mix(from, to, engine::Clamp01(progress));
      co_await engine::WaitForEndOfFrame();
    }
  }
  if (withZoom) Zoom();
}

bool AppearScript::AppearingAround(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
    const auto* effect = t->gameObject().GetComponent<AppearScript>();
    if (effect != nullptr && effect->IsAppearing()) return true;
  }
  return false;
}

void AppearScript::Zoom() {
  ZoomBatcher* unlockManager = FindUnlockManager(engine());
  if (unlockManager == nullptr) return;
  if (OneTimeZoom) {
    engine::SaveStore& store = engine().store();
    if (store.GetInt(key, 0) == 1) return;
    unlockManager->AddToZoom(gameObject());
    // Marked only after a manager was found, so without one a later appearance can still ask.
    store.SetInt(key, 1);
    return;
  }
  unlockManager->AddToZoom(gameObject());
}

}  // namespace game
