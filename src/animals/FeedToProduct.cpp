/*
 * Turns feed into products at a rate set by the herd, and picks the shelf a product goes to. The
 * sequence keeps its state in the pen's own fields through references, while feed, animals and
 * make are callbacks into the pen.
 */
#include "animals/FeedToProduct.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

namespace {

// Feed arriving or running out is acted on only after this long.
constexpr double kSwitchDelay = 2.0;
// The rewarded speed-up produces twice as fast.
constexpr float kSpeedUpFactor = 2.0f;

}  // namespace

engine::Routine FeedToProduct(engine::Component& owner, ProductionState state, std::function<int()> feed,
                              std::function<int()> animals, std::function<void()> make) {
  for (;;) {
    const bool fed = feed() > 0;
    if (!state.producing && fed) {
      state.producing = true;
      co_await engine::WaitForSeconds(kSwitchDelay);
    } else if (state.producing && !fed) {
      // Progress is left as it is, so a refilled pen carries on from there.
      state.producing = false;
      co_await engine::WaitForSeconds(kSwitchDelay);
    }
    if (state.producing) {
      // With a rate of 0.1, 5 animals add 0.5 per second and 20 animals count as 12, adding 1.2.
      const int counted = std::min(animals(), kProducingHerdCap);
      float gain = owner.time().deltaTime * state.rate * static_cast<float>(counted);
      if (state.speedUp) gain *= kSpeedUpFactor;
      state.progress += gain;
      if (state.progress > 1.0f) {
        make();
        // Starts from zero, not from the remainder: 1.02 does not carry 0.02 over.
        state.progress = 0.0f;
      }
    }
    co_await engine::NextFrame();
  }
}

FinishProduct* ShelfWithRoom(const engine::Handle<FinishProduct>& first, const engine::Handle<FinishProduct>& second) {
  if (first && !first->IsFull()) return first.Get();
  if (second && second->IsActiveAndEnabled() && !second->IsFull()) return second.Get();
  return nullptr;
}

}  // namespace game
