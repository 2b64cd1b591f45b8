#include "studio/RoomPrice.h"

#include <algorithm>

#include "engine/Saturating.h"

namespace game {

namespace {
constexpr int kUpgradeFactor = 8;
}  // namespace

int RoomPriceAt(int basePrice, int level) {
  const int base = std::max(basePrice, 0);
  // A hand-edited save may hold any level: the price stops at the int limit.
  return engine::AddSaturated(base, engine::MultiplySaturated(base, std::max(level, 0)) / 2);
}

int RoomUpgradeCost(int basePrice, int level) {
  const int base = std::max(basePrice, 0);
  return engine::MultiplySaturated(engine::MultiplySaturated(base, kUpgradeFactor), std::max(level, 0) + 1);
}

}  // namespace game
