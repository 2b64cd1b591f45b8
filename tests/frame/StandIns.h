// Stand-ins for what the layers above the frame provide, so the frame's tests link only the
// frame: upgrade levels set by hand, and a character that records being held still.
#pragma once

#include <map>

#include "base/HeldStill.h"
#include "base/UpgradeLevels.h"
#include "engine/Component.h"
#include "engine/Engine.h"

namespace frametest {

class FixedUpgradeLevels : public engine::Component, public game::UpgradeLevels {
  HAYSTACK_COMPONENT(FixedUpgradeLevels)

 public:
  std::map<game::UpgradeTypeFM, int> levels;

  void OnCreate() override { engine().registry().Register<game::UpgradeLevels>(*this); }
  [[nodiscard]] int UpgradeLevel(game::UpgradeTypeFM type) override { return levels[type]; }
  void ResetUpgradeLevels() override { levels.clear(); }
};

class HeldCharacter : public engine::Component, public game::HeldStill {
  HAYSTACK_COMPONENT(HeldCharacter)

 public:
  bool held = false;
  void SetHeldStill(bool isHeld) override { held = isHeld; }
};

}  // namespace frametest
