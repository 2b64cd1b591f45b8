/*
 * Keeps a list of named calls with due times on the scaled clock and runs those that have come
 * due. Cancelling only marks an entry; RunDue does the removal at its end, since calls it makes
 * may schedule or cancel others while it holds indices into the list.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Diagnostics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

// A negative delay counts as zero, and the order number settles ties between equal due times.
void Scheduler::Schedule(Component& target, std::string_view operation, double delay, double interval) {
  entries_.push_back(Entry{Handle<Component>(&target), &target, std::string(operation),
                           time_.time + std::max(0.0, delay), interval, nextOrder_++});
}

void Scheduler::Cancel(const Component& target, std::string_view operation) {
  for (Entry& e : entries_) {
    if (e.owner == &target && e.operation == operation) e.cancelled = true;
  }
}

void Scheduler::CancelAll(const Component& target) {
  for (Entry& e : entries_) {
    if (e.owner == &target) e.cancelled = true;
  }
}

bool Scheduler::IsScheduled(const Component& target, std::string_view operation) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // The handle test drops entries of destroyed components, whose address a new component might
    // reuse.
    return !e.cancelled && e.owner == &target && e.operation == operation && e.target;
  });
}

bool Scheduler::IsScheduled(const Component& target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == &target && e.target; });
}

std::size_t Scheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled && e.target; }));
}

void Scheduler::RunDue(const TypeRegistry& types) {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // Calls scheduled during this pass are not in the due list and wait for the next RunDue.
    if (!e.cancelled && e.target && e.due <= time_.time + kTimeTolerance) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    if (entries_[a].due != entries_[b].due) return entries_[a].due < entries_[b].due;
    return entries_[a].order < entries_[b].order;
  });
  for (std::size_t i : due) {
    // Entries may be appended by the calls; indices stay valid, references may not.
    if (entries_[i].cancelled) continue;
    // Copied out because the call may grow entries_ and move its elements.
    Handle<Component> target = entries_[i].target;
    const std::string operation = entries_[i].operation;
    if (entries_[i].interval > 0.0) {
      entries_[i].due += entries_[i].interval;
      // With interval 1 and due 5.0, running at 5.3 gives 6.0 and keeps the rhythm; at 7.5, 6.0 is
      // already past, so the next is 8.5 and missed calls are dropped.
      if (entries_[i].due <= time_.time + kTimeTolerance) entries_[i].due = time_.time + entries_[i].interval;
    } else {
      // Marked before the call, so the operation sees itself as unscheduled and can schedule
      // itself again.
      entries_[i].cancelled = true;
    }
    Component* c = target.Get();
    // An earlier call in this pass may have destroyed the target, which is then skipped without a
    // report.
    if (c != nullptr && !types.Call(*c, operation)) {
      diagnostics_.ReportOnce(DiagnosticCategory::Scheduling,
                              "scheduled call \"" + operation + "\" on \"" + c->gameObject().Path() + "\": " +
                                  std::string(c->TypeName()) + " has no operation of that name");
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

}  // namespace engine
