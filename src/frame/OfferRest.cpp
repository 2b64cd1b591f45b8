/*
 * Compares the time saved under an offer's key with the clock; a missing or unreadable time counts
 * as rested.
 */
#include "frame/OfferRest.h"

#include "engine/system/LocalClock.h"

namespace game {

bool OfferResting(engine::Engine& engine, std::string_view key, double restSeconds) {
  engine::SaveStore& store = engine.store();
  if (!store.HasKey(key)) return false;
  const auto since = engine::LocalClock::Parse(store.GetString(key, ""));
  if (!since) return false;
  const double seconds = engine::LocalClock::SecondsBetween(*since, engine.clock().Now());
  // With a rest of 300, 299 seconds still rests and 300 does not.
  return seconds >= 0.0 && seconds < restSeconds;
}

void MarkOfferTaken(engine::Engine& engine, std::string_view key) { engine.store().SetString(key, engine.clock().NowText()); }

}  // namespace game
