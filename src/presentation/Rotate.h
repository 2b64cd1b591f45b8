#pragma once
// Rotate: a steady spin (fans, windmills, coins on display). Every frame the object turns
// about its own axes by `eulerAngles` x `speed` degrees per second.

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Rotate : public engine::Component {
  HAYSTACK_COMPONENT(Rotate)

 public:
  float speed = 1.0f;
  engine::Vec3 eulerAngles{0.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Rotate::speed);
    b.Field("eulerAngles", &Rotate::eulerAngles);
  }

  void OnFrame() override;
};

}  // namespace game
