#include "engine/anim/ClipEvents.h"

#include <cmath>

namespace engine {

void CollectClipEvents(std::span<const AnimationEvent> events, float length, bool loop,
                       double from, double to, bool includeStart, std::string_view owner,
                       std::vector<AnimationEventHit>& out) {
  if (events.empty() || !(to >= from) || !(length > 0.0f)) {
    return;
  }
  auto passes = [&](double at) { return (includeStart ? at >= from : at > from) && at <= to; };
  auto emit = [&](const AnimationEvent& e) {
    out.push_back(AnimationEventHit{e.operation, std::string(owner), e.time});
  };
  if (!loop) {
    for (const auto& e : events) {
      if (e.time <= length && passes(e.time)) {
        emit(e);
      }
    }
    return;
  }
  const double len = length;
  // An event at time t recurs at t + k * length; k starts one pass early so that an event
  // at the very end of the previous pass is not missed.
  double firstPass = std::max(0.0, std::floor(from / len) - 1.0);
  double lastPass = std::floor(to / len);
  firstPass = std::max(firstPass, lastPass - kMaxClipPassesPerAdvance);
  for (double k = firstPass; k <= lastPass; k += 1.0) {
    for (const auto& e : events) {
      if (e.time <= length && passes(k * len + e.time)) {
        emit(e);
      }
    }
  }
}

}  // namespace engine
