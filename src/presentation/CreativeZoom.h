#pragma once
// CreativeZoom: a development camera move for promotional footage. Space (once) flies the
// main camera in two seconds to a set position, rotation and zoom with the follow switched
// off, then lets the follow take over from there. A toggles the player's vision cone
// (its "PlayerVision" component) on and off.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Camera.h"

namespace game {

class CreativeZoom : public engine::Component {
  HAYSTACK_COMPONENT(CreativeZoom)

 public:
  engine::Vec3 targetPos{0.0f};
  engine::Vec3 targetRot{0.0f};
  float targetZoom = 0.0f;
  engine::Handle<engine::Camera> cam;
  bool Zoomed = false;

  static constexpr float kFlightTime = 2.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targetPos", &CreativeZoom::targetPos);
    b.Field("targetRot", &CreativeZoom::targetRot);
    b.Field("targetZoom", &CreativeZoom::targetZoom);
    b.Field("cam", &CreativeZoom::cam);
    b.Field("Zoomed", &CreativeZoom::Zoomed);
  }

  void OnFrame() override;

 private:
  engine::Routine FlyCamera();
  void ToggleVision();
};

}  // namespace game
