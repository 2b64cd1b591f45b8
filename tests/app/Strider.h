// A test walker: moves its object over the ground by the joystick at `speed` m/s each step,
// and records what it saw of the session's random numbers and local clock.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"

namespace apptest {

class Strider : public engine::Component {
  HAYSTACK_COMPONENT(Strider)
 public:
  float speed = 2.0f;
  int presses = 0;
  float luck = 0.0f;
  std::string startedAt;      // the local clock at OnStart
  double clockSeconds = 0.0;  // local clock seconds since OnStart, as of the last frame
  std::string appEvents;      // the app's events it heard, in order, each followed by a space

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Strider::speed);
    b.Field("presses", &Strider::presses);
    b.Field("luck", &Strider::luck);
    b.Field("startedAt", &Strider::startedAt);
    b.Field("clockSeconds", &Strider::clockSeconds);
    b.Field("appEvents", &Strider::appEvents);
    b.Operation("Press", &Strider::Press);
    b.Operation("Hop", &Strider::Hop);
  }
  void Press() { ++presses; }
  // Schedules a landing it has no operation for: an engine message, not a failure.
  void Hop() { Invoke("Land", 0.0); }
  void OnStart() override {
    luck = engine().random().Value();
    startedAt = engine().clock().NowText();
    start_ = engine().clock().Now();
  }
  void OnAppEvent(engine::AppEvent event) override { appEvents += std::string(engine::AppEventName(event)) + " "; }
  void OnFrame() override { clockSeconds = engine::LocalClock::SecondsBetween(start_, engine().clock().Now()); }
  void OnStep() override {
    const engine::Vec2 d = engine().GetService<engine::JoystickService>().Direction();
    transform().Translate(engine::Vec3(d.x, 0.0f, d.y) * speed * time().deltaTime);
  }

 private:
  engine::LocalClock::Micros start_ = 0;
};

inline void RegisterStrider(engine::Engine& e) { e.types().Register<Strider>(); }

}  // namespace apptest
