/*
 * Coroutine that steps a vehicle toward its target, one move per physics step.
 */
#include "trucks/VehicleDrive.h"

#include "engine/Transform.h"

namespace game {

engine::Routine DriveTo(const engine::Time& time, engine::Handle<engine::GameObject> vehicle, engine::Vec3 target,
                        float speed) {
  // The negated test also stops a NaN speed, which `speed <= 0` would let through.
  if (!(speed > 0.0f)) co_return;
  for (;;) {
    co_await engine::WaitForStep();
    if (!vehicle) co_return;
    engine::Transform& t = vehicle->transform();
    const engine::Vec3 next = engine::MoveTowards(t.Position(), target, speed * time.deltaTime);
    t.SetPosition(next);
    if (next == target) co_return;
  }
}

}  // namespace game
