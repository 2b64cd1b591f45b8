// FeedLaying: how a fed pen turns feed into products. While its input stack holds feed the
// pen counts laying progress every frame (rate × counted animals × frame time, doubled in
// the speed-up) and lays one product whenever the progress passes 1. Feed arriving or
// running out is acted on only after kSwitchDelay, so a pen never flickers on and off.
// Chicken pens and bee fields lay this way; each passes its own rate and its own laying.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

// Animals counted towards the laying rate at most.
inline constexpr int kMostLayingAnimals = 12;

struct FeedLaying {
  // What the pen keeps between frames (content may read them).
  float* margin = nullptr;
  float* count = nullptr;
  bool* inProduction = nullptr;
  // Feed items held now, animals in the pen, the speed-up, and laying one product.
  std::function<int()> feed;
  std::function<int()> flock;
  std::function<bool()> speedUp;
  std::function<void()> lay;
};

// The laying sequence; `owner` runs it, and the pointers in `laying` point into the owner.
engine::Routine FeedLayingLoop(engine::Component& owner, FeedLaying laying);

}  // namespace game
