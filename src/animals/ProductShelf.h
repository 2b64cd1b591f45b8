// The shelf a pen's new product goes to: the first one, or the second while that one is
// switched on, whichever has room; null when both are full (or missing).
#pragma once

#include "engine/Handle.h"
#include "stations/FinishProduct.h"

namespace game {

[[nodiscard]] FinishProduct* ShelfWithRoom(const engine::Handle<FinishProduct>& first,
                                           const engine::Handle<FinishProduct>& second);

}  // namespace game
