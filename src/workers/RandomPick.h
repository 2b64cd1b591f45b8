// PickRandom: one entry drawn at random among those of a list that are alive and pass a test;
// null when none does, so an empty or all-destroyed list never reaches the generator.
//
//   Trash* can = PickRandom(engine().random(), trashes, [](const Trash& t) { return t.isOpen; });
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/system/Random.h"

namespace game {

template <class T, class Test>
T* PickRandom(engine::Random& random, const std::vector<engine::Handle<T>>& list, Test&& test) {
  std::vector<T*> candidates;
  for (const auto& handle : list) {
    T* entry = handle.Get();
    if (entry != nullptr && test(*entry)) candidates.push_back(entry);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace game
