/*
 * Pairs the member names of the studio enums with their numbers and hands each table out through
 * EnumTraits, so that content can name a value in text. The tables are constant arrays that live
 * for the whole run, so the spans returned at the end never dangle. They repeat by hand what the
 * enums declare: a member added or renumbered there must be changed here too, along with the
 * array's length. DanceNameFor stands apart and maps a style to its base dance name.
 */
#include "studio/StudioEnums.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 4> kDanceTypes{{{"Blue", 0}, {"Green", 1}, {"Red", 2}, {"Purple", 3}}};
constexpr std::array<engine::EnumEntry, 8> kStudentStatuses{{{"Entering", 0},
                                                             {"LinningUp", 1},
                                                             {"Following", 2},
                                                             {"Assigned", 3},
                                                             {"Dancing", 4},
                                                             {"Leaving", 5},
                                                             {"EatEgg", 6},
                                                             {"DrinkCoke", 7}}};
constexpr std::array<engine::EnumEntry, 6> kEatEggStatuses{
    {{"Going", 0}, {"WaitingTable", 1}, {"GoingTable", 2}, {"WaitingEat", 3}, {"Eating", 4}, {"Finish", 5}}};
constexpr std::array<engine::EnumEntry, 4> kDrinkCokeStatuses{{{"Going", 0}, {"Waiting", 1}, {"Drinking", 2}, {"Finish", 3}}};
constexpr std::array<engine::EnumEntry, 4> kLookDirections{{{"Forward", 0}, {"Backward", 1}, {"Left", 2}, {"Right", 3}}};
constexpr std::array<engine::EnumEntry, 2> kZoneStatuses{{{"Empty", 0}, {"Occupied", 1}}};
constexpr std::array<engine::EnumEntry, 3> kSecretaryMovements{{{"Calling", 0}, {"Idle", 1}, {"Typing", 2}}};

}  // namespace

namespace game {

// The dance numbers do not follow the enum's values: Red is 2 but dances Dance_4, and Purple is 3
// but dances Dance_3. The name therefore cannot be computed from the value.
std::string_view DanceNameFor(DanceType type) {
  switch (type) {
    case DanceType::Blue: return "Dance_1";
    case DanceType::Green: return "Dance_2";
    case DanceType::Purple: return "Dance_3";
    case DanceType::Red: return "Dance_4";
  }
  // Reached only by a value outside the four members, such as one cast from a stray int; it dances
  // as Blue.
  return "Dance_1";
}

}  // namespace game

std::span<const engine::EnumEntry> engine::EnumTraits<game::DanceType>::Entries() { return kDanceTypes; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::StudentStatus>::Entries() { return kStudentStatuses; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::EatEggStatus>::Entries() { return kEatEggStatuses; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::DrinkCokeStatus>::Entries() { return kDrinkCokeStatuses; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::StudentLookDirection>::Entries() { return kLookDirections; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::DanceZoneStatus>::Entries() { return kZoneStatuses; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::SecretaryMovement>::Entries() { return kSecretaryMovements; }
