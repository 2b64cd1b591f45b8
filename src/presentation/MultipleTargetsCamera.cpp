/*
 * Steers the camera through a list of target objects: the visits swap that list and the smoothing
 * time, and the late-frame step moves the transform toward the targets' centre plus `offset`. The
 * size is animated separately from the position. ZoomOutCoro is the exception, writing the
 * position itself. Each visit ends by giving the targets back to the player, restoring the size
 * and freeing the player. OnStart has to run first, since it finds the camera and the player.
 */
#include "presentation/MultipleTargetsCamera.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "presentation/SmoothDamp.h"
#include "presentation/ZoomBatcher.h"

namespace game {

namespace {
constexpr float kVisitLeg = 1.0f;  // seconds of each zoom in or out
constexpr float kCloseUpTime = 1.5f;
constexpr float kCloseUpSize = 7.6f;
constexpr engine::Vec2 kCloseUpAngles{28.2f, 4.38f};
constexpr engine::Vec2 kCloseUpOffset{-1.87f, 8.38f};
}  // namespace

// Prefers the component on the engine's main camera and falls back to one found elsewhere; callers
// still have to check for null.
MultipleTargetsCamera* MultipleTargetsCamera::Main(const engine::Engine& engine) {
  if (engine::Camera* main = engine::Camera::Main(engine)) {
    if (auto* follow = main->GetComponent<MultipleTargetsCamera>()) return follow;
  }
  return engine.FindComponent<MultipleTargetsCamera>();
}

void MultipleTargetsCamera::OnStart() {
  cam = GetComponent<engine::Camera>();
  // Read before the camera is moved: the position set in the level becomes the offset kept from
  // the centre. A camera at (0, 20, -15) with the player at (3, 0, 4) starts at (3, 20, -11).
  offset = transform().Position();
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
  if (engine::GameObject* p = engine().FindWithTag("Player")) {
    playerObject_ = p;
    player_ = p->GetComponent<Player>();
  }
  FollowPlayer();
  engine::Vec3 centre;
  if (TargetsCentre(centre)) transform().SetPosition(centre + offset);
}

// With no live target the camera stays where it is, which is how StopTracking and StartWinCamera
// halt the follow.
void MultipleTargetsCamera::OnLateFrame() {
  engine::Vec3 centre;
  if (targets.empty() || !TargetsCentre(centre)) return;
  transform().SetPosition(SmoothDamp(transform().Position(), centre + offset, velocity, smoothTime, time().deltaTime));
}

// Takes the middle of the extremes, not the average: targets at x 2, 3 and 10 give 6, not 5.
// `centre` is left unwritten when the result is false, so callers must test that first.
bool MultipleTargetsCamera::TargetsCentre(engine::Vec3& centre) const {
  engine::Vec3 lo(std::numeric_limits<float>::max());
  engine::Vec3 hi(std::numeric_limits<float>::lowest());
  bool any = false;
  for (const auto& t : targets) {
    const engine::GameObject* o = t.Get();
    if (o == nullptr) continue;  // a target destroyed meanwhile is left out
    const engine::Vec3 p = o->transform().Position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    any = true;
  }
  if (any) centre = (lo + hi) * 0.5f;
  return any;
}

float MultipleTargetsCamera::Size() const {
  const engine::Camera* c = cam.Get();
  return c != nullptr ? c->orthographicSize : initalAmount;
}

void MultipleTargetsCamera::SetSize(float size) {
  if (engine::Camera* c = cam.Get()) c->orthographicSize = size;
}

void MultipleTargetsCamera::HoldPlayer(bool hold) {
  if (Player* p = player_.Get()) p->isZooming = hold;
}

void MultipleTargetsCamera::FollowPlayer() {
  targets.clear();
  if (playerObject_) targets.push_back(playerObject_);
}

// Starts from the size the camera has now: 14.5 to 13 over 1 s passes 13.75 halfway. A duration of
// zero or less sets the goal at once.
engine::Routine MultipleTargetsCamera::SizeTo(float goal, float duration) {
  const float start = Size();
  float t = 0.0f;
  while (t < duration) {
    t += time().deltaTime;
    SetSize(engine::Lerp(start, goal, engine::Clamp01(t / duration)));
    co_await engine::NextFrame();
  }
  SetSize(goal);
}

// The routine outlives this call, so the object is passed on as a handle that can be checked again
// on later frames.
void MultipleTargetsCamera::TempZoomTo(engine::GameObject& zoomObject, float delayTime, float waitTime,
                                       bool forBigMap) {
  StartCoroutine(ZoomTo(&zoomObject, delayTime, waitTime, forBigMap));
}

void MultipleTargetsCamera::TempZoomToDouble(engine::GameObject& firstObject, engine::GameObject& secondObj,
                                             float delayTime) {
  StartCoroutine(ZoomToDouble(&firstObject, &secondObj, delayTime));
}

void MultipleTargetsCamera::ZoomToObjs(std::vector<engine::Handle<engine::GameObject>> objects, float delayTime,
                                       float zoomHoldTime, engine::Handle<engine::Component> unlockManager) {
  StartCoroutine(ZoomToObjsCoro(std::move(objects), delayTime, zoomHoldTime, std::move(unlockManager)));
}

// With a delay of 1.5 s and no extra wait the visit takes about 4.5 s: 1.5 waiting, 1 zooming in,
// 1 holding, 1 zooming back. The player is held for the last 3.
engine::Routine MultipleTargetsCamera::ZoomTo(engine::Handle<engine::GameObject> zoomObject, float delayTime,
                                              float waitTime, bool forBigMap) {
  co_await engine::WaitForSeconds(delayTime);
  HoldPlayer(true);
  smoothTime = 0.4f;
  targets = {zoomObject};
  co_await SizeTo(forBigMap ? kBigMapSize : kVisitSize, kVisitLeg);
  co_await engine::WaitForSeconds(1.0);
  co_await engine::WaitForSeconds(waitTime);
  // The targets go back before the size does, so the camera travels home while it zooms.
  FollowPlayer();
  co_await SizeTo(initalAmount, kVisitLeg);
  smoothTime = 0.1f;
  HoldPlayer(false);
}

// Between the two objects only the target changes, not the size. After the delay the player is
// held for about 5 s: 1 in, 1 on the first object, 2 for the second, 1 back.
engine::Routine MultipleTargetsCamera::ZoomToDouble(engine::Handle<engine::GameObject> firstObj,
                                                    engine::Handle<engine::GameObject> secondObj, float delayTime) {
  co_await engine::WaitForSeconds(delayTime);
  HoldPlayer(true);
  smoothTime = 0.4f;
  targets = {firstObj};
  co_await SizeTo(kVisitSize, kVisitLeg);
  co_await engine::WaitForSeconds(1.0);
  targets = {secondObj};
  co_await engine::WaitForSeconds(2.0);
  FollowPlayer();
  co_await SizeTo(initalAmount, kVisitLeg);
  // Rigid follow from here on, until another visit sets a smoothing time.
  smoothTime = 0.0f;
  HoldPlayer(false);
}

// The list is taken by value because the routine keeps running after its caller has returned. An
// empty list skips the visits, yet the size is restored and the batcher still told.
engine::Routine MultipleTargetsCamera::ZoomToObjsCoro(std::vector<engine::Handle<engine::GameObject>> objects,
                                                      float delayTime, float zoomHoldTime,
                                                      engine::Handle<engine::Component> unlockManager) {
  co_await engine::WaitForSeconds(delayTime);
  HoldPlayer(true);
  smoothTime = 0.4f;
  const float startSize = Size();
  for (const auto& object : objects) {
    targets = {object};
    // Only the first object changes the size; later ones find it at the visit size already.
    for (float t = 0.0f; t < kVisitLeg; t += time().deltaTime) {
      if (Size() != kVisitSize) SetSize(engine::Lerp(startSize, kVisitSize, engine::Clamp01(t / kVisitLeg)));
      co_await engine::NextFrame();
    }
    // The loop stops short of the goal: with frames of 0.25 s its last step is t = 0.75, which
    // from 14.5 gives 13.375. Storing the exact constant also makes the comparison above work for
    // the next object.
    SetSize(kVisitSize);
    co_await engine::WaitForSeconds(zoomHoldTime);
  }
  FollowPlayer();
  co_await SizeTo(initalAmount, kVisitLeg);
  smoothTime = 0.1f;
  HoldPlayer(false);
  // The handle holds a plain component, so the cast finds out whether it also implements the
  // interface; a null or unrelated one is passed over.
  if (auto* batcher = dynamic_cast<ZoomBatcher*>(unlockManager.Get())) batcher->CompleteZoom();
}

// Moves `offset` rather than the position, leaving OnLateFrame to carry the camera there. The new
// angles, offset and size stay in force afterwards.
engine::Routine MultipleTargetsCamera::StartCloseUp() {
  smoothTime = 0.1f;
  const float startSize = Size();
  const engine::Vec3 startAngles = transform().EulerAngles();
  const engine::Vec3 endAngles{kCloseUpAngles.x, kCloseUpAngles.y, startAngles.z};
  const engine::Vec3 startOffset = offset;
  const engine::Vec3 endOffset{kCloseUpOffset.x, kCloseUpOffset.y, startOffset.z};
  for (float t = 0.0f; t < kCloseUpTime;) {
    t += time().deltaTime;
    const float f = engine::Clamp01(t / kCloseUpTime);
    SetSize(engine::Lerp(startSize, kCloseUpSize, f));
    transform().SetEulerAngles(glm::mix(startAngles, endAngles, f));
    offset = glm::mix(startOffset, endOffset, f);
    co_await engine::NextFrame();
  }
  SetSize(kCloseUpSize);
  transform().SetEulerAngles(endAngles);
  offset = endOffset;
}

// Emptying the list stops the follow; the flag lets RemoveBlock take out targets added afterwards.
void MultipleTargetsCamera::StartWinCamera(float /*targetX*/) {
  isWin = true;
  smoothTime = 0.5f;
  targets.clear();
}

void MultipleTargetsCamera::ZoomBack() {
  if (engine::GameObject* p = engine().FindWithTag("Player")) playerObject_ = p;
  FollowPlayer();
  smoothTime = 0.2f;
}

void MultipleTargetsCamera::StopTracking() { targets.clear(); }

void MultipleTargetsCamera::RemoveBlock(engine::GameObject& block) {
  if (!isWin) return;
  std::erase_if(targets, [&](const engine::Handle<engine::GameObject>& t) { return t.Get() == &block; });
}

void MultipleTargetsCamera::ZoomOut(float value, float newOffset, float targetX, float time) {
  StartCoroutine(ZoomOutCoro(value, newOffset, targetX, time));
}

// Animates the field of view, not the orthographic size. The end point is absolute: `targetX` is
// x, 5 the height and `newOffset` z. OnLateFrame writes the same position while a live target
// remains, so the targets should be cleared first.
engine::Routine MultipleTargetsCamera::ZoomOutCoro(float value, float newOffset, float targetX, float duration) {
  const float startFov = cam ? cam->fieldOfView : value;
  const engine::Vec3 startAngles = transform().EulerAngles();
  const engine::Vec3 endAngles{startAngles.x - 20.0f, startAngles.y, startAngles.z};
  const engine::Vec3 startPos = transform().Position();
  const engine::Vec3 endPos{targetX, 5.0f, newOffset};
  for (float t = 0.0f; t < duration;) {
    t += time().deltaTime;
    const float f = engine::Clamp01(t / duration);
    if (engine::Camera* c = cam.Get()) c->fieldOfView = engine::Lerp(startFov, value, f);
    transform().SetEulerAngles(glm::mix(startAngles, endAngles, f));
    transform().SetPosition(glm::mix(startPos, endPos, f));
    co_await engine::NextFrame();
  }
  if (engine::Camera* c = cam.Get()) c->fieldOfView = value;
  transform().SetEulerAngles(endAngles);
  transform().SetPosition(endPos);
}

// `maxZoom` is the size for no spread and `minZoon` the size at a spread of `zoomLimiter` or more,
// which must be above zero. With the defaults a spread of 10 along x wants 5 + 15 * 0.4 = 11.
void MultipleTargetsCamera::Zoom() {
  float lo = std::numeric_limits<float>::max();
  float hi = std::numeric_limits<float>::lowest();
  for (const auto& t : targets) {
    if (const engine::GameObject* o = t.Get()) {
      lo = std::min(lo, o->transform().Position().x);
      hi = std::max(hi, o->transform().Position().x);
    }
  }
  const float spread = hi >= lo ? hi - lo : 0.0f;
  const float wanted = maxZoom + (minZoon - maxZoom) * engine::Clamp01(spread / zoomLimiter);
  SetSize(engine::Lerp(Size(), wanted, engine::Clamp01(time().deltaTime)));
}

}  // namespace game
