// DeerControl: a deer that roams like a duck and shows it: the "Walk" trigger as soon as it
// has somewhere to go, "Idle" a second after it arrives, then a rest of 4 to 10 s. Its
// roaming sequence keeps the duck's name, UpdateDuck, which level content may call.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class DeerControl : public engine::Component {
  HAYSTACK_COMPONENT(DeerControl)

 public:
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  float searchRadius = 5.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("agent", &DeerControl::agent);
    b.Field("animator", &DeerControl::animator);
    b.Field("searchRadius", &DeerControl::searchRadius);
  }

  void OnStart() override { roaming_ = StartCoroutine(UpdateDuck()); }
  // Switched off and on, it roams again; the first start is OnStart's.
  void OnEnable() override {
    if (HasStarted()) KeepRunning(roaming_, [this] { return UpdateDuck(); });
  }
  engine::Routine UpdateDuck();

 private:
  void Trigger(const char* name);

  engine::RoutineHandle roaming_;
};

}  // namespace game
