// MarketVisitor: what a cashier desk and a customers control need of the figures of a
// market area, the walking visitors (CustomerFU) and the mart shoppers (CustomerMart, one
// layer up with the shelves). The control hands each new figure to SentBy before it starts;
// the desk queues them, moves them up, checks their bills and lets them go.
#pragma once

#include "engine/Math.h"

namespace game {

class CustomersControl;

class MarketVisitor {
 public:
  virtual ~MarketVisitor() = default;

  // The control that sent the figure in; called once, before the figure starts.
  virtual void SentBy(CustomersControl& control) = 0;
  // Standing at its queue place, waiting for its bill.
  [[nodiscard]] virtual bool ReadyForBill() const = 0;
  // The queue moved: walk to `place` and wait there again.
  virtual void MoveUpTo(engine::Vec3 place) = 0;
  // What the figure pays at a desk whose bill is `deskPrice`.
  [[nodiscard]] virtual int BillAt(int deskPrice) const = 0;
  // Its bill was checked: off it goes.
  virtual void BillPaid() = 0;
};

}  // namespace game
