/*
 * Moves and turns its object each step by the joystick's direction.
 */
#include "app/window/DemoWalker.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/present/DeviceService.h"

namespace app {

void DemoWalker::OnStep() {
  const engine::Vec2 stick = engine().GetService<engine::JoystickService>().Direction();
  // A stick at rest gives no direction to face, so the object keeps its last heading.
  if (glm::length(stick) < 1e-3f) return;
  const engine::Vec3 direction(stick.x, 0.0f, stick.y);
  // The direction is not normalised, so a half-tilted stick walks at half speed.
  transform().Translate(direction * speed * time().deltaTime);
  transform().SetForward(direction);
}

}  // namespace app
