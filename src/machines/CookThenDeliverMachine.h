// CookThenDeliverMachine: the cook-then-deliver clock of the cooking family. While idle it
// looks for a first-input item once a second; when one is there and the output stack is not
// full it consumes a set, switches its presentation on and cooks for `productionInterval`
// (the base value), then makes the product. If more input waits it consumes the next set at
// once and delivers it `productionInterval_Adj` later; otherwise it goes idle.
//
// Only the first input is looked at: a missing second item makes the consumption fail
// without consuming, and the product is made all the same.
#pragma once

#include "machines/CookingMachine.h"

namespace game {

class CookThenDeliverMachine : public CookingMachine {
 public:
  engine::Routine ProductionIteration() override;

 protected:
  [[nodiscard]] bool ReadyForNextSet() const;
  // The delivery check after a cooking wait.
  void Deliver();
};

}  // namespace game
