/*
 * Works out offline earnings in whole coins and row visibility from the arguments alone, with no
 * saved state.
 */
#include "progression/OfflineIncome.h"

#include <algorithm>
#include <cmath>
#include <limits>


namespace game {

int OfflineEarning(float ratePerHour, int capSeconds, int seconds) {
  // The negated comparison also turns away a NaN rate.
  if (seconds <= 0 || capSeconds <= 0 || !(ratePerHour > 0.0f)) return 0;
  const double counted = std::min(capSeconds, seconds);
  // Part coins are dropped: 100 an hour for 5000 s is 138.8, so 138.
  const double coins = std::trunc(static_cast<double>(ratePerHour) * counted / 3600.0);
  return static_cast<int>(std::min(coins, static_cast<double>(std::numeric_limits<int>::max())));
}

bool OfflineRowShown(int farm, int activeFarm, bool previousPassed) {
  return farm == 1 || farm == activeFarm || previousPassed;
}

}  // namespace game
