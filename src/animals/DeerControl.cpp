#include "animals/DeerControl.h"

#include "animals/AmbientTrip.h"
#include "engine/Engine.h"

namespace game {

namespace {
// Animator triggers of the deer's controller.
constexpr const char* kWalkTrigger = "Walk";
constexpr const char* kIdleTrigger = "Idle";
// It keeps walking this long (s) after arriving before it shows idle, then rests.
constexpr double kIdleAfter = 1.0;
constexpr float kRestMin = 4.0f;
constexpr float kRestMax = 10.0f;
}  // namespace

void DeerControl::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

engine::Routine DeerControl::UpdateDuck() {
  for (;;) {
    co_await AmbientTrip(*this, agent, searchRadius, [this] { Trigger(kWalkTrigger); });
    co_await engine::WaitForSeconds(kIdleAfter);
    Trigger(kIdleTrigger);
    co_await engine::WaitForSeconds(engine().random().Range(kRestMin, kRestMax));
  }
}

}  // namespace game
