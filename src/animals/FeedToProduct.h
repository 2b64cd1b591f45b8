// FeedToProduct: how a fed pen turns feed into products (eggs, milk, piglets). While its
// input stack holds feed the pen's progress grows by rate × animals (at most 12 counted) per
// second, twice that during the rewarded speed-up, and one product is made each time it
// passes 1. Feed arriving or running out is acted on only 2 s later. Each product goes to the
// first shelf, or to the second while that one is switched on, whichever has room.
//
//   laying_ = StartCoroutine(FeedToProduct(*this, state, [&] { return FeedCount(); },
//                                          [&] { return HerdSize(); }, [&] { MakeOne(); }));
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "stations/FinishProduct.h"

namespace game {

// The pen's own fields the sequence reads and writes, so they show in a dump.
struct ProductionState {
  float& rate;
  float& progress;
  bool& producing;
  const bool& speedUp;
};

// Animals counted towards the production rate at most.
inline constexpr int kProducingHerdCap = 12;

// `owner` runs the sequence, so its fields outlive it.
engine::Routine FeedToProduct(engine::Component& owner, ProductionState state, std::function<int()> feed,
                              std::function<int()> animals, std::function<void()> make);

// The shelf a new product goes to, or null when both are full (or missing).
[[nodiscard]] FinishProduct* ShelfWithRoom(const engine::Handle<FinishProduct>& first,
                                           const engine::Handle<FinishProduct>& second);

}  // namespace game
