// The movement sequences items share: a straight slide and a two-leg flight, both paced by
// physics steps and both written against the item's local position. They hold the item by
// handle and end quietly when it is destroyed mid-way. Start them on the component that owns
// the movement (the item itself, or the stack it flies onto).
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

// Fraction of a leg covered per physics step at `speed` units per second; a zero-length leg
// is covered in one pass.
[[nodiscard]] float LegStep(float speed, float distance, float stepLength);

// Slides from the current local position to `target`: each pass moves on and waits for the
// next step; once past the end it lands exactly. With `levelAtEnd` the local rotation is
// zeroed on landing.
engine::Routine SlideLocal(engine::Handle<engine::GameObject> item, float speed,
                           engine::Vec3 target, bool levelAtEnd);

// Flies through an apex 2 above the midpoint of start and target, each leg at `legSpeed`
// relative to its own length, one pass per physics step; lands exactly, rotation zeroed.
// `onLanded` runs when the item arrives (not when it vanished on the way).
template <class OnLanded>
engine::Routine FlyLocal(engine::Handle<engine::GameObject> item, float legSpeed,
                         engine::Vec3 target, OnLanded onLanded);

}  // namespace game

#include "player/ItemMotion.inl"
