#pragma once
// FakeZoom: a ten-second zoom-out for promotional footage. When enabled (or by Zoom) it waits
// 2.5 s, snaps the main camera to size 8 and widens it to 20.6 over ten seconds.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/Camera.h"

namespace game {

class FakeZoom : public engine::Component {
  HAYSTACK_COMPONENT(FakeZoom)

 public:
  engine::Handle<engine::Camera> _camera;

  static constexpr float kFromSize = 8.0f;
  static constexpr float kToSize = 20.6f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("_camera", &FakeZoom::_camera);
    b.Operation("Zoom", &FakeZoom::Zoom);
  }

  void OnEnable() override;
  void Zoom();

 private:
  engine::Routine ZoomOut();
};

}  // namespace game
