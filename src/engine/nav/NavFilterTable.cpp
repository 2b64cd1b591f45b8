/*
 * Shares slots by counting the users of each mask; a slot whose count drops to zero keeps its old
 * mask but can be claimed anew.
 */
#include "engine/nav/NavFilterTable.h"

namespace engine {

int NavFilterTable::Acquire(int mask) {
  int freeSlot = -1;
  for (int i = 0; i < Capacity; ++i) {
    Slot& slot = slots_[static_cast<unsigned>(i)];
    if (slot.users > 0 && slot.mask == mask) {
      ++slot.users;
      return i;
    }
    // Only remembered for now, since a later slot may already serve this mask.
    if (slot.users == 0 && freeSlot < 0) freeSlot = i;
  }
  if (freeSlot < 0) return -1;
  slots_[static_cast<unsigned>(freeSlot)] = {mask, 1};
  return freeSlot;
}

void NavFilterTable::Release(int slot) {
  if (slot < 0 || slot >= Capacity) return;
  Slot& s = slots_[static_cast<unsigned>(slot)];
  if (s.users > 0) --s.users;
}

int NavFilterTable::SlotsInUse() const {
  int used = 0;
  for (const Slot& slot : slots_) used += slot.users > 0 ? 1 : 0;
  return used;
}

}  // namespace engine
