// StickConverter: the converters that make one product per full turn of a stick turning
// about its vertical axis (ThreshingMachine, PigFoodMachine). A ThrestingChecker on the stick
// counts the marker volumes the stick passes and calls ProduceOutput once it has passed all
// of them; what a finished turn means is the member's own rule.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "machines/ConverterMachine.h"

namespace game {

class ThrestingChecker;

class StickConverter : public ConverterMachine {
 public:
  engine::Handle<engine::GameObject> StickObj;
  float rotationSpeed = 180.0f;  // degrees per second

  template <class B>
  static void Reflect(B& b) {
    ConverterMachine::Reflect(b);
    b.Field("StickObj", &StickConverter::StickObj);
    b.Field("rotationSpeed", &StickConverter::rotationSpeed);
  }

 protected:
  // Turns the stick about its own vertical axis.
  void TurnStick(float degrees);
  // Starts counting markers from none, for a new turn.
  void ResetChecker();
};

}  // namespace game
