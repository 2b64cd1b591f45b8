// An engine service: a facility (physics, navigation, audio...) that the engine owns one of
// and drives at fixed points of the frame. Services are created on first use through
// Engine::GetService<S>() and run in creation order.
#pragma once

namespace engine {

class Engine;

class Service {
 public:
  explicit Service(Engine& engine) : engine_(engine) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Physics-step phase, after every OnStep call: simulate one step and send its events.
  virtual void Step(float /*stepLength*/) {}
  // After every OnFrame call.
  virtual void AfterFrame(float /*deltaTime*/) {}
  // After every OnLateFrame call.
  virtual void AfterLateFrame(float /*deltaTime*/) {}
  // A scene finished loading (its objects exist and have been created).
  virtual void OnSceneLoaded() {}
  // The active scene is about to be replaced.
  virtual void OnSceneUnloading() {}

 protected:
  [[nodiscard]] Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

}  // namespace engine
