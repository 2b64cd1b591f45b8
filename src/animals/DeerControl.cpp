#include "animals/DeerControl.h"

#include "animals/AmbientTrip.h"
#include "engine/Engine.h"

namespace game {

namespace {
// Animator triggers of the deer's controller.
constexpr const char* kDeerWalk = "Walk";
constexpr const char* kDeerIdle = "Idle";
// It keeps walking this long (s) after arriving before it shows idle, then rests.
constexpr double kDeerIdleAfter = 1.0;
}  // namespace

void DeerControl::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

engine::Routine DeerControl::UpdateDuck() {
  for (;;) {
    co_await AmbientTrip(*this, agent, searchRadius, [this] { Trigger(kDeerWalk); });
    co_await engine::WaitForSeconds(kDeerIdleAfter);
    Trigger(kDeerIdle);
    co_await engine::WaitForSeconds(engine().random().Range(kAmbientRestMin, kAmbientRestMax));
  }
}

}  // namespace game
