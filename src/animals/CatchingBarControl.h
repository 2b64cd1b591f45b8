// CatchingBarControl: the catch bar over a chicken found by the player's vision cone. Once
// started it fills at addingSpeed a second (CatchingSpeed / 15: 1.5 s at the default) and,
// full, has its chicken caught. It keeps its world rotation, so it does not turn with the
// chicken.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/Image.h"

namespace game {

class CatchingBarControl : public engine::Component {
  HAYSTACK_COMPONENT(CatchingBarControl)

 public:
  engine::Handle<engine::Image> BarImage;
  engine::Handle<engine::Image> BackImage;
  float CatchingSpeed = 10.0f;
  float addingSpeed = 0.0f;
  float currentCount = 0.0f;
  engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool started = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("BarImage", &CatchingBarControl::BarImage);
    b.Field("BackImage", &CatchingBarControl::BackImage);
    b.Field("CatchingSpeed", &CatchingBarControl::CatchingSpeed);
    b.Field("addingSpeed", &CatchingBarControl::addingSpeed);
    b.Field("currentCount", &CatchingBarControl::currentCount);
    b.Field("started", &CatchingBarControl::started);
    b.Operation("StartDeuction", &CatchingBarControl::StartDeuction);
    b.Operation("StopDeuction", &CatchingBarControl::StopDeuction);
    b.Operation("CatchFull", &CatchingBarControl::CatchFull);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void StartDeuction();
  void StopDeuction();
  void CatchFull();

 private:
  void ShowImages(bool shown);
};

}  // namespace game
