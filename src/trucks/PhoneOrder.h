// A phone order's content: one or two kinds with their quantities and the price, drawn from
// the farm's pool. The pool is the farm's own kinds plus, of the kinds its machines may add,
// those an active stack of the scene gives. Every order asks for at least one item of each
// kind it names, never the same kind twice, and is single-kind when the pool has one kind.
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "engine/system/Random.h"

namespace game {

struct PhoneOrder {
  ResourcesType first = ResourcesType::None;
  ResourcesType second = ResourcesType::None;  // None: a single-kind order
  int firstCap = 0;
  int secondCap = 0;
  int price = 0;

  [[nodiscard]] bool TwoKinds() const { return second != ResourcesType::None; }
  [[nodiscard]] int Items() const { return firstCap + secondCap; }
};

// The kinds farm `farm` always orders, and those it orders once something of the scene makes them.
[[nodiscard]] std::vector<ResourcesType> PhoneOrderAlwaysKinds(int farm);
[[nodiscard]] std::vector<ResourcesType> PhoneOrderMadeKinds(int farm);
// The pool for farm `farm`, given the kinds the scene's active stacks give.
[[nodiscard]] std::vector<ResourcesType> PhoneOrderPool(int farm, const std::vector<ResourcesType>& made);

// An order of standAmount - 3 to standAmount + 3 items (at least one of each kind), priced at
// 0.7 to 1.5 times standPrice; an empty pool gives an order of nothing.
[[nodiscard]] PhoneOrder DrawPhoneOrder(engine::Random& random, const std::vector<ResourcesType>& pool,
                                        int standAmount, int standPrice, bool onlyOneKind);

}  // namespace game
