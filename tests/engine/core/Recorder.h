// A component that writes every hook it receives into a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

// Several recorders can share one Log, so its lines keep the order of calls across objects.
struct Log {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  [[nodiscard]] std::string Joined() const {
    std::string out;
    // The space goes in front of each line except the first, so "a:create" and "a:enable" join
    // with no space at either end.
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

class Recorder : public engine::Component {
  HAYSTACK_COMPONENT(Recorder)
 public:
  // Not owned, and null means nothing is recorded. Hooks also run during engine teardown, so the
  // Log must be declared before the engine.
  Log* log = nullptr;
  std::string label = "r";
  bool logSteps = true;
  bool logFrames = true;
  engine::Handle<engine::GameObject> friendObject;
  int counter = 0;

  // log is left out of these fields, so an instantiated copy begins with a null one.
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Recorder::label);
    b.Field("counter", &Recorder::counter);
    b.Field("friendObject", &Recorder::friendObject);
    b.Operation("Bump", &Recorder::Bump);
  }
  void Bump() {
    ++counter;
    Add("bump");
  }

  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnStart() override { Add("start"); }
  void OnStep() override {
    if (logSteps) Add("step");
  }
  void OnFrame() override {
    if (logFrames) Add("frame");
  }
  void OnLateFrame() override {
    if (logFrames) Add("late");
  }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }
  void OnAppEvent(engine::AppEvent event) override { Add(std::string(engine::AppEventName(event))); }

  void Add(const std::string& what) {
    if (log) log->Add(label + ":" + what);
  }
};

// The log is attached after AddComponent returns, so hooks that run during that call are not
// recorded unless a build scope delays them.
inline Recorder& AddRecorder(engine::GameObject& o, Log& log, std::string label) {
  auto& r = o.AddComponent<Recorder>();
  r.log = &log;
  r.label = std::move(label);
  return r;
}

}  // namespace enginetest
