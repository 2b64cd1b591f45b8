// MultipleTargetsCamera: the level's main camera (orthographic, on the object with the
// engine Camera). It follows the centre of its targets (normally just the player) with
// critically damped smoothing, and runs the scripted visits other subsystems ask for: one
// object and back (TempZoomTo), two objects in turn (TempZoomToDouble), a list of newly
// unlocked objects reported back to the unlock manager (ZoomToObjs), the upgrade-centre
// close-up and the end-of-level mode. While a visit runs the player stands still
// (Player::isZooming); whichever visit ends first frees the player again.
//
//   if (auto* cam = MultipleTargetsCamera::Main(engine())) cam->TempZoomTo(obj, 1.5f, 0.0f, false);
//
// Visits are timed sequences on this component; two at once both write the targets and the
// size and the later write wins.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Camera.h"
#include "frame/GameManager.h"
#include "player/Player.h"

namespace game {

class MultipleTargetsCamera : public engine::Component {
  HAYSTACK_COMPONENT(MultipleTargetsCamera)

 public:
  std::vector<engine::Handle<engine::GameObject>> targets;
  engine::Vec3 offset{0.0f};
  float smoothTime = 0.5f;
  engine::Vec3 velocity{0.0f};
  engine::Handle<engine::Camera> cam;
  float initalAmount = 14.5f;
  float minZoon = 20.0f;
  float maxZoom = 5.0f;
  float zoomLimiter = 25.0f;
  bool isWin = false;
  engine::Handle<GameManager> gameManager;

  // The sizes the visits zoom to.
  static constexpr float kVisitSize = 13.0f;
  static constexpr float kBigMapSize = 20.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targets", &MultipleTargetsCamera::targets);
    b.Field("offset", &MultipleTargetsCamera::offset);
    b.Field("smoothTime", &MultipleTargetsCamera::smoothTime);
    b.Field("velocity", &MultipleTargetsCamera::velocity);
    b.Field("cam", &MultipleTargetsCamera::cam);
    b.Field("initalAmount", &MultipleTargetsCamera::initalAmount);
    b.Field("minZoon", &MultipleTargetsCamera::minZoon);
    b.Field("maxZoom", &MultipleTargetsCamera::maxZoom);
    b.Field("zoomLimiter", &MultipleTargetsCamera::zoomLimiter);
    b.Field("isWin", &MultipleTargetsCamera::isWin);
    b.Field("gameManager", &MultipleTargetsCamera::gameManager);
    b.Operation("StartCloseUp", [](MultipleTargetsCamera& c) { c.StartCoroutine(c.StartCloseUp()); });
    b.Operation("ZoomBack", &MultipleTargetsCamera::ZoomBack);
    b.Operation("StopTracking", &MultipleTargetsCamera::StopTracking);
    b.Operation("Zoom", &MultipleTargetsCamera::Zoom);
    b.Operation("StartWinCamera", &MultipleTargetsCamera::StartWinCamera);
  }

  // The main camera's follow component, or null.
  [[nodiscard]] static MultipleTargetsCamera* Main(const engine::Engine& engine);

  void OnStart() override;
  void OnLateFrame() override;

  void TempZoomTo(engine::GameObject& zoomObject, float delayTime, float waitTime, bool forBigMap);
  void TempZoomToDouble(engine::GameObject& firstObject, engine::GameObject& secondObj, float delayTime);
  // `unlockManager` is told CompleteZoom() at the end when it is a ZoomBatcher.
  void ZoomToObjs(std::vector<engine::Handle<engine::GameObject>> objects, float delayTime, float zoomHoldTime,
                  engine::Handle<engine::Component> unlockManager);
  engine::Routine StartCloseUp();
  void StartWinCamera(float targetX);
  void ZoomBack();
  void StopTracking();
  void RemoveBlock(engine::GameObject& block);
  void ZoomOut(float value, float newOffset, float targetX, float time);
  // The distance-based zoom: one frame's move of the size toward what the targets' spread asks.
  void Zoom();

  engine::Routine ZoomTo(engine::Handle<engine::GameObject> zoomObject, float delayTime, float waitTime,
                         bool forBigMap);
  engine::Routine ZoomToDouble(engine::Handle<engine::GameObject> firstObj,
                               engine::Handle<engine::GameObject> secondObj, float delayTime);
  engine::Routine ZoomToObjsCoro(std::vector<engine::Handle<engine::GameObject>> objects, float delayTime,
                                 float zoomHoldTime, engine::Handle<engine::Component> unlockManager);
  engine::Routine ZoomOutCoro(float value, float newOffset, float targetX, float time);

  // The centre of the bounding box of the live targets; false when none is left.
  [[nodiscard]] bool TargetsCentre(engine::Vec3& centre) const;
  [[nodiscard]] float Size() const;

 private:
  void SetSize(float size);
  void HoldPlayer(bool hold);
  void FollowPlayer();
  // Moves the orthographic size linearly to `goal` over `duration`, one change per frame.
  engine::Routine SizeTo(float goal, float duration);

  engine::Handle<engine::GameObject> playerObject_;
  engine::Handle<Player> player_;
};

}  // namespace game
