/*
 * Keeps the shared list of enabled targets that the player's vision goes through.
 */
#include "animals/VisionTarget.h"

#include <algorithm>

#include "engine/Engine.h"

namespace game {

void VisionTarget::OnEnable() { engine().GetService<VisionTargets>().Add(*this); }
void VisionTarget::OnDisable() { engine().GetService<VisionTargets>().Remove(*this); }

void VisionTargets::Add(VisionTarget& target) {
  // Removing first keeps one entry per target; adding it again moves it to the end.
  Remove(target);
  targets_.emplace_back(&target);
}

void VisionTargets::Remove(VisionTarget& target) {
  std::erase_if(targets_, [&](const engine::Handle<VisionTarget>& h) { return !h || h.Get() == &target; });
}

// Returns the list itself, so enabling or disabling targets changes it during a loop.
const std::vector<engine::Handle<VisionTarget>>& VisionTargets::Live() {
  std::erase_if(targets_, [](const engine::Handle<VisionTarget>& h) { return !h; });
  return targets_;
}

}  // namespace game
