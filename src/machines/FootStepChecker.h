// FootStepChecker: the rocking pedal of the nuggets machine. While the machine works the
// pedal rocks about its forward axis between its two stops; a bump by the player (the
// player's collider entering it, or its body thrown faster than `maxV`) is one kick, reported
// to the machine above it. A kick is counted when the bump starts, not on every frame it
// lasts, and the rocking turns back by itself at `maxAngle` should a stop be missed.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class FootStepChecker : public engine::Component {
  HAYSTACK_COMPONENT(FootStepChecker)

 public:
  float rotateSpeed = 10.0f;
  engine::Handle<engine::GameObject> leftChecker;
  engine::Handle<engine::GameObject> rightChecker;
  bool isLeft = true;
  bool isMoving = false;
  engine::Handle<engine::Rigidbody> rb;
  float maxV = 0.6f;
  // How far the pedal may swing either way from where it rests.
  float maxAngle = 25.0f;
  int kickCount = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("rotateSpeed", &FootStepChecker::rotateSpeed);
    b.Field("leftChecker", &FootStepChecker::leftChecker);
    b.Field("rightChecker", &FootStepChecker::rightChecker);
    b.Field("isLeft", &FootStepChecker::isLeft);
    b.Field("isMoving", &FootStepChecker::isMoving);
    b.Field("rb", &FootStepChecker::rb);
    b.Field("maxV", &FootStepChecker::maxV);
    b.Field("maxAngle", &FootStepChecker::maxAngle);
    b.Field("kickCount", &FootStepChecker::kickCount);
    b.Operation("StartMoving", &FootStepChecker::StartMoving);
    b.Operation("StopMoving", &FootStepChecker::StopMoving);
    b.Operation("Stepped", &FootStepChecker::Stepped);
  }

  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Touched(engine::GameObject& other);
  void Untouched(engine::GameObject& other);
  void StartMoving();
  void StopMoving();
  void Stepped();

  // Degrees the pedal has turned from its rest, sign = direction.
  [[nodiscard]] float Angle() const { return angle_; }

 private:
  void TurnBack();
  float angle_ = 0.0f;
  bool bumped_ = false;
  bool playerOn_ = false;
};

}  // namespace game
