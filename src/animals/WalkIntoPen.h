// WalkIntoPen: the walk of an animal that joins a pen from outside (a grown chick, piglet or
// calf, a cow back from a birth place): 3 s to the door (pointA), 2 s to the spot inside
// (pointB), gliding in a straight line and turning at up to 5 rad/s towards where it goes.
// The caller switches the agent off before and on after.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

// `animal` runs the walk as one of its sequences.
engine::Routine WalkIntoPen(engine::Component& animal, engine::Vec3 pointA, engine::Vec3 pointB);

// Turns `transform`'s forward direction, on the ground plane, towards `direction` by at most
// `maxRadians`.
void TurnFlatTowards(engine::Transform& transform, const engine::Vec3& direction, float maxRadians);

}  // namespace game
