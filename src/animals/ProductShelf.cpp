/*
 * Tries the first shelf before the second; only the second is also checked for being active and
 * enabled.
 */
#include "animals/ProductShelf.h"

namespace game {

FinishProduct* ShelfWithRoom(const engine::Handle<FinishProduct>& first, const engine::Handle<FinishProduct>& second) {
  if (first && !first->IsFull()) return first.Get();
  if (second && second->IsActiveAndEnabled() && !second->IsFull()) return second.Get();
  return nullptr;
}

}  // namespace game
