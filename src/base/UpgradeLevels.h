// UpgradeLevels: the player's saved upgrade levels as the lower layers see them. The game
// data turns them into speed and capacities and the player picks its look from the
// equipment; the upgrade manager (progression) owns the levels and registers itself as the
// provider when it is created.
#pragma once

#include "base/UpgradeEnums.h"

namespace game {

class UpgradeLevels {
 public:
  virtual ~UpgradeLevels() = default;
  // The saved level of an upgrade, 0 when never bought; reading applies nothing.
  [[nodiscard]] virtual int UpgradeLevel(UpgradeTypeFM type) = 0;
  // Every upgrade back to level 0, saved, nothing applied (the debug panel's reset).
  virtual void ResetUpgradeLevels() = 0;
};

}  // namespace game
