// The enumerations of the hired helpers: the job family (HelperType), the steps of a farm
// hand's loop (ChickenHelperAction, also used by the brown-chicken and shop helpers), the
// steps of a waiter's loop (RestaurantHelperAction). Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

enum class HelperType : int { Chicken = 0, ChickenBrown = 1, Restaurant = 2, Mart = 3 };
enum class ChickenHelperAction : int {
  GetCorn = 0,
  DropCorn = 1,
  GetEgg = 2,
  DropEgg = 3,
  Trashing = 4,
  Idle = 5,
  GetRice = 6,
  DropRice = 7,
};
enum class RestaurantHelperAction : int { Idle = 0, GetFood = 1, DropFood = 2, Trashing = 3 };
// What a mart helper is stocking its shelf with.
enum class ProductType : int { Honey = 0, Candle = 1, Cake = 2 };

}  // namespace game

template <>
struct engine::EnumTraits<game::HelperType> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::ChickenHelperAction> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::RestaurantHelperAction> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::ProductType> {
  static std::span<const engine::EnumEntry> Entries();
};
