// OfferRest: the rest of a free bonus offer after it is taken. There is no advertising: an
// offer completes the moment it is taken, and then rests for a while before it can be taken
// again. When it was taken is saved (the local clock's text form under the offer's key), so
// leaving the farm or restarting does not shorten the rest; a clock set back counts as
// rested.
//
//   if (OfferResting(engine(), key, 300.0)) return;
//   MarkOfferTaken(engine(), key);
#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace game {

[[nodiscard]] bool OfferResting(engine::Engine& engine, std::string_view key, double restSeconds);
void MarkOfferTaken(engine::Engine& engine, std::string_view key);

}  // namespace game
