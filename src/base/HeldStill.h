// HeldStill: a character that a panel or a camera visit can hold in place. The game manager
// holds the player while the customisation panel is open; the player (one layer up)
// implements it, so the frame never reaches into the player's internals.
#pragma once

namespace game {

class HeldStill {
 public:
  virtual ~HeldStill() = default;
  virtual void SetHeldStill(bool held) = 0;
};

}  // namespace game
