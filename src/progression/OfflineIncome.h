// What a farm earns while it is not played: its hourly rate over the seconds since its clock
// started, capped (three hours by default), in whole coins. Farm n is the scene with build
// index n; a farm's clock starts when the farm before it is passed (the first farm's at the
// first collect) and restarts at each collect.
#pragma once

namespace game {

inline constexpr int kOfflineCapSeconds = 3 * 3600;

// Whole coins for `seconds` at `ratePerHour`, counting at most `capSeconds`; 0 for no time.
[[nodiscard]] int OfflineEarning(float ratePerHour, int capSeconds, int seconds);

// A farm's row shows for the first farm, the farm being played and any farm whose previous
// farm is passed.
[[nodiscard]] bool OfflineRowShown(int farm, int activeFarm, bool previousPassed);

}  // namespace game
