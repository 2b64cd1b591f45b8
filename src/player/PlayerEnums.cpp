/*
 * Supplies the name and number tables behind the four player enumerations. The returned spans
 * point into constant arrays with static storage, so they stay valid for the whole run. The
 * numbers are repeated by hand from the header, so a changed enumerator must be changed here too.
 */
#include "player/PlayerEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 5> kStatus{{
    {"Idle", 0}, {"Moving", 1}, {"Holding_Idle", 2}, {"Holding_Moving", 3}, {"Win", 4}}};
constexpr std::array<engine::EnumEntry, 3> kSpeed{{{"normal", 0}, {"speededUp", 1}, {"creative", 2}}};
constexpr std::array<engine::EnumEntry, 4> kOutlook{{{"Normal", 0}, {"Skateboard", 1}, {"Cart", 2}, {"Car", 3}}};
constexpr std::array<engine::EnumEntry, 2> kCharacter{{{"Farmer", 0}, {"QQ", 1}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::PlayerStatus>::Entries() { return kStatus; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::PlayerSpeed>::Entries() { return kSpeed; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::PlayerOutlook>::Entries() { return kOutlook; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::CharacterType>::Entries() { return kCharacter; }
