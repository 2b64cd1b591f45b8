// Walks its object over the ground by the joystick (x -> +X, y -> +Z), turning to face the way
// it goes. The demo yard's player.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace app {

class DemoWalker final : public engine::Component {
  HAYSTACK_COMPONENT(DemoWalker)
 public:
  float speed = 4.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &DemoWalker::speed);
  }

  void OnStep() override;
};

}  // namespace app
