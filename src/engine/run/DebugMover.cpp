/*
 * Walks an object by the joystick and supplies the names for MoveSpace values.
 */
#include "engine/run/DebugMover.h"

#include <array>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"

namespace engine {

std::span<const EnumEntry> EnumTraits<MoveSpace>::Entries() {
  // The numbers must match the enumerators' values: World is 0, Local is 1.
  static constexpr std::array<EnumEntry, 2> kEntries{{{"World", 0}, {"Local", 1}}};
  return kEntries;
}

void DebugMover::OnStep() {
  const Vec2 stick = engine().GetService<JoystickService>().Direction();
  // Returning here leaves stepsMoved unchanged and avoids setting a facing from a zero direction.
  if (glm::length(stick) < 1e-4f || speed == 0.0f) return;
  Vec3 direction(stick.x, 0.0f, stick.y);
  if (space == MoveSpace::Local) direction = transform().TransformDirection(direction);
  transform().Translate(direction * speed * time().deltaTime);
  if (faceMovement) transform().SetForward(Vec3(direction.x, 0.0f, direction.z));
  ++stepsMoved;
}

}  // namespace engine
