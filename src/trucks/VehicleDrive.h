// VehicleDrive: the one way a vehicle drives off (a delivery truck leaving today; the rewarded
// truck and the phone-order car will share it). It moves the vehicle's world position
// straight toward a world target at a fixed speed, one physics step at a time, and puts it
// exactly there at the end. Reading and writing the same space matters: a vehicle placed
// under a parent would jump if its local position were moved toward a world point.
//
//   drive_ = StartCoroutine(DriveTo(time(), &gameObject(), target, 5.0f));
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace game {

// Ends at once when the vehicle is gone; a speed of 0 or less never arrives.
engine::Routine DriveTo(const engine::Time& time, engine::Handle<engine::GameObject> vehicle, engine::Vec3 target,
                        float speed);

}  // namespace game
