/*
 * Turns seconds into clock text, rounding down to whole seconds.
 */
#include "progression/DropCountdown.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string DropCountdownText(double secondsLeft) {
  // Zero, negative and NaN inputs give 0; 3725.8 becomes 3725 and is shown as 01:02:05.
  const long long total = secondsLeft > 0.0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  char text[32];
  if (hours == 0) {
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  }
  return text;
}

}  // namespace game
