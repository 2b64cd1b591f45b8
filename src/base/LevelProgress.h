// LevelProgress: the level's unlock record as the frame's debug panel reaches it. The level
// manager (progression) provides it for the scene it runs in.
#pragma once

namespace game {

class LevelProgress {
 public:
  virtual ~LevelProgress() = default;
  // Forgets what the current level unlocked, so its next load starts it afresh.
  virtual void ResetLevel() = 0;
};

}  // namespace game
