/*
 * Gives behaviours their link to the engine: time, switching, timed sequences and scheduled calls
 * are passed on through the owning object to the engine's own parts. The component itself keeps
 * just its flags and a list of handles to the sequences it started. That list is what
 * StopAllCoroutines works through when the engine deactivates or destroys the object.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return gameObject_->engine().time(); }

void Component::CheckNotDestroyed() const {
  HAYSTACK_ASSERT(!destroyed_, "a component was used after its object was destroyed");
}

void Component::SetEnabled(bool enabled) {
  CheckNotDestroyed();
  // Setting the same value again returns early, so the engine reacts to real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_->ActiveInHierarchy() && !destroyed_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Sequences belong to running objects; an inactive or dying one starts none.
  if (!gameObject_->ActiveInHierarchy() || destroyRequested_ || gameObject_->IsBeingDestroyed())
    return {};
  return engine().sequences().Start(std::move(routine), this);
}

void Component::TrackRoutine(RoutineHandle handle) {
  // Drop finished entries whenever the list has doubled, so it stays about as long as what
  // runs at an amortised constant cost per start.
  if (routines_.size() >= pruneAt_) {
    auto& runner = engine().sequences();
    std::erase_if(routines_, [&](RoutineHandle h) { return !runner.IsRunning(h); });
    // With 20 sequences still running the next prune comes at 40 entries; with 3 it comes at 8, so
    // a short list is not scanned on each start.
    pruneAt_ = std::max<std::size_t>(8, routines_.size() * 2);
  }
  routines_.push_back(handle);
}

void Component::StopCoroutine(RoutineHandle& handle) {
  engine().sequences().Stop(handle);
  handle = {};
}

void Component::StopAllCoroutines() {
  auto& runner = engine().sequences();
  // Stopping a sequence destroys its frame, whose destructors may start or stop others.
  std::vector<RoutineHandle> running;
  // Swapping first means that a sequence tracked during the stops lands in the emptied routines_,
  // not in the vector being walked.
  running.swap(routines_);
  for (RoutineHandle h : running) runner.Stop(h);
}

bool Component::IsRunning(RoutineHandle handle) const { return engine().sequences().IsRunning(handle); }

void Component::Invoke(std::string_view operation, double delay) {
  CheckNotDestroyed();
  engine().scheduler().Schedule(*this, operation, delay, 0.0);
}

void Component::InvokeRepeating(std::string_view operation, double delay, double interval) {
  CheckNotDestroyed();
  // A zero or negative interval becomes a millisecond, because Invoke passes 0.0 for a call
  // without repeats.
  engine().scheduler().Schedule(*this, operation, delay, interval > 0.0 ? interval : 1e-3);
}

void Component::CancelInvoke(std::string_view operation) { engine().scheduler().Cancel(*this, operation); }
void Component::CancelInvoke() { engine().scheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view operation) const {
  return engine().scheduler().IsScheduled(*this, operation);
}
bool Component::IsInvoking() const { return engine().scheduler().IsScheduled(*this); }

bool Component::CallOperation(std::string_view operation) {
  CheckNotDestroyed();
  return engine().types().Call(*this, operation);
}

}  // namespace engine
