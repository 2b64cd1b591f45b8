/*
 * Spells out the build enums for content: each table pairs names with numbers, and the matching
 * Entries() returns a view of it without copying. The pairs are written by hand, so a change to an
 * enum in the header must be repeated here.
 */
#include "building/BuildEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 3> kHolderStatus{{{"Hide", 0}, {"Available", 1}, {"Completed", 2}}};
constexpr std::array<engine::EnumEntry, 5> kPushDirection{
    {{"Left", 0}, {"Right", 1}, {"Forward", 2}, {"Backward", 3}, {"Rotated", 4}}};
constexpr std::array<engine::EnumEntry, 3> kItemAlign{{{"Static_4x4", 0}, {"LittleRandom", 1}, {"BigRandom", 2}}};
constexpr std::array<engine::EnumEntry, 6> kTruckAlign{
    {{"none", 0}, {"base_6", 1}, {"base_4", 2}, {"base_9", 3}, {"staticSmallObj", 4}, {"deep_4", 5}}};
// The same word has another number in the push table: Left is 2 here but 0 there, so never cast
// between them.
constexpr std::array<engine::EnumEntry, 4> kTruckLook{{{"Forward", 0}, {"Backward", 1}, {"Left", 2}, {"Right", 3}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::HolderStatus>::Entries() { return kHolderStatus; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::PushDirection>::Entries() { return kPushDirection; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::ItemAlignType>::Entries() { return kItemAlign; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::TruckAlign>::Entries() { return kTruckAlign; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::TruckLookDirection>::Entries() { return kTruckLook; }
