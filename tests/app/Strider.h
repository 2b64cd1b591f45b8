// A test walker: moves its object over the ground by the joystick at `speed` m/s each step.
#pragma once

#include "engine/Engine.h"
#include "engine/run/RunInput.h"
#include "engine/run/SessionRandom.h"

namespace apptest {

class Strider : public engine::Component {
  HAYSTACK_COMPONENT(Strider)
 public:
  float speed = 2.0f;
  int presses = 0;
  float luck = 0.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Strider::speed);
    b.Field("presses", &Strider::presses);
    b.Field("luck", &Strider::luck);
    b.Operation("Press", &Strider::Press);
  }
  void Press() { ++presses; }
  void OnStart() override { luck = engine().GetService<engine::SessionRandom>().random().Value(); }
  void OnStep() override {
    const engine::Vec2 d = engine().GetService<engine::RunInput>().Direction();
    transform().Translate(engine::Vec3(d.x, 0.0f, d.y) * speed * time().deltaTime);
  }
};

inline void RegisterStrider(engine::Engine& e) { e.types().Register<Strider>(); }

}  // namespace apptest
