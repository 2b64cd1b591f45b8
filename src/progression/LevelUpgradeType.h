// The level manager's own store of older upgrade kinds: the player's skateboard, speed and
// capacity (shared by every level) and a level's own prices (the coke, the fried eggs, the
// dance rooms). Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class UpgradeType : int {
  Unlock_SkateBoard = 0,
  Player_Speed = 1,
  Player_Capacity = 2,
  Coke_Price = 3,
  FriedEgg_Price = 4,
  Room_1_Price = 5,
  Room_2_Price = 6,
  Room_3_Price = 7,
  Room_4_Price = 8,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::UpgradeType> {
  static std::span<const engine::EnumEntry> Entries();
};
