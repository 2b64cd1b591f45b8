#pragma once
// Small engine scenes for the physics component tests: an Engine stepped one physics step per
// frame, a component that writes the trigger and contact events it hears into a shared log,
// and shorthands for bodies and colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

inline constexpr double kStepFrame = 0.02;  // exactly one physics step per frame

struct EventLog {
  std::vector<std::string> lines;
  [[nodiscard]] int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  [[nodiscard]] std::string Joined() const {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

// Writes "<object>:<event>:<other object>" for each event, and optionally its step and frame
// calls, so that tests can check who heard what and when.
class Listener final : public Component {
  HAYSTACK_COMPONENT(Listener)

 public:
  EventLog* log = nullptr;
  bool logHooks = false;

  void OnStep() override { Hook("step"); }
  void OnFrame() override { Hook("frame"); }
  void OnTriggerEnter(Collider& other) override { Add("enter", other); }
  void OnTriggerStay(Collider& other) override { Add("stay", other); }
  void OnTriggerExit(Collider& other) override { Add("exit", other); }
  void OnContact(Collider& other) override { Add("contact", other); }

 private:
  void Hook(const char* what) {
    if (logHooks && log != nullptr) log->lines.push_back(gameObject().name + ":" + what);
  }
  void Add(const char* what, Collider& other) {
    if (log != nullptr) log->lines.push_back(gameObject().name + ":" + what + ":" + other.gameObject().name);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { RegisterPhysicsTypes(engine.types()); }

  GameObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    if (parent != nullptr) {
      o.transform().localPosition = position;
    } else {
      o.transform().SetPosition(position);
    }
    return o;
  }
  Listener& Listen(GameObject& o, bool hooks = false) {
    auto& l = o.AddComponent<Listener>();
    l.log = &log;
    l.logHooks = hooks;
    return l;
  }
  BoxCollider& Box(GameObject& o, Vec3 size, bool trigger) {
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody& Body(GameObject& o, bool kinematic, bool gravity = true) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = gravity;
    return rb;
  }
  // A kinematic "Player" ball: the usual visitor of triggers.
  GameObject& Player(Vec3 position) {
    GameObject& o = Object("Player", position);
    o.tag = "Player";
    Body(o, true);
    Sphere(o, 0.5f);
    Listen(o);
    return o;
  }
  // A static trigger box that listens.
  GameObject& Zone(const std::string& name, Vec3 position, Vec3 size = Vec3(2.0f)) {
    GameObject& o = Object(name, position);
    Box(o, size, true);
    Listen(o);
    return o;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kStepFrame);
  }
  Physics& physics() { return engine.GetService<Physics>(); }
  std::vector<std::string> warnings() const { return engine.diagnostics().Texts(DiagnosticCategory::Physics); }

  EventLog log;  // outlives the engine, whose teardown may still deliver
  Engine engine;
};

}  // namespace engine::testing
