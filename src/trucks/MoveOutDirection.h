// MoveOutDirection: which way a filled delivery truck drives off. `Forward` follows the
// truck's own right axis (its nose); `Right` and `Left` are the world's +x and -x. Content
// names it by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class MoveOutDirection : int { Forward = 0, Right = 1, Left = 2 };

}  // namespace game

template <>
struct engine::EnumTraits<game::MoveOutDirection> {
  static std::span<const engine::EnumEntry> Entries();
};
