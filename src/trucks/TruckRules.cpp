#include "trucks/TruckRules.h"

#include <algorithm>

#include "frame/DataManager.h"

namespace game::truckrules {

using engine::Vec3;

namespace {

constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// Honey jars: rows of 3 along -forward, 5 rows along -right, then a new layer.
constexpr float kHoneySpacing = 0.55f;
constexpr int kHoneyRow = 3;
constexpr int kHoneyLayer = 15;
// Milk cans: rows of 4 along forward, 4 rows along -right, then a new layer.
constexpr float kMilkSpacing = 0.35f;
constexpr float kMilkLayerHeight = 0.55f;
constexpr int kMilkRow = 4;
constexpr int kMilkLayer = 16;
// Everything else: a 5-wide grid, two rows deep and two layers high.
constexpr float kGridSpacing = 0.6f;
constexpr int kGridRow = 5;
constexpr int kGridFull = 20;

// The gift crate's offset from the parking spot.
constexpr Vec3 kGiftBehindRight{-4.0f, 0.0f, 0.0f};
constexpr Vec3 kGiftBehindLeft{4.0f, 0.0f, 0.0f};
constexpr Vec3 kGiftBesideForward{0.0f, 0.0f, -3.0f};

}  // namespace

int OrderSize(int base, int shift) { return std::max(1, base + kOrderStep * shift); }

Vec3 StackingPlace(ResourcesType kind, int n, Vec3 P) {
  const int i = std::max(n, 1) - 1;
  if (kind == ResourcesType::Honey) {
    return P + kForward * (-kHoneySpacing * static_cast<float>(i % kHoneyRow)) +
           kRight * (-kHoneySpacing * static_cast<float>((i % kHoneyLayer) / kHoneyRow)) +
           kUp * (kHoneySpacing * static_cast<float>(i / kHoneyLayer));
  }
  if (kind == ResourcesType::Milk) {
    return P + kForward * (kMilkSpacing * static_cast<float>(i % kMilkRow)) +
           kRight * (-kMilkSpacing * static_cast<float>((i % kMilkLayer) / kMilkRow)) +
           kUp * (kMilkLayerHeight * static_cast<float>(i / kMilkLayer));
  }
  if (n > kGridFull) return P;
  // Slots 0-4 front row, 5-9 back row, then the same two rows one layer up.
  const int column = i % kGridRow;
  const bool backRow = (i / kGridRow) % 2 == 1;
  const bool upper = i >= 2 * kGridRow;
  return {P.x + kGridSpacing * static_cast<float>(column), P.y + (upper ? kGridSpacing : 0.0f),
          P.z - (backRow ? kGridSpacing : 0.0f)};
}

std::optional<int> MarketPrice(ResourcesType kind, const DataManager* data) {
  if (data == nullptr) return std::nullopt;
  switch (kind) {
    case ResourcesType::Egg: return data->EggPrice;
    case ResourcesType::Chicken: return data->ChickenPrice;
    case ResourcesType::Milk: return data->MilkPrice;
    case ResourcesType::Pig: return data->PigPrice;
    case ResourcesType::Bee: return data->BeePrice;
    case ResourcesType::Honey: return data->HoneyPrice;
    default: return std::nullopt;
  }
}

Vec3 GiftPlace(Vec3 startPos, MoveOutDirection direction) {
  switch (direction) {
    case MoveOutDirection::Right: return startPos + kGiftBehindRight;
    case MoveOutDirection::Left: return startPos + kGiftBehindLeft;
    case MoveOutDirection::Forward: break;
  }
  return startPos + kGiftBesideForward;
}

}  // namespace game::truckrules
