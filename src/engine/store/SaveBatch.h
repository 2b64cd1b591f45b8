#pragma once
// SaveBatch: the changes of one SaveStore flush, handed from the frame thread to the writer
// thread as a snapshot. A change maps a key to its new value, or to nothing when the key was
// deleted; deleteAll means the stored table is emptied before the changes are applied.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The three kinds of saved value; the variant index is the type written next to the value.
using SaveValue = std::variant<int, float, std::string>;

struct SaveBatch {
  bool deleteAll = false;
  std::map<std::string, std::optional<SaveValue>, std::less<>> changes;

  [[nodiscard]] bool Empty() const { return !deleteAll && changes.empty(); }

  // Folds a later batch into this one, so both land in a single transaction with the same
  // end result as committing them one after the other.
  void Absorb(SaveBatch&& later) {
    if (later.deleteAll) {
      *this = std::move(later);
      return;
    }
    for (auto& [key, change] : later.changes) {
      changes.insert_or_assign(key, std::move(change));
    }
  }
};

}  // namespace engine
