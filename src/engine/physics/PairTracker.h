#pragma once
// Remembers which pairs of volume slots touched in the last step and, given this step's pairs,
// says which began, which go on and which ended. Triggers use all three (enter, stay, leave);
// solid contacts use only the beginnings. Pairs are 64-bit keys (first slot in the high half)
// kept sorted, so a step costs one sort of the new pairs and one merge.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class PairTracker {
 public:
  [[nodiscard]] static constexpr std::uint64_t Key(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
  }
  [[nodiscard]] static constexpr std::uint32_t First(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
  }
  [[nodiscard]] static constexpr std::uint32_t Second(std::uint64_t key) {
    return static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
  }

  // Takes this step's pairs (any order, repeats allowed) and leaves them empty for reuse.
  void Update(std::vector<std::uint64_t>& pairs);

  [[nodiscard]] std::span<const std::uint64_t> Began() const { return began_; }
  [[nodiscard]] std::span<const std::uint64_t> Ended() const { return ended_; }
  [[nodiscard]] std::span<const std::uint64_t> Current() const { return current_; }
  [[nodiscard]] bool Contains(std::uint64_t key) const;

  // Forgets every pair holding `slot`, appending them to `removed`; used when a volume goes
  // away between steps so that its ends are reported once and never by a later newcomer.
  void Forget(std::uint32_t slot, std::vector<std::uint64_t>& removed);
  void Clear();

 private:
  std::vector<std::uint64_t> current_;
  std::vector<std::uint64_t> previous_;
  std::vector<std::uint64_t> began_;
  std::vector<std::uint64_t> ended_;
};

}  // namespace engine
