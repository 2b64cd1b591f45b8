// The customisation categories; their member names are also the prefixes of the saved keys
// of bought and selected items ("Hat3", "Clothselected").
#pragma once

#include <span>
#include <string_view>

#include "engine/FieldCodec.h"

namespace game {

enum class CustomizeType : int { Hat = 0, Cloth = 1, Tool = 2 };

}  // namespace game

template <>
struct engine::EnumTraits<game::CustomizeType> {
  static std::span<const engine::EnumEntry> Entries();
};
