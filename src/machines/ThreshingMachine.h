// ThreshingMachine: threshes grain into rice. While grain waits and the output stack has
// room the stick turns at `rotationSpeed`, and every full turn (told by the stick's
// ThrestingChecker) uses one grain for one rice: one rice every 360 / rotationSpeed seconds.
// Starting and stopping each hold for two seconds before the machine looks again.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "machines/StickConverter.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class ThreshingMachine : public StickConverter {
  HAYSTACK_COMPONENT(ThreshingMachine)

 public:
  engine::Handle<Receiver> GrainFeed;
  engine::Handle<FinishProduct> RiceSelf;
  engine::Handle<engine::GameObject> RiceAppearPoint;
  engine::Handle<engine::GameObject> RiceObj;

  template <class B>
  static void Reflect(B& b) {
    StickConverter::Reflect(b);
    b.Field("GrainFeed", &ThreshingMachine::GrainFeed);
    b.Field("RiceSelf", &ThreshingMachine::RiceSelf);
    b.Field("RiceAppearPoint", &ThreshingMachine::RiceAppearPoint);
    b.Field("RiceObj", &ThreshingMachine::RiceObj);
  }

  void OnFrame() override;
  // From the checker, at a full turn.
  void ProduceOutput() override;

 protected:
  engine::Routine ProductionCoro() override;

 private:
  [[nodiscard]] bool InputHolds() const { return GrainFeed && GrainFeed->CheckHaveNextEgg(); }
  [[nodiscard]] bool OutputHasRoom() const { return RiceSelf && !RiceSelf->IsFull(); }
};

}  // namespace game
