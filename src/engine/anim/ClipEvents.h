#pragma once
// Which animation events a stretch of clip playback passes. Shared by the controller runtime
// and the legacy clips so both count passes the same way: a playback interval (from, to]
// partitions the time line, so however an advance is split into updates every event fires
// exactly once per pass of the clip, wraps of a looping clip included.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// One event passed during an update. Strings are copies so that a handler may swap or drop
// the controller while the list is being dispatched.
struct AnimationEventHit {
  std::string operation;
  std::string state;  // the state (or legacy clip) that played it
  float time = 0.0f;  // seconds into the clip
};

// More wraps than this in one advance (a tiny looping clip after a long stall) only fire
// the events of the last passes; no frame should ever come near it.
inline constexpr int kMaxClipPassesPerAdvance = 256;

// Appends the events passed while playback goes from clip time `from` to `to` in seconds,
// unbounded: a looping clip at 2.5 lengths has wrapped twice. `from` itself counts only with
// includeStart (the clip has just begun). A clip that does not loop plays its events once.
void CollectClipEvents(std::span<const AnimationEvent> events, float length, bool loop,
                       double from, double to, bool includeStart, std::string_view owner,
                       std::vector<AnimationEventHit>& out);

}  // namespace engine
