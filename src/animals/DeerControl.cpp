#include "animals/DeerControl.h"

#include "animals/AmbientTrip.h"
#include "engine/Engine.h"

namespace game {

void DeerControl::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

engine::Routine DeerControl::UpdateDuck() {
  for (;;) {
    co_await AmbientTrip(*this, agent, searchRadius, [this] { Trigger("Walk"); });
    co_await engine::WaitForSeconds(1.0);
    Trigger("Idle");
    co_await engine::WaitForSeconds(engine().random().Range(4.0f, 10.0f));
  }
}

}  // namespace game
