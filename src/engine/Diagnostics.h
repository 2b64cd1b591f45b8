// Diagnostics: the engine's one channel for problems in content that are not worth a crash
// (a collider with a negative radius, an animation event nobody hears, a button whose target
// is gone). Each message carries the part of the engine that found it and the frame it came
// in. The channel keeps the newest messages only and counts the ones it let go, so a level
// that repeats a mistake every frame cannot grow it without limit. The headless runner prints
// what is new after each frame and puts the kept messages in its dump.
//
//   engine.diagnostics().Report(DiagnosticCategory::Navigation, "NavMeshAgent on 'Goose': ...");
//   engine.diagnostics().ReportOnce(DiagnosticCategory::Scheduling, "...");  // repeats say nothing
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

struct Time;

enum class DiagnosticCategory { Physics, Navigation, Animation, Interface, Scheduling, Audio };

[[nodiscard]] std::string_view NameOf(DiagnosticCategory category);

struct Diagnostic {
  DiagnosticCategory category;
  long long frame;  // the engine's frame count when it was reported
  std::string text;
};

class Diagnostics {
 public:
  // Enough to hold every distinct mistake of a broken level, small enough to stay cheap.
  static constexpr std::size_t kDefaultCapacity = 256;

  explicit Diagnostics(const Time& time, std::size_t capacity = kDefaultCapacity);

  void Report(DiagnosticCategory category, std::string text);
  // For mistakes met again on every call (an event each loop, a repeating call): only the
  // first of the same text is kept.
  void ReportOnce(DiagnosticCategory category, std::string text);

  // The kept messages, oldest first.
  [[nodiscard]] const std::deque<Diagnostic>& Messages() const { return messages_; }
  // The texts of one category, oldest first.
  [[nodiscard]] std::vector<std::string> Texts(DiagnosticCategory category) const;
  // Messages let go to make room for newer ones.
  [[nodiscard]] std::uint64_t Dropped() const { return dropped_; }
  // Every message ever reported: a reader that remembers this sees which ones are new.
  [[nodiscard]] std::uint64_t Reported() const { return reported_; }
  // The kept messages reported after `seen` (an earlier Reported()), oldest first.
  [[nodiscard]] std::vector<const Diagnostic*> Since(std::uint64_t seen) const;
  // Forgets the kept messages and the once-only texts; the counts go on.
  void Clear();

 private:
  // Past this many distinct once-only texts the memory of them starts afresh.
  static constexpr std::size_t kMaxRemembered = 4096;

  const Time& time_;
  std::size_t capacity_;
  std::deque<Diagnostic> messages_;
  std::uint64_t dropped_ = 0;
  std::uint64_t reported_ = 0;
  std::unordered_set<std::string> reportedOnce_;
};

}  // namespace engine
