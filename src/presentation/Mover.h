#pragma once
// Mover: a back-and-forth motion between two end points (bobbing arrows, moving
// decorations). On enable both end points start at the object's local position and each
// enabled axis takes its two content values. Every frame, after an optional start delay, the
// object moves toward end point 1 while `IsPushing` (at `pushSpeed`) or end point 2 (at
// `unPushSpeed`); on arriving it waits `waitTime` and turns round. With no axis enabled it
// never moves.

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Mover : public engine::Component {
  HAYSTACK_COMPONENT(Mover)

 public:
  float tagetX = 0.0f;
  float targetX_2 = 0.0f;
  float tagetY = 0.0f;
  float tagetY_2 = 0.0f;
  float tagetZ = 0.0f;
  float tagetZ_2 = 0.0f;
  bool LeftAndRight = false;
  bool UpAndDown = false;
  bool Forward = false;
  float pushSpeed = 1.0f;
  float unPushSpeed = 1.0f;
  float waitTime = 0.0f;
  float startDelay = 0.0f;
  bool IsPushing = false;
  float currentWaitingTime = 0.0f;
  engine::Vec3 targetPos{0.0f};
  engine::Vec3 targetPos_2{0.0f};

  static constexpr float kArrived = 0.001f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("tagetX", &Mover::tagetX);
    b.Field("targetX_2", &Mover::targetX_2);
    b.Field("tagetY", &Mover::tagetY);
    b.Field("tagetY_2", &Mover::tagetY_2);
    b.Field("tagetZ", &Mover::tagetZ);
    b.Field("tagetZ_2", &Mover::tagetZ_2);
    b.Field("LeftAndRight", &Mover::LeftAndRight);
    b.Field("UpAndDown", &Mover::UpAndDown);
    b.Field("Forward", &Mover::Forward);
    b.Field("pushSpeed", &Mover::pushSpeed);
    b.Field("unPushSpeed", &Mover::unPushSpeed);
    b.Field("waitTime", &Mover::waitTime);
    b.Field("startDelay", &Mover::startDelay);
    b.Field("IsPushing", &Mover::IsPushing);
    b.Field("currentWaitingTime", &Mover::currentWaitingTime);
    b.Field("targetPos", &Mover::targetPos);
    b.Field("targetPos_2", &Mover::targetPos_2);
  }

  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace game
