#include "engine/SequenceRunner.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    // An inline sequence hands control straight back to the one awaiting it.
    promise.runner->SetCurrent(promise.slot, promise.continuation);
    return promise.continuation;
  }
  promise.runner->MarkFinished(promise.slot);
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.runner = parent.promise().runner;
  child.slot = parent.promise().slot;
  child.continuation = parent;
  child.runner->SetCurrent(child.slot, handle_);
  return handle_;
}

SequenceRunner::~SequenceRunner() { StopAll(); }

RoutineHandle SequenceRunner::Start(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.top = h;
  slot.current = h;
  slot.owner = owner;
  slot.kind = WaitKind::None;
  slot.inUse = true;
  slot.finished = false;
  slot.stopRequested = false;
  h.promise().runner = this;
  h.promise().slot = index;
  ++running_;
  RoutineHandle handle{index, slot.generation};
  if (owner != nullptr) owner->TrackRoutine(handle);
  RunSlot(index);
  return handle;
}

void SequenceRunner::RunSlot(std::uint32_t index) {
  std::coroutine_handle<> current;
  {
    Slot& slot = slots_[index];
    slot.running = true;
    slot.kind = WaitKind::None;
    current = slot.current;
  }
  current.resume();  // may start other sequences and grow slots_
  Slot& slot = slots_[index];
  slot.running = false;
  if (slot.finished || slot.stopRequested) [[unlikely]] Release(index);
}

void SequenceRunner::Release(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.inUse) return;
  std::coroutine_handle<> top = slot.top;
  slot.inUse = false;
  slot.top = {};
  slot.current = {};
  slot.owner = nullptr;
  slot.kind = WaitKind::None;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  --running_;
  freeSlots_.push_back(index);
  // Destroying the frame destroys its locals, inline child sequences included; a local's
  // destructor may stop other sequences, which is why the slot is released first.
  top.destroy();
}

void SequenceRunner::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.slot];
  if (slot.running) {
    slot.stopRequested = true;  // destroyed once it suspends
    return;
  }
  Release(handle.slot);
}

bool SequenceRunner::IsRunning(RoutineHandle handle) const {
  if (!handle.IsValid() || handle.slot >= slots_.size()) return false;
  const Slot& slot = slots_[handle.slot];
  return slot.inUse && slot.generation == handle.generation && !slot.stopRequested && !slot.finished;
}

void SequenceRunner::StopAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].inUse) continue;
    if (slots_[i].running) {
      slots_[i].stopRequested = true;
    } else {
      Release(i);
    }
  }
}

std::vector<SequenceRunner::Waiting>& SequenceRunner::ListFor(WaitKind kind) {
  return lists_[static_cast<int>(kind)];
}

double SequenceRunner::Now(WaitKind kind) const {
  return kind == WaitKind::RealSeconds ? time_.realtimeSinceStartup : time_.time;
}

bool SequenceRunner::IsDue(const Slot& slot) const {
  switch (slot.kind) {
    // The tolerance absorbs rounding in summed frame times (five 0.02 s frames are 0.1 s).
    case WaitKind::Seconds:
      return time_.time + kTimeTolerance >= slot.wakeAt;
    case WaitKind::RealSeconds:
      return time_.realtimeSinceStartup + kTimeTolerance >= slot.wakeAt;
    default:
      return true;
  }
}

void SequenceRunner::Resume(WaitKind kind) {
  std::vector<Waiting>& list = ListFor(kind);
  if (list.empty()) return;
  // Sequences that wait again during this pass go to the fresh list, not this one.
  scratch_.swap(list);
  std::vector<Waiting> pass;
  pass.swap(scratch_);
  for (const Waiting& w : pass) {
    const Slot& slot = slots_[w.slot];
    if (!slot.inUse || slot.generation != w.generation || slot.kind != kind || slot.stopRequested)
      continue;
    if ((kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) && !IsDue(slot)) {
      list.push_back(w);
      continue;
    }
    RunSlot(w.slot);
  }
  pass.clear();
  scratch_.swap(pass);  // keep the capacity for the next pass
}

}  // namespace engine
