#include "app/window/DemoWalker.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace app {

void DemoWalker::OnStep() {
  if (glm::length(deflection) < 1e-3f) return;
  const engine::Vec3 direction(deflection.x, 0.0f, deflection.y);
  transform().Translate(direction * speed * time().deltaTime);
  transform().SetForward(direction);
}

}  // namespace app
