#include "base/FreeBonus.h"

#include <algorithm>

#include "base/SavedKeys.h"
#include "engine/system/LocalClock.h"

namespace game {

std::string FreeBonusKey(std::string_view name) { return saved::Named(name, saved::kFreeBonusSuffix); }

double FreeBonusWait(engine::Engine& engine, std::string_view name) {
  const auto granted = engine::LocalClock::Parse(engine.store().GetString(FreeBonusKey(name), ""));
  // Never granted, or a damaged moment: ready.
  if (!granted) return 0.0;
  const double since = engine::LocalClock::SecondsBetween(*granted, engine.clock().Now());
  if (since < 0.0) {
    // The calendar was set back: the wait starts over from now, never longer.
    engine.store().SetString(FreeBonusKey(name), engine.clock().NowText());
    return kFreeBonusCooldown;
  }
  return std::clamp(kFreeBonusCooldown - since, 0.0, kFreeBonusCooldown);
}

bool TakeFreeBonus(engine::Engine& engine, std::string_view name) {
  if (FreeBonusWait(engine, name) > 0.0) return false;
  engine.store().SetString(FreeBonusKey(name), engine.clock().NowText());
  return true;
}

}  // namespace game
