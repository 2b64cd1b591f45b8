// The upgrade enumerations: which upgrade a level or a purchase is about, and which piece of
// equipment the menu offers next. Content names them by member name.
#pragma once

#include <span>

#include "engine/FieldCodec.h"

namespace game {

// Three levelled upgrades, then the equipment, bought once each in this order.
enum class UpgradeTypeFM : int {
  Speed = 0,
  HeavyCapacity = 1,
  LightCapacity = 2,
  Skateboard = 3,
  Trolley = 4,
  Liftfork = 5,
};

inline constexpr UpgradeTypeFM kUpgradeTypes[] = {UpgradeTypeFM::Speed,      UpgradeTypeFM::HeavyCapacity,
                                               UpgradeTypeFM::LightCapacity, UpgradeTypeFM::Skateboard,
                                               UpgradeTypeFM::Trolley,    UpgradeTypeFM::Liftfork};

enum class Equipment : int { Skateboard = 0, Trolley = 1, Liftfork = 2, Completed = 3 };

}  // namespace game

template <>
struct engine::EnumTraits<game::UpgradeTypeFM> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::Equipment> {
  static std::span<const engine::EnumEntry> Entries();
};
