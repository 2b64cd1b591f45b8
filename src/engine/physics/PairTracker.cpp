/*
 * Compares each step's sorted pair list with the last one to find which pairs began and ended.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

namespace engine {

void PairTracker::Update(std::vector<std::uint64_t>& pairs) {
  // The set differences and the binary search rely on sorted keys.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  // The swaps recycle the buffers; pairs receives the list from two steps ago, hence the clear.
  previous_.swap(current_);
  current_.swap(pairs);
  pairs.clear();

  began_.clear();
  ended_.clear();
  // With previous {1, 2} and current {2, 3}, began is {3} and ended is {1}.
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(began_));
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(ended_));
}

bool PairTracker::Contains(std::uint64_t key) const {
  return std::binary_search(current_.begin(), current_.end(), key);
}

void PairTracker::Forget(std::uint32_t slot, std::vector<std::uint64_t>& removed) {
  auto holds = [slot](std::uint64_t key) { return First(key) == slot || Second(key) == slot; };
  std::copy_if(current_.begin(), current_.end(), std::back_inserter(removed), holds);
  std::erase_if(current_, holds);
}

void PairTracker::Clear() {
  current_.clear();
  previous_.clear();
  began_.clear();
  ended_.clear();
}

}  // namespace engine
