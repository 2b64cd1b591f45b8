#include "app/window/DemoYard.h"

#include "app/window/DemoWalker.h"
#include "app/window/MarkerCollector.h"
#include "engine/GameObject.h"

namespace app {

void DemoYard::Build(engine::Engine& engine) {
  engine::GameObject& player = engine.CreateObject("Player");
  player.tag = "Player";
  player.AddComponent<DemoWalker>();

  struct Thing {
    const char* name;
    glm::vec3 position;
    glm::vec3 scale;
  };
  const Thing things[] = {
      {"Pen", {-4.0f, 0.0f, 3.0f}, {3.0f, 0.6f, 3.0f}},   {"Machine", {4.0f, 0.0f, 4.0f}, {1.6f, 1.8f, 1.6f}},
      {"Counter", {0.0f, 0.0f, -5.0f}, {4.0f, 1.0f, 1.0f}}, {"Crate", {2.5f, 0.0f, -1.5f}, {0.7f, 0.7f, 0.7f}},
      {"Crate", {3.3f, 0.0f, -1.3f}, {0.7f, 0.7f, 0.7f}},   {"Shed", {-5.0f, 0.0f, -3.0f}, {2.0f, 2.4f, 2.0f}},
  };
  engine::GameObject& yard = engine.CreateObject("Yard");
  for (const Thing& t : things) {
    engine::GameObject& o = engine.CreateObject(t.name, &yard.transform());
    o.transform().localPosition = t.position;
    o.transform().localScale = t.scale;
  }
}

WindowHooks DemoYard::Hooks() {
  WindowHooks hooks;
  hooks.setUp = [](engine::Engine& engine, std::ostream&) {
    engine.types().Register<DemoWalker>();
    Build(engine);
    return true;
  };
  hooks.steer = [](engine::Engine& engine, glm::vec2 deflection) {
    if (auto* walker = engine.FindComponent<DemoWalker>()) walker->deflection = deflection;
  };
  hooks.collect = [](engine::Engine& engine, DrawList& list) { MarkerCollector::Collect(engine, list); };
  return hooks;
}

}  // namespace app
