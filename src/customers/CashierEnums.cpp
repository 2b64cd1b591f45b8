/*
 * Supplies the name and number pairs of three enumerations to engine::EnumTraits, each Entries()
 * returning a view of one constant table.
 */
#include "customers/CashierEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 4> kQueueDirections{{{"Left", 0}, {"Right", 1}, {"Forward", 2}, {"Backward", 3}}};
// The numbers are typed by hand and must match the enum class in CashierEnums.h. The two status
// tables differ: GoPay is 3 here but 2 for a shopper.
constexpr std::array<engine::EnumEntry, 7> kVisitorStatuses{{{"Entering", 0},
                                                              {"Going", 1},
                                                              {"Waiting", 2},
                                                              {"GoPay", 3},
                                                              {"Queuing", 4},
                                                              {"Paying", 5},
                                                              {"Leaving", 6}}};
constexpr std::array<engine::EnumEntry, 6> kShopperStatuses{
    {{"Getting", 0}, {"NoStock", 1}, {"GoPay", 2}, {"Queuing", 3}, {"Paying", 4}, {"Leaving", 5}}};

}  // namespace

// The span owns nothing; it stays valid because the table lives as long as the program.
std::span<const engine::EnumEntry> engine::EnumTraits<game::QueueDirection>::Entries() { return kQueueDirections; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::CustomerFUStatus>::Entries() { return kVisitorStatuses; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::CustomerMartStatus>::Entries() { return kShopperStatuses; }
