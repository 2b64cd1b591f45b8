/*
 * Supplies the names and values by which content text is turned into an UpgradeType.
 */
#include "progression/LevelUpgradeType.h"

#include <array>

namespace {

// Each number must equal the enumerator's value in the header, because a found entry's value is
// cast straight to UpgradeType. A new kind needs an entry here and a larger array size.
constexpr std::array<engine::EnumEntry, 9> kLevelUpgradeTypes{{{"Unlock_SkateBoard", 0},
                                                               {"Player_Speed", 1},
                                                               {"Player_Capacity", 2},
                                                               {"Coke_Price", 3},
                                                               {"FriedEgg_Price", 4},
                                                               {"Room_1_Price", 5},
                                                               {"Room_2_Price", 6},
                                                               {"Room_3_Price", 7},
                                                               {"Room_4_Price", 8}}};

}  // namespace

// The span views a static array, so callers may keep it.
std::span<const engine::EnumEntry> engine::EnumTraits<game::UpgradeType>::Entries() { return kLevelUpgradeTypes; }
