// The chicken breeds a pen can hold. The breed picks the pen's saved flock key: white hens
// have their own, black and brown share one. Content names the breed by member name.
#pragma once

#include <span>
#include <string_view>

#include "engine/FieldCodec.h"

namespace game {

enum class ChickenType : int { White = 0, Black = 1, Brown = 2 };

// The saved-state key holding a pen's flock size for this breed.
[[nodiscard]] std::string_view ChickenCountKey(ChickenType type);

}  // namespace game

template <>
struct engine::EnumTraits<game::ChickenType> {
  static std::span<const engine::EnumEntry> Entries();
};
