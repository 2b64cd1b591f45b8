// PigFoodMachine: the pig-food mill, a push lever. Each run uses one potato at once, swings
// the stick forward until its ThrestingChecker reports a full turn, swings it back three
// times as fast to where it started, plays the push animation and, 0.3 s later, puts one
// pig food on the output stack. Runs wait for a potato and room on the output stack.
// The stick's physics body is dynamic while it swings forward and kinematic on the way back.
// The production sequence does its work at the end of each frame.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/LegacyAnimation.h"
#include "machines/StickConverter.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class PigFoodMachine : public StickConverter {
  HAYSTACK_COMPONENT(PigFoodMachine)

 public:
  engine::Handle<Receiver> PotatoReceiver;
  engine::Handle<FinishProduct> FoodSelf;
  engine::Handle<engine::GameObject> FoodAppearPoint;
  engine::Handle<engine::GameObject> PigFoodObj;
  bool isFinishStickMovement = false;
  engine::Handle<engine::LegacyAnimation> pushAni;

  template <class B>
  static void Reflect(B& b) {
    StickConverter::Reflect(b);
    b.Field("PotatoReceiver", &PigFoodMachine::PotatoReceiver);
    b.Field("FoodSelf", &PigFoodMachine::FoodSelf);
    b.Field("FoodAppearPoint", &PigFoodMachine::FoodAppearPoint);
    b.Field("PigFoodObj", &PigFoodMachine::PigFoodObj);
    b.Field("isFinishStickMovement", &PigFoodMachine::isFinishStickMovement);
    b.Field("pushAni", &PigFoodMachine::pushAni);
    b.Operation("GenProduct", &PigFoodMachine::GenProduct);
  }

  // From the checker, at a full turn: the stick starts back.
  void ProduceOutput() override;
  // One pig food onto the output stack; the run is over.
  void GenProduct();

 protected:
  engine::Routine ProductionCoro() override;

 private:
  [[nodiscard]] bool CanStart() const;
  void SetStickKinematic(bool kinematic);
  // The stick is back once its turn about the vertical axis has come round to none.
  [[nodiscard]] bool StickTurnedForward() const;
};

}  // namespace game
