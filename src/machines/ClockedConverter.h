// ClockedConverter: the clock shared by the honey-cake oven and the candle boiler. An idle
// machine looks once a second whether it can start (IdleCheck); a working one ticks every
// `productionInterval_Adj` seconds, read anew each cycle (ProductionTick). Each member says
// what starting and ticking mean for it.
//
// Upgrades (bound by the content): UpdateSpeed shortens the interval by 20 % a level,
// UpdateCapacity gives the input two more places a level.
#pragma once

#include "machines/ConverterMachine.h"

namespace game {

class Receiver;

class ClockedConverter : public ConverterMachine {
 public:
  float productionInterval = 1.0f;
  float productionInterval_Adj = 0.0f;
  int capacity_Orignal = 0;

  template <class B>
  static void Reflect(B& b) {
    ConverterMachine::Reflect(b);
    b.Field("productionInterval", &ClockedConverter::productionInterval);
    b.Field("productionInterval_Adj", &ClockedConverter::productionInterval_Adj);
    b.Field("capacity_Orignal", &ClockedConverter::capacity_Orignal);
    b.Operation("UpdateSpeed", &ClockedConverter::UpdateSpeed);
    b.Operation("UpdateCapacity", &ClockedConverter::UpdateCapacity);
    b.Operation("StartProductionEffect", &ClockedConverter::StartProductionEffect);
    b.Operation("StopProductionEffect", &ClockedConverter::StopProductionEffect);
  }

  void UpdateSpeed(int lv);
  void UpdateCapacity(int lv);
  virtual void StartProductionEffect() {}
  virtual void StopProductionEffect() {}

 protected:
  engine::Routine ProductionCoro() override;
  void FirstActivation() override;
  // Once a second while idle: may set `isInProduction`.
  virtual void IdleCheck() = 0;
  // Once an interval while working.
  virtual void ProductionTick() = 0;
  [[nodiscard]] virtual Receiver* Input() const = 0;
  // How many inputs the member's receiver is set to when it first becomes active.
  [[nodiscard]] virtual int InputCount() const = 0;
};

}  // namespace game
