// Simple converters: small machines that turn one raw item from their input stack (Receiver)
// into one product on their output stack (FinishProduct), without a cook. Two families share
// this base:
//   ClockedConverter   a clock decides when a product is made (HoneyCakeMachine,
//                      CandleMachine)
//   StickConverter     one product per full turn of a rotating stick, counted by a
//                      ThrestingChecker on the stick (ThreshingMachine, PigFoodMachine)
//
// The production sequence starts when the machine first becomes active; the content may
// restart it with StartProduction. A machine that is deactivated and comes back picks its
// sequence up again, from the beginning.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class ConverterMachine : public engine::Component {
 public:
  bool isInProduction = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isInProduction", &ConverterMachine::isInProduction);
    b.Operation("StartProduction", &ConverterMachine::StartProduction);
    b.Operation("ProduceOutput", &ConverterMachine::ProduceOutput);
  }

  void OnEnable() override;

  // Stops the running production sequence, if any, and starts it anew.
  void StartProduction();
  // Makes one product, when the machine's rules allow it.
  virtual void ProduceOutput() = 0;

 protected:
  virtual engine::Routine ProductionCoro() = 0;
  // Set-up done once, before the sequence first starts.
  virtual void FirstActivation() {}

 private:
  bool activated_ = false;
  engine::RoutineHandle production_;
};

}  // namespace game
