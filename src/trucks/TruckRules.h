// TruckRules: the arithmetic of a delivery truck, apart from its component so it can be
// checked case by case: how big an order is, where each loaded item goes on the bed, what an
// item pays, and where the gift crate lands once the truck has gone.
#pragma once

#include <optional>

#include "base/ResourcesType.h"
#include "engine/Math.h"
#include "trucks/MoveOutDirection.h"

namespace game {

class DataManager;

namespace truckrules {

// An order varies by steps of 5 around the content's size: r is drawn from [-3, 3).
inline constexpr int kOrderStep = 5;
inline constexpr int kOrderShiftMin = -3;
inline constexpr int kOrderShiftMaxExclusive = 3;

// base + 5r, but never below one item: an empty order could never be filled and would block
// its loading area for good.
[[nodiscard]] int OrderSize(int base, int shift);

// Where the n-th loaded item (1-based, the new one included) rests on the bed, in the truck's
// local space, from the loading reference point P. Honey goes in rows of 3 and layers of 15,
// milk in rows of 4 and layers of 16, everything else in a 5-wide grid two rows deep and two
// layers high; past the grid (n > 20) items pile on P itself.
[[nodiscard]] engine::Vec3 StackingPlace(ResourcesType kind, int n, engine::Vec3 P);

// The game data's current price of a kind the trucks buy at market price; none for the
// other kinds, which pay the truck's own `price`.
[[nodiscard]] std::optional<int> MarketPrice(ResourcesType kind, const DataManager* data);

// Where the gift crate stands, from the truck's parking spot: behind the spot, on the side
// the truck did not leave by (beside it for a truck that drove straight on).
[[nodiscard]] engine::Vec3 GiftPlace(engine::Vec3 startPos, MoveOutDirection direction);

}  // namespace truckrules
}  // namespace game
