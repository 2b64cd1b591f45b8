// The values a number field may take from content, declared beside the field in a
// component's Reflect: `b.Field("StartupChicken", &Pen::StartupChicken, engine::Count(1000))`.
// Content outside the range is an error naming the field's path and the range (at load and
// in `haystack validate`), and the field keeps its default.
#pragma once

#include <limits>

namespace engine {

struct FieldRange {
  double low;
  double high;
};

// A count of things the game makes or walks through one by one: 0 up to `most`.
constexpr FieldRange Count(int most) { return {0.0, static_cast<double>(most)}; }
// An amount that may not go below zero (money, a price).
constexpr FieldRange NotNegative() { return {0.0, std::numeric_limits<double>::max()}; }

}  // namespace engine
