// Owns every running sequence and resumes each at the frame phase its wait names. Slots are
// recycled with a generation count, so a stopped sequence's handle never reaches a newer one.
// Wait lists are swapped with kept scratch vectors, so resuming allocates nothing once warm.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
struct Time;

class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Takes the sequence and runs it up to its first wait. `owner` may be null.
  RoutineHandle Start(Routine routine, Component* owner);
  // Stops one sequence: it never resumes. Safe from inside the sequence itself.
  void Stop(RoutineHandle handle);
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  [[nodiscard]] std::size_t RunningCount() const { return running_; }

  // Resumes every sequence waiting for `kind` whose wait is over.
  void Resume(WaitKind kind);
  void StopAll();

  // Called by the awaiters.
  void Wait(std::uint32_t slot, WaitKind kind, double amount, std::coroutine_handle<> current);
  void SetCurrent(std::uint32_t slot, std::coroutine_handle<> current) { slots_[slot].current = current; }
  void MarkFinished(std::uint32_t slot) { slots_[slot].finished = true; }

 private:
  struct Slot {
    std::coroutine_handle<> top;      // the outermost frame, owned here
    std::coroutine_handle<> current;  // the innermost frame to resume
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0.0;
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  void RunSlot(std::uint32_t index);
  void Release(std::uint32_t index);
  [[nodiscard]] std::vector<Waiting>& ListFor(WaitKind kind);
  [[nodiscard]] bool IsDue(const Slot& slot) const;

  [[nodiscard]] double Now(WaitKind kind) const;

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiting> lists_[6];
  std::vector<Waiting> scratch_;
  std::size_t running_ = 0;
};

// Inline: every wait of every sequence lands here.
inline void SequenceRunner::Wait(std::uint32_t index, WaitKind kind, double amount,
                                 std::coroutine_handle<> current) {
  Slot& slot = slots_[index];
  slot.current = current;
  slot.kind = kind;
  if (kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) slot.wakeAt = Now(kind) + amount;
  lists_[static_cast<int>(kind)].push_back({index, slot.generation});
}

inline void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  h.promise().runner->Wait(h.promise().slot, kind, amount, h);
}

}  // namespace engine
