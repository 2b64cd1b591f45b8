// DuckControl: a duck that roams the navigation mesh near where it is, resting 4 to 10 s
// between trips. Scenery only: it cannot be caught and takes no part in the economy. The
// level content gives it its navigation agent.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class DuckControl : public engine::Component {
  HAYSTACK_COMPONENT(DuckControl)

 public:
  engine::Handle<engine::NavMeshAgent> agent;
  float searchRadius = 5.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("agent", &DuckControl::agent);
    b.Field("searchRadius", &DuckControl::searchRadius);
  }

  void OnStart() override { roaming_ = StartCoroutine(UpdateDuck()); }
  // Switched off and on, it roams again; the first start is OnStart's.
  void OnEnable() override {
    if (HasStarted()) KeepRunning(roaming_, [this] { return UpdateDuck(); });
  }
  engine::Routine UpdateDuck();

 private:
  engine::RoutineHandle roaming_;
};

}  // namespace game
