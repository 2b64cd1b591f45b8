#include "frame/Vibration.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

bool Vibration::IsShaking() const {
  return std::any_of(chains_.begin(), chains_.end(), [this](engine::RoutineHandle h) { return IsRunning(h); });
}

void Vibration::Begin() {
  // A chain already running has the object displaced; remembering that spot would make
  // every chain settle off-centre.
  if (!IsShaking()) {
    _startPos = transform().Position();
    chains_.clear();
  }
  chains_.push_back(StartCoroutine(Shake()));
}

void Vibration::StartShake() { Begin(); }

void Vibration::KeepVibrate() {
  isKeepVibrate = true;
  Begin();
}

engine::Routine Vibration::Shake() {
  do {
    _timer = 0.0f;
    while (_timer < _time) {
      _timer += time().deltaTime;
      _randomPos = _startPos + engine().random().InsideUnitSphere() * _distance;
      transform().SetPosition(_randomPos);
      if (_delayBetweenShakes > 0.0f) {
        co_await engine::WaitForSeconds(_delayBetweenShakes);
      } else {
        co_await engine::NextFrame();
      }
    }
    transform().SetPosition(_startPos);
    // A zero-length shake must still yield, or a repeating chain would never let go.
    if (isKeepVibrate && !(_time > 0.0f)) co_await engine::NextFrame();
  } while (isKeepVibrate);
}

}  // namespace game
