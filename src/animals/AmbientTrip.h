// AmbientTrip: one trip of a scenery animal (duck, deer) over the navigation mesh. It draws
// a point within `searchRadius`, one candidate per frame until one has a complete path, calls
// `onTarget` as soon as a point is found, walks there, and returns. The walk is given at most
// 5 s to get its path and 2.5 times the path's walking time to arrive, so an animal that is
// pushed aside or boxed in never stalls its roaming.
//
//   for (;;) { co_await AmbientTrip(*this, agent, searchRadius, {}); co_await WaitForSeconds(5); }
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

// Scenery animals rest this long (s) between trips, drawn anew each time.
inline constexpr float kAmbientRestMin = 4.0f;
inline constexpr float kAmbientRestMax = 10.0f;

// `owner` runs the trip as one of its sequences, so it outlives it.
engine::Routine AmbientTrip(engine::Component& owner, engine::Handle<engine::NavMeshAgent> agent, float searchRadius,
                            std::function<void()> onTarget);

}  // namespace game
