// CheeseMachine: a cook-then-deliver cooking machine with a stirring stick that animates
// while it works. It has no cooking-food visual.
#pragma once

#include "machines/CookThenDeliverMachine.h"

namespace game {

class CheeseMachine : public CookThenDeliverMachine {
  HAYSTACK_COMPONENT(CheeseMachine)

 public:
  // The stirring stick's animation, running only while the machine works.
  engine::Handle<engine::Component> stickAni;

  template <class B>
  static void Reflect(B& b) {
    CookingMachine::Reflect(b);
    b.Field("stickAni", &CheeseMachine::stickAni);
  }

  [[nodiscard]] ResourcesType OutputKind() const override { return ResourcesType::Cheese; }
  void KFCMachineMove() override;
  void KFCMachineStop() override;

 protected:
  [[nodiscard]] bool ValidationFindsReceiver() const override { return true; }
};

}  // namespace game
