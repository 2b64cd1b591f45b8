// The herds a field can hold: pigs (whose product is piglets) and cows (milk). The kind
// names the herd's saved counts and its start-up size; content names it by member name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/FieldCodec.h"

namespace game {

enum class HerdKind : int { Pig = 0, Cow = 1 };

// The suffix of the saved herd size and of the saved young count (see saved::FieldKey).
[[nodiscard]] std::string_view HerdCountSuffix(HerdKind kind);
[[nodiscard]] std::string_view YoungCountSuffix(HerdKind kind);
// Animals a field of this kind starts with when nothing is saved.
[[nodiscard]] int DefaultStartupHerd(HerdKind kind);
// The kind's name for the avoidance-priority counters.
[[nodiscard]] std::string_view HerdName(HerdKind kind);

}  // namespace game

template <>
struct engine::EnumTraits<game::HerdKind> {
  static std::span<const engine::EnumEntry> Entries();
};
