/*
 * Gives the engine's field codec the text names of the stack layouts, so content can refer to them
 * by name.
 */
#include "stations/AlignType.h"

#include <array>

namespace {

// Names and numbers mirror the enumerators; a new one needs its own entry and a larger array size.
constexpr std::array<engine::EnumEntry, 7> kAlign{{{"Ver", 0},
                                                   {"Hori", 1},
                                                   {"Bulk", 2},
                                                   {"Flat", 3},
                                                   {"SmallBulk", 4},
                                                   {"Egg", 5},
                                                   {"Tower", 6}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::AlignType>::Entries() { return kAlign; }
