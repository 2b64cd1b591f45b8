/*
 * Lists the name and number of each customer type and status for the engine's enum traits.
 */
#include "customers/CustomerEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 4> kType{
    {{"KFC", 0}, {"EggAndChicken", 1}, {"secondFarm", 2}, {"PigAndMilk", 3}}};
// Spelling must match the enum member, as in LinningUp, because content names statuses that way.
constexpr std::array<engine::EnumEntry, 5> kStatus{
    {{"Entering", 0}, {"Ready", 1}, {"Taking", 2}, {"Done", 3}, {"LinningUp", 4}}};

}  // namespace

// The span stays valid because the table has static storage.
std::span<const engine::EnumEntry> engine::EnumTraits<game::CustomerType>::Entries() { return kType; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::CustomerStatus>::Entries() { return kStatus; }
