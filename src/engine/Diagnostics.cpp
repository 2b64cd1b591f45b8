/*
 * Keeps a bounded queue of content problems, oldest at the front, beside running totals of
 * messages reported and dropped. Readers remember a total and later ask for what came after it;
 * the position in the queue is worked out from the totals.
 */
#include "engine/Diagnostics.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

std::string_view NameOf(DiagnosticCategory category) {
  switch (category) {
    case DiagnosticCategory::Physics: return "physics";
    case DiagnosticCategory::Navigation: return "navigation";
    case DiagnosticCategory::Animation: return "animation";
    case DiagnosticCategory::Interface: return "interface";
    case DiagnosticCategory::Scheduling: return "scheduling";
    case DiagnosticCategory::Audio: return "audio";
  }
  return "engine";
}

// A capacity of 0 is raised to 1, since Report would otherwise pop from an empty queue.
Diagnostics::Diagnostics(const Time& time, std::size_t capacity)
    : time_(time), capacity_(std::max<std::size_t>(1, capacity)) {}

void Diagnostics::Report(DiagnosticCategory category, std::string text) {
  if (messages_.size() >= capacity_) {
    messages_.pop_front();
    ++dropped_;
  }
  messages_.push_back(Diagnostic{category, time_.frameCount, std::move(text)});
  ++reported_;
}

void Diagnostics::ReportOnce(DiagnosticCategory category, std::string text) {
  // Once the memory is full it is emptied, so a text reported before can be reported once more.
  if (reportedOnce_.size() >= kMaxRemembered) reportedOnce_.clear();
  if (!reportedOnce_.insert(text).second) return;
  Report(category, std::move(text));
}

std::vector<std::string> Diagnostics::Texts(DiagnosticCategory category) const {
  std::vector<std::string> texts;
  for (const Diagnostic& d : messages_) {
    if (d.category == category) texts.push_back(d.text);
  }
  return texts;
}

std::vector<const Diagnostic*> Diagnostics::Since(std::uint64_t seen) const {
  std::vector<const Diagnostic*> fresh;
  // Messages dropped (or cleared) before anyone looked are gone; start at the oldest kept.
  const std::uint64_t oldestKept = reported_ - messages_.size();
  // With 10 reported and 4 kept, oldestKept is 6: a reader at 8 starts at index 2 and gets two
  // messages, while one at 3 starts at index 0 and gets four.
  const std::uint64_t first = std::max(seen, oldestKept) - oldestKept;
  for (std::size_t i = static_cast<std::size_t>(first); i < messages_.size(); ++i) fresh.push_back(&messages_[i]);
  return fresh;
}

void Diagnostics::Clear() {
  messages_.clear();
  reportedOnce_.clear();
}

}  // namespace engine
