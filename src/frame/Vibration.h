// Vibration: shakes its object in place (a truck waiting with its engine running). One shake
// jitters the object around the remembered position for `_time` seconds and puts it back;
// KeepVibrate repeats shakes for as long as the object exists. Not the phone's haptics.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class Vibration : public engine::Component {
  HAYSTACK_COMPONENT(Vibration)

 public:
  engine::Vec3 _startPos{0.0f};
  float _timer = 0.0f;
  engine::Vec3 _randomPos{0.0f};
  float _time = 0.2f;
  float _distance = 0.1f;
  // 0 shakes once per frame.
  float _delayBetweenShakes = 0.0f;
  bool isKeepVibrate = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("_startPos", &Vibration::_startPos);
    b.Field("_timer", &Vibration::_timer);
    b.Field("_randomPos", &Vibration::_randomPos);
    b.Field("_time", &Vibration::_time);
    b.Field("_distance", &Vibration::_distance);
    b.Field("_delayBetweenShakes", &Vibration::_delayBetweenShakes);
    b.Field("isKeepVibrate", &Vibration::isKeepVibrate);
    b.Operation("StartShake", &Vibration::StartShake);
    b.Operation("KeepVibrate", &Vibration::KeepVibrate);
  }

  void StartShake();
  void KeepVibrate();
  [[nodiscard]] bool IsShaking() const;

 private:
  void Begin();
  engine::Routine Shake();

  std::vector<engine::RoutineHandle> chains_;
};

}  // namespace game
