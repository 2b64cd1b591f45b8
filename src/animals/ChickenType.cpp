#include "animals/ChickenType.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 3> kChickenTypes{{{"White", 0}, {"Black", 1}, {"Brown", 2}}};

}  // namespace

namespace game {

std::string_view ChickenCountKey(ChickenType type) {
  return type == ChickenType::White ? "chickennum" : "chickennum_brown";
}

}  // namespace game

std::span<const engine::EnumEntry> engine::EnumTraits<game::ChickenType>::Entries() { return kChickenTypes; }
