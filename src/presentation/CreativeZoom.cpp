/*
 * Polls two development keys each frame and acts on the camera or the player's vision. The flight
 * is a coroutine that blends position, rotation and zoom together, with the follow component
 * disabled until it ends.
 */
#include "presentation/CreativeZoom.h"

#include <cmath>

#include "engine/Engine.h"
#include "presentation/DevKeys.h"
#include "presentation/MultipleTargetsCamera.h"

namespace game {

namespace {

// The same angle as `to`, moved to within 180 degrees of `from`, so a lerp turns the short way.
float NearestAngle(float from, float to) {
  // Going from 350 to 10, fmod gives -340, which becomes 20, so the result is 370 and the lerp
  // turns 20 degrees forward instead of 340 back.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d;
}

}  // namespace

void CreativeZoom::OnFrame() {
  DevKeys& keys = engine().GetService<DevKeys>();
  if (keys.WasPressed(DevKeys::Key::Space) && !Zoomed) {
    Zoomed = true;
    StartCoroutine(FlyCamera());
  }
  if (keys.WasPressed(DevKeys::Key::A)) ToggleVision();
}

engine::Routine CreativeZoom::FlyCamera() {
  if (!cam) cam = engine::Camera::Main(engine());
  engine::Camera* camera = cam.Get();
  if (camera == nullptr) co_return;
  engine::Handle<MultipleTargetsCamera> follow = camera->GetComponent<MultipleTargetsCamera>();
  // The follow is switched off first so that it does not move the camera during the flight.
  if (follow) follow->SetEnabled(false);
  engine::Transform& t = camera->transform();
  const engine::Vec3 startPos = t.Position();
  const engine::Vec3 startRot = t.EulerAngles();
  const engine::Vec3 endRot{NearestAngle(startRot.x, targetRot.x), NearestAngle(startRot.y, targetRot.y),
                            NearestAngle(startRot.z, targetRot.z)};
  const float startZoom = camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
  for (float u = 0.0f; u < kFlightTime;) {
    u += time().deltaTime;
    // Time is added before the blend and the share is clamped, so the last pass has a share of 1
    // and ends on the target even when a frame overshoots kFlightTime.
    const float f = engine::Clamp01(u / kFlightTime);
    if (engine::Camera* c = cam.Get()) {
      (c->orthographic ? c->orthographicSize : c->fieldOfView) = engine::Lerp(startZoom, targetZoom, f);
      c->transform().SetPosition(glm::mix(startPos, targetPos, f));
      c->transform().SetEulerAngles(glm::mix(startRot, endRot, f));
    }
    co_await engine::NextFrame();
  }
  if (MultipleTargetsCamera* f = follow.Get()) {
    f->smoothTime = 0.1f;
    // Read only after the loop, because the offset is the position the flight ended at.
    f->offset = f->transform().Position();
    f->SetEnabled(true);
  }
}

void CreativeZoom::ToggleVision() {
  if (engine::GameObject* player = engine().FindWithTag("Player")) {
    for (engine::Component* c : player->GetComponentsInChildren<engine::Component>(true)) {
      // Matching by type name spares this code a dependency on the component's class.
      if (c->TypeName() == "PlayerVision") c->SetEnabled(Zoomed);
    }
  }
  Zoomed = !Zoomed;
}

}  // namespace game
