// The enumerations of the customers: the working mode of a buyer zone and its points
// (CustomerType, shared with the trucks and workers) and where a customer is in its visit
// (CustomerStatus). Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class CustomerType : int { KFC = 0, EggAndChicken = 1, secondFarm = 2, PigAndMilk = 3 };
enum class CustomerStatus : int { Entering = 0, Ready = 1, Taking = 2, Done = 3, LinningUp = 4 };

// Queue mode serves one customer at a time in a line; table mode serves a seated group.
[[nodiscard]] constexpr bool IsQueueMode(CustomerType type) {
  return type == CustomerType::EggAndChicken || type == CustomerType::PigAndMilk;
}
[[nodiscard]] constexpr bool IsTableMode(CustomerType type) {
  return type == CustomerType::KFC || type == CustomerType::secondFarm;
}

}  // namespace game

template <>
struct engine::EnumTraits<game::CustomerType> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::CustomerStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
