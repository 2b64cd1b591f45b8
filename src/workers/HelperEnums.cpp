/*
 * Tables pairing each helper enumerator's name with its number, which the EnumTraits
 * specialisations hand out as read-only spans.
 */
#include "workers/HelperEnums.h"

#include <array>

namespace {

// The numbers repeat those in HelperEnums.h; change both together, since the compiler does not
// compare them.
constexpr std::array<engine::EnumEntry, 4> kHelperType{
    {{"Chicken", 0}, {"ChickenBrown", 1}, {"Restaurant", 2}, {"Mart", 3}}};
constexpr std::array<engine::EnumEntry, 8> kFarmAction{{{"GetCorn", 0},
                                                         {"DropCorn", 1},
                                                         {"GetEgg", 2},
                                                         {"DropEgg", 3},
                                                         {"Trashing", 4},
                                                         {"Idle", 5},
                                                         {"GetRice", 6},
                                                         {"DropRice", 7}}};
// Idle is 0 here but 5 in the farm table, and Trashing 3 against 4, so rows cannot be shared.
constexpr std::array<engine::EnumEntry, 4> kWaiterAction{
    {{"Idle", 0}, {"GetFood", 1}, {"DropFood", 2}, {"Trashing", 3}}};

constexpr std::array<engine::EnumEntry, 3> kProductType{{{"Honey", 0}, {"Candle", 1}, {"Cake", 2}}};

}  // namespace

// The span views an array with static storage, so it stays valid after the return.
std::span<const engine::EnumEntry> engine::EnumTraits<game::HelperType>::Entries() { return kHelperType; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::ChickenHelperAction>::Entries() { return kFarmAction; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::RestaurantHelperAction>::Entries() {
  return kWaiterAction;
}
std::span<const engine::EnumEntry> engine::EnumTraits<game::ProductType>::Entries() { return kProductType; }
