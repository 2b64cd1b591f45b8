// A stand-in target for scripted calls and references in content samples: counts how often
// its "Increment" operation ran, and can name another object (`target`) and another counter
// (`partner`) to show references in dumps.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class DebugCounter final : public Component {
  HAYSTACK_COMPONENT(DebugCounter)
 public:
  std::string label;
  int count = 0;
  std::vector<float> thresholds;
  Handle<GameObject> target;
  Handle<DebugCounter> partner;

  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &DebugCounter::label);
    b.Field("count", &DebugCounter::count);
    b.Field("thresholds", &DebugCounter::thresholds);
    b.Field("target", &DebugCounter::target);
    b.Field("partner", &DebugCounter::partner);
    b.Operation("Increment", &DebugCounter::Increment);
    b.Operation("Reset", &DebugCounter::Reset);
  }

  void Increment() { ++count; }
  void Reset() { count = 0; }
};

// Registers the stand-in components above (content samples and headless runs use them).
class TypeRegistry;
void RegisterDebugComponents(TypeRegistry& types);

}  // namespace engine
