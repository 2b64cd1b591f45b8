// Chef: the cook figure at a cooking machine. The machine switches it to work when
// production starts and back to idle when it runs out; each switch sets one animation
// trigger, and only on a change.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

namespace game {

class Chef : public engine::Component {
  HAYSTACK_COMPONENT(Chef)

 public:
  engine::Handle<engine::Animator> animator;
  bool isWorking = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("animator", &Chef::animator);
    b.Field("isWorking", &Chef::isWorking);
    b.Operation("StartWorking", &Chef::StartWorking);
    b.Operation("StopWorking", &Chef::StopWorking);
  }

  void OnCreate() override;

  void StartWorking();
  void StopWorking();
};

}  // namespace game
