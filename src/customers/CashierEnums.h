// The enumerations of the cashier desk and the figures it serves: where the desk's queue
// runs, and the walking visitors' and mart shoppers' statuses (the state diagrams are in
// CustomerFU.h and stations/CustomerMart.h).
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class QueueDirection : int { Left = 0, Right = 1, Forward = 2, Backward = 3 };
enum class CustomerFUStatus : int { Entering = 0, Going = 1, Waiting = 2, GoPay = 3, Queuing = 4, Paying = 5, Leaving = 6 };
enum class CustomerMartStatus : int { Getting = 0, NoStock = 1, GoPay = 2, Queuing = 3, Paying = 4, Leaving = 5 };

}  // namespace game

template <>
struct engine::EnumTraits<game::QueueDirection> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::CustomerFUStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::CustomerMartStatus> {
  static std::span<const engine::EnumEntry> Entries();
};
