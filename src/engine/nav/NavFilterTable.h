#pragma once
// Internal to NavCrowd: Detour's crowd has a fixed number of query filters and each agent
// names one by index. This table hands out one filter per distinct area mask in use and
// takes it back when the last agent with that mask lets go, so at most Capacity distinct
// masks can be in use at once.

#include <array>

namespace engine {

class NavFilterTable {
public:
  static constexpr int Capacity = 16;

  // The filter for `mask`, shared with other users of the same mask; -1 when all filters
  // are taken by other masks.
  [[nodiscard]] int Acquire(int mask);
  void Release(int slot);

  [[nodiscard]] int MaskOf(int slot) const { return slots_[static_cast<unsigned>(slot)].mask; }
  [[nodiscard]] int Users(int slot) const { return slots_[static_cast<unsigned>(slot)].users; }
  [[nodiscard]] int SlotsInUse() const;

private:
  struct Slot {
    int mask = 0;
    int users = 0;
  };
  std::array<Slot, Capacity> slots_{};
};

}  // namespace engine
