// WantedFood: what a table's open order still lacks, kind by kind, the first kind first. A
// kind counts only while fewer than its ordered count have been handed over and `canMake`
// says the kitchen makes it; the missing count is then always at least 1.
//
//   auto wanted = WantedFood(table, [&](ResourcesType k) { return CookerFor(k) != nullptr; });
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "customers/CustomerPoint.h"

namespace game {

struct FoodWanted {
  ResourcesType kind = ResourcesType::None;
  int missing = 0;
};

template <class CanMake>
[[nodiscard]] std::vector<FoodWanted> WantedFood(const CustomerPoint& point, CanMake&& canMake) {
  std::vector<FoodWanted> wanted;
  auto consider = [&](ResourcesType kind, int ordered, const std::vector<engine::Handle<engine::GameObject>>& given) {
    // Counted as the point counts them, so the missing count is what it still accepts.
    const int missing = ordered - static_cast<int>(given.size());
    if (kind != ResourcesType::None && missing > 0 && canMake(kind)) wanted.push_back({kind, missing});
  };
  consider(point.firstType, point.firstInputCap, point.firstMats);
  if (!point.isOnly1Product) consider(point.secondType, point.secondInputCap, point.seconMats);
  return wanted;
}

}  // namespace game
