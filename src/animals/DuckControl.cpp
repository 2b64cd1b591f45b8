#include "animals/DuckControl.h"

#include "animals/AmbientTrip.h"
#include "engine/Engine.h"

namespace game {

namespace {
// Rests (s) between trips, drawn anew each time.
constexpr float kRestMin = 4.0f;
constexpr float kRestMax = 10.0f;
}  // namespace

engine::Routine DuckControl::UpdateDuck() {
  for (;;) {
    co_await AmbientTrip(*this, agent, searchRadius, {});
    co_await engine::WaitForSeconds(engine().random().Range(kRestMin, kRestMax));
  }
}

}  // namespace game
