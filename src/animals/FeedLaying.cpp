#include "animals/FeedLaying.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

namespace {

// Feed arriving or running out is acted on only after this long.
constexpr double kLayingSwitchDelay = 2.0;
// The rewarded speed-up lays twice as fast.
constexpr float kLayingSpeedUpFactor = 2.0f;

}  // namespace

engine::Routine FeedLayingLoop(engine::Component& owner, FeedLaying laying) {
  for (;;) {
    const bool fed = laying.feed() > 0;
    if (!*laying.inProduction && fed) {
      *laying.inProduction = true;
      co_await engine::WaitForSeconds(kLayingSwitchDelay);
    } else if (*laying.inProduction && !fed) {
      *laying.inProduction = false;
      co_await engine::WaitForSeconds(kLayingSwitchDelay);
    }
    if (*laying.inProduction) {
      const int counted = std::min(laying.flock(), kMostLayingAnimals);
      float gain = owner.time().deltaTime * *laying.margin * static_cast<float>(counted);
      if (laying.speedUp()) gain *= kLayingSpeedUpFactor;
      *laying.count += gain;
      if (*laying.count > 1.0f) {
        laying.lay();
        *laying.count = 0.0f;
      }
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
