// BuildEnums: the named values of the sectioned levels: a build spot's state, the way a
// pushable piece travels, how an item pile is laid out, and how a refill truck stacks its
// load and which side it arrives from. Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

// A build spot's state; also its saved value (absent counts as Hide).
enum class HolderStatus : int { Hide = 0, Available = 1, Completed = 2 };
enum class PushDirection : int { Left = 0, Right = 1, Forward = 2, Backward = 3, Rotated = 4 };
enum class ItemAlignType : int { Static_4x4 = 0, LittleRandom = 1, BigRandom = 2 };
enum class TruckAlign : int { none = 0, base_6 = 1, base_4 = 2, base_9 = 3, staticSmallObj = 4, deep_4 = 5 };
enum class TruckLookDirection : int { Forward = 0, Backward = 1, Left = 2, Right = 3 };

}  // namespace game

template <>
struct engine::EnumTraits<game::HolderStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::PushDirection> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::ItemAlignType> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::TruckAlign> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::TruckLookDirection> {
  static std::span<const engine::EnumEntry> Entries();
};
