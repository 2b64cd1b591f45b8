/*
 * Supplies the table that pairs each drive-off direction's name with its enum number.
 */
#include "trucks/MoveOutDirection.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 3> kMoveOut{{{"Forward", 0}, {"Right", 1}, {"Left", 2}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::MoveOutDirection>::Entries() { return kMoveOut; }
