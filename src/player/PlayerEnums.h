// The small enumerations of the player character: its movement status, the speed grades,
// the equipment it uses and the character model. Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class PlayerStatus : int { Idle = 0, Moving = 1, Holding_Idle = 2, Holding_Moving = 3, Win = 4 };
enum class PlayerSpeed : int { normal = 0, speededUp = 1, creative = 2 };
enum class PlayerOutlook : int { Normal = 0, Skateboard = 1, Cart = 2, Car = 3 };
enum class CharacterType : int { Farmer = 0, QQ = 1 };

}  // namespace game

template <>
struct engine::EnumTraits<game::PlayerStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::PlayerSpeed> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::PlayerOutlook> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::CharacterType> {
  static std::span<const engine::EnumEntry> Entries();
};
