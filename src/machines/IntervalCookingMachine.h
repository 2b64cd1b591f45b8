// IntervalCookingMachine: the interval clock of the cooking family. Every
// `productionInterval_Adj` seconds (read anew each cycle) it makes one product when the
// machine has room for it (`capacity` products waiting on it) and either consumes one set of
// inputs or, without required input, the output stack has room. Room is tested first, so a
// full machine consumes nothing. When it cannot produce it switches its presentation off.
#pragma once

#include "machines/CookingMachine.h"

namespace game {

class IntervalCookingMachine : public CookingMachine {
 public:
  engine::Routine ProductionIteration() override;
  // The finished food leaves the pan and the presentation comes on with the new product.
  void GenProduct() override;

 protected:
  // One production check: make a product or go idle.
  void ProductionCheck();
  // KFCBaker makes its first check before the first wait.
  [[nodiscard]] virtual bool ChecksAtOnce() { return false; }
};

}  // namespace game
