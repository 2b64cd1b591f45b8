// The random numbers of one play session, seeded once by the front end (the headless
// runner's --seed), so a run repeats exactly for the same seed, content and script.
#pragma once

#include <cstdint>

#include "engine/Service.h"
#include "engine/system/Random.h"

namespace engine {

class SessionRandom final : public Service {
 public:
  explicit SessionRandom(Engine& engine) : Service(engine), random_(kDefaultSeed) {}

  void Seed(std::uint64_t seed) { random_.Seed(seed); }
  [[nodiscard]] Random& random() { return random_; }

  static constexpr std::uint64_t kDefaultSeed = 1;

 private:
  Random random_;
};

}  // namespace engine
