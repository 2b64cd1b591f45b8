// The balloon drop's countdown text: "mm:ss" under an hour, "hh:mm:ss" from an hour on.
#pragma once

#include <string>

namespace game {

[[nodiscard]] std::string DropCountdownText(double secondsLeft);

}  // namespace game
