/*
 * Runs a delayed camera zoom-out as a coroutine, started on enable or by calling Zoom.
 */
#include "presentation/FakeZoom.h"

#include "engine/Engine.h"

namespace game {

void FakeZoom::OnEnable() { Zoom(); }

void FakeZoom::Zoom() {
  if (!_camera) _camera = engine::Camera::Main(engine());
  StartCoroutine(ZoomOut());
}

engine::Routine FakeZoom::ZoomOut() {
  co_await engine::WaitForSeconds(2.5);
  if (engine::Camera* c = _camera.Get()) c->orthographicSize = kFromSize;
  for (float progress = 0.0f; progress <= 1.0f;) {
    // At 0.1 per second progress takes ten seconds to reach 1; the clamp below holds the final
    // overshoot at kToSize.
    progress += time().deltaTime * 0.1f;
    if (engine::Camera* c = _camera.Get()) c->orthographicSize = engine::Lerp(kFromSize, kToSize, engine::Clamp01(progress));
    co_await engine::WaitForEndOfFrame();
  }
}

}  // namespace game
