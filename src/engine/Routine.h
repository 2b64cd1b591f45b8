// Timed sequences: C++20 coroutines owned by a component. A sequence body is a function
// returning `Routine` that co_awaits one of the waits below. Starting one (through
// Component::StartCoroutine) runs it at once up to its first wait; the engine's
// SequenceRunner resumes it at the point of the frame its wait names. A Routine can also be
// co_awaited from inside another sequence, which runs it inline to completion.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceRunner;

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, Frame, EndOfFrame, Step };

// Names one running sequence; reads as finished once it ends or is stopped.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 = no sequence
  [[nodiscard]] bool IsValid() const { return generation != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceRunner* runner = nullptr;
    std::uint32_t slot = 0;
    std::coroutine_handle<> continuation;  // the awaiting sequence when run inline

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Game sequences do not throw; an escaping exception is a programming fault.
    void unhandled_exception() noexcept { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  // Awaiting a Routine runs it inline inside the awaiting sequence.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The waits. Each suspends the whole sequence until its condition holds.
struct WaitAwaiter {
  WaitKind kind;
  double amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Scaled seconds: frozen while the time scale is 0.
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
// Real seconds: run on while the game is paused.
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
// Resumes in the next frame's sequence phase.
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0.0}; }
// Resumes after drawing, at the end of this frame.
inline WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
// Resumes after the next physics step.
inline WaitAwaiter WaitForStep() { return {WaitKind::Step, 0.0}; }

}  // namespace engine
