// The dance studio's shared vocabulary: the four dance styles and the states of students,
// spots and the receptionist. Content names them by member name.
#pragma once

#include <span>
#include <string_view>

#include "engine/FieldCodec.h"

namespace game {

enum class DanceType : int { Blue = 0, Green = 1, Red = 2, Purple = 3 };

// Entering: walking to its queue place; LinningUp: waiting there; Following: in the player's
// line; Assigned: walking to a spot; Dancing; Leaving: off to the exit, then gone;
// EatEgg / DrinkCoke: an errand after the lesson (their own sub-states below).
enum class StudentStatus : int {
  Entering = 0,
  LinningUp = 1,
  Following = 2,
  Assigned = 3,
  Dancing = 4,
  Leaving = 5,
  EatEgg = 6,
  DrinkCoke = 7,
};

enum class EatEggStatus : int { Going = 0, WaitingTable = 1, GoingTable = 2, WaitingEat = 3, Eating = 4, Finish = 5 };
enum class DrinkCokeStatus : int { Going = 0, Waiting = 1, Drinking = 2, Finish = 3 };
enum class StudentLookDirection : int { Forward = 0, Backward = 1, Left = 2, Right = 3 };
enum class DanceZoneStatus : int { Empty = 0, Occupied = 1 };
enum class SecretaryMovement : int { Calling = 0, Idle = 1, Typing = 2 };

// The base name of a style's dance states ("Dance_1" ... "Dance_4"; its routines add "_1" to "_3").
[[nodiscard]] std::string_view DanceNameFor(DanceType type);

}  // namespace game

template <>
struct engine::EnumTraits<game::DanceType> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::StudentStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::EatEggStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::DrinkCokeStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::StudentLookDirection> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::DanceZoneStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::SecretaryMovement> {
  static std::span<const engine::EnumEntry> Entries();
};
