#include "animals/ChickenType.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 3> kChickenTypes{{{"White", 0}, {"Black", 1}, {"Brown", 2}}};

// Saved flock sizes: white hens have their own key, black and brown share one.
constexpr std::string_view kWhiteFlockKey = "chickennum";
constexpr std::string_view kBrownFlockKey = "chickennum_brown";

}  // namespace

namespace game {

std::string_view ChickenCountKey(ChickenType type) {
  return type == ChickenType::White ? kWhiteFlockKey : kBrownFlockKey;
}

}  // namespace game

std::span<const engine::EnumEntry> engine::EnumTraits<game::ChickenType>::Entries() { return kChickenTypes; }
