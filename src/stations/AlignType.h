// AlignType: how an output stack lays out its products (see StackLayout.h for the slots).
// Content names the layout by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class AlignType : int { Ver = 0, Hori = 1, Bulk = 2, Flat = 3, SmallBulk = 4, Egg = 5, Tower = 6 };

}  // namespace game

template <>
struct engine::EnumTraits<game::AlignType> {
  static std::span<const engine::EnumEntry> Entries();
};
