#pragma once
// Dense storage addressed by index + generation ids (PhysicsId). Erasing bumps the slot's
// generation, so a kept id of an erased record finds nothing instead of a newcomer. The
// physics backend keeps its bodies and volumes here and stores the bare slot index inside
// library objects, where a lookup must be a plain array access.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Id>
class SlotTable {
 public:
  Id Insert(T value) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    ++count_;
    return Id{index, slot.generation};
  }

  bool Erase(Id id) {
    if (Find(id) == nullptr) {
      return false;
    }
    Slot& slot = slots_[id.index];
    slot.value.reset();
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    free_.push_back(id.index);
    --count_;
    return true;
  }

  [[nodiscard]] T* Find(Id id) {
    if (id.index >= slots_.size()) {
      return nullptr;
    }
    Slot& slot = slots_[id.index];
    return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
  }
  [[nodiscard]] const T* Find(Id id) const { return const_cast<SlotTable*>(this)->Find(id); }

  // For indices taken from a live record; no generation check.
  [[nodiscard]] T& AtSlot(std::uint32_t index) { return *slots_[index].value; }
  [[nodiscard]] const T& AtSlot(std::uint32_t index) const { return *slots_[index].value; }
  [[nodiscard]] bool IsLive(std::uint32_t index) const {
    return index < slots_.size() && slots_[index].value.has_value();
  }
  [[nodiscard]] Id IdAt(std::uint32_t index) const { return Id{index, slots_[index].generation}; }

  [[nodiscard]] std::size_t Size() const { return count_; }

  template <class F>
  void ForEach(F&& f) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].value) {
        f(IdAt(i), *slots_[i].value);
      }
    }
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::optional<T> value;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace engine
