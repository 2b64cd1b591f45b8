/*
 * Sends a duck on one trip after another for as long as its sequence runs, with a freshly drawn
 * rest after each trip.
 */
#include "animals/DuckControl.h"

#include "animals/AmbientTrip.h"
#include "engine/Engine.h"

namespace game {

engine::Routine DuckControl::UpdateDuck() {
  for (;;) {
    co_await AmbientTrip(*this, agent, searchRadius, {});
    co_await engine::WaitForSeconds(engine().random().Range(kAmbientRestMin, kAmbientRestMax));
  }
}

}  // namespace game
