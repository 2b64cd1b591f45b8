// HoneyCakeMachine: the honey-cake oven. It bakes one cake from one item of each of its two
// inputs. An idle oven starts when both inputs hold something and the output stack has
// room; every interval after that it opens (animation trigger "Open") and the cake comes
// out a second later, so a run's first cake appears one interval plus one second after it
// started. It stops as soon as either input runs dry or the output stack is full.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "machines/ClockedConverter.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class HoneyCakeMachine : public ClockedConverter {
  HAYSTACK_COMPONENT(HoneyCakeMachine)

 public:
  engine::Handle<Receiver> ResourcesReceiver;
  engine::Handle<FinishProduct> HoneyCakeOutput;
  engine::Handle<engine::GameObject> HoneyCakeAppearPoint;
  engine::Handle<engine::GameObject> HoneyCakeObj;
  // Found on the oven's own object when it first becomes active.
  engine::Handle<engine::Animator> animator;

  template <class B>
  static void Reflect(B& b) {
    ClockedConverter::Reflect(b);
    b.Field("ResourcesReceiver", &HoneyCakeMachine::ResourcesReceiver);
    b.Field("HoneyCakeOutput", &HoneyCakeMachine::HoneyCakeOutput);
    b.Field("HoneyCakeAppearPoint", &HoneyCakeMachine::HoneyCakeAppearPoint);
    b.Field("HoneyCakeObj", &HoneyCakeMachine::HoneyCakeObj);
    b.Field("animator", &HoneyCakeMachine::animator);
  }

  // Called one second after the oven opens.
  void ProduceOutput() override;

 protected:
  void FirstActivation() override;
  void IdleCheck() override;
  void ProductionTick() override;
  [[nodiscard]] Receiver* Input() const override { return ResourcesReceiver.Get(); }
  [[nodiscard]] int InputCount() const override { return 2; }

 private:
  [[nodiscard]] bool BothInputsHold() const;
  [[nodiscard]] bool OutputHasRoom() const;
};

}  // namespace game
