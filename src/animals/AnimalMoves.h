// AnimalMoves: the moves that animals make by setting their own position, off the
// navigation mesh: a hop to a random point of a box (a hen on the truck bed, a bee in its
// flight area) and the two-leg walk into a pen through its door. Each turns the animal's
// heading towards where it goes, a little every frame. The owner runs them as its sequences.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"

namespace game {

// A uniform random point of `box`, in world space.
[[nodiscard]] engine::Vec3 RandomPointInside(engine::Component& owner, const engine::BoxCollider& box);

// Turns the owner's heading towards the flat part of `direction` by at most `maxRadians`.
void TurnOwnerTowards(engine::Component& owner, const engine::Vec3& direction, float maxRadians);

// One hop: to a random point of `box` at the owner's own height, over a random 1 to 3 s,
// turning at a random 3 to 8 rad/s, one step each end of frame; it lands exactly.
engine::Routine HopInsideBox(engine::Component& owner, const engine::BoxCollider& box);

// The walk into a pen: from where the owner stands to `pointA` in 3 s, then to `pointB` in
// 2 s, turning at up to 5 rad/s.
engine::Routine WalkIntoPen(engine::Component& owner, engine::Vec3 pointA, engine::Vec3 pointB);

}  // namespace game
