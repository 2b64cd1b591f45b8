// CarriedAway: the animals a field has lost to a carried stack (the player's, a helper's)
// that have not yet gone where their own count is kept (a hatcher's queue, a truck, back
// home). A field adds them to its saved number while they are carried, so quitting with
// animals in hand loses none, and stops as soon as they leave the stack.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class CarriedAway {
 public:
  void Add(engine::GameObject& animal);
  // How many are on a carried stack now; forgets those gone or back in `home`.
  [[nodiscard]] int Count(const std::vector<engine::Handle<engine::GameObject>>& home);
  [[nodiscard]] bool Empty() const { return caught_.empty(); }

 private:
  std::vector<engine::Handle<engine::GameObject>> caught_;
};

}  // namespace game
