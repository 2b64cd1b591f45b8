// Integer sums and products that stop at the int limits instead of wrapping. Money and
// counts are ints in content and saves; a sum past the limit (a counter near two billion, a
// hand-edited save) holds at the limit rather than turning into a large negative number.
#pragma once

#include <algorithm>
#include <climits>

namespace engine {

[[nodiscard]] constexpr int Saturate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
[[nodiscard]] constexpr int AddSaturated(int a, int b) { return Saturate(static_cast<long long>(a) + b); }
[[nodiscard]] constexpr int SubtractSaturated(int a, int b) { return Saturate(static_cast<long long>(a) - b); }
[[nodiscard]] constexpr int MultiplySaturated(int a, int b) { return Saturate(static_cast<long long>(a) * b); }

}  // namespace engine
