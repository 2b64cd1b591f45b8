// The dancing rooms' price rule. A room pays its style's base price per finished dance and
// half the base more for each upgrade level; an upgrade costs eight times the base for each
// level it reaches. With the base prices 10, 20, 30 and 50 the first room pays 10, 15, 20, 25
// and its upgrades cost 80, 160, 240.
#pragma once

namespace game {

[[nodiscard]] int RoomPriceAt(int basePrice, int level);
[[nodiscard]] int RoomUpgradeCost(int basePrice, int level);

}  // namespace game
