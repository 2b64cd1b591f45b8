// FishMovement: a fish drifting slowly inside a small sphere (`radius`) around where it
// starts. It is invisible (scale 0) until the level content calls Appear(); Disappear()
// shrinks it away and stops the drift at once, and it keeps its place until it appears again.
// An Appear() that comes before the scene starts takes effect when it starts.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class FishMovement : public engine::Component {
  HAYSTACK_COMPONENT(FishMovement)

 public:
  engine::Vec3 startPos{0.0f};
  engine::Vec3 targetPos{0.0f};
  float moveSpeed = 0.0f;
  float radius = 0.25f;
  engine::Vec3 orignalScale{1.0f};
  bool isDisappear = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("startPos", &FishMovement::startPos);
    b.Field("targetPos", &FishMovement::targetPos);
    b.Field("moveSpeed", &FishMovement::moveSpeed);
    b.Field("radius", &FishMovement::radius);
    b.Field("orignalScale", &FishMovement::orignalScale);
    b.Field("isDisappear", &FishMovement::isDisappear);
    b.Operation("GetNewPos", &FishMovement::GetNewPos);
    b.Operation("Appear", &FishMovement::Appear);
    b.Operation("Disappear", &FishMovement::Disappear);
  }

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

  void GetNewPos();
  void Appear();
  void Disappear();
  // Scales `object` between nothing and its recorded size, in about 1 / (speed × 3) seconds.
  engine::Routine AppearEffect(float speed, engine::Handle<engine::GameObject> object, bool appear);

 private:
  // Appear() before the scene has started waits for OnStart, which records the real size.
  bool started_ = false;
  bool appearOnStart_ = false;
  // The fade running (true: appearing) and the one that last finished.
  engine::RoutineHandle fade_;
  bool fadingIn_ = false;
  bool fadedTo_ = false;
};

}  // namespace game
