/*
 * Gives each upgrade and equipment value its content spelling through static tables, which outlive
 * the spans Entries() returns over them.
 */
#include "base/UpgradeEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 6> kUpgradeTypes{{{"Speed", 0},
                                                          {"HeavyCapacity", 1},
                                                          {"LightCapacity", 2},
                                                          {"Skateboard", 3},
                                                          {"Trolley", 4},
                                                          {"Liftfork", 5}}};
// Numbers are not interchangeable with the table above: Trolley is 1 here but 4 there, and
// Completed has no upgrade type.
constexpr std::array<engine::EnumEntry, 4> kEquipment{
    {{"Skateboard", 0}, {"Trolley", 1}, {"Liftfork", 2}, {"Completed", 3}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::UpgradeTypeFM>::Entries() {
  return kUpgradeTypes;
}
std::span<const engine::EnumEntry> engine::EnumTraits<game::Equipment>::Entries() { return kEquipment; }
