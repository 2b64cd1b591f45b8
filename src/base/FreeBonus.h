// FreeBonus: the game's free bonuses (a doubled payout, a bonus item). Pressed, one completes
// at once and is granted once; then it waits five minutes of real time before it can be
// pressed again. The moment of the last grant is saved (the key's name + "freebonus", as the
// local clock's text), so a restart does not reset the wait, and a calendar set back never
// makes it longer than five minutes.
#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace game {

inline constexpr double kFreeBonusCooldown = 300.0;

// The saved key of the bonus named `name` ("phoneorder" -> "phoneorderfreebonus").
[[nodiscard]] std::string FreeBonusKey(std::string_view name);
// Seconds until the bonus can be pressed again; 0 when it can.
[[nodiscard]] double FreeBonusWait(engine::Engine& engine, std::string_view name);
// Grants the bonus when it is ready, starting its wait: true when granted.
bool TakeFreeBonus(engine::Engine& engine, std::string_view name);

}  // namespace game
