#include "engine/system/Random.h"

#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x9a57ac4e5eed0001ULL;

// Values in [0, 1] are spaced 1 / (2^24 - 1) apart, so both ends are exact float values.
constexpr std::uint32_t kUnitSteps = (1U << 24) - 1U;

// Shapes are drawn on a lattice of 2^23 steps per unit: every lattice coordinate divided by
// 2^23 is an exact float, and the inside-the-ball test is exact in 64-bit integers, so the
// accept/reject decision cannot depend on how a compiler rounds or fuses float operations.
constexpr std::int64_t kGrid = std::int64_t{1} << 23;

std::uint64_t SplitMix64(std::uint64_t& x) {
  x += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

float GridToFloat(std::int64_t c) { return static_cast<float>(c) / static_cast<float>(kGrid); }

}  // namespace

Random::Random() { Seed(kDefaultSeed); }

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words, which is the one state xoshiro cannot leave.
  for (auto& word : state_) {
    word = SplitMix64(seed);
  }
}

std::uint64_t Random::NextBits() {
  // xoshiro256**
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint32_t Random::Below(std::uint32_t span) {
  // Lemire's multiply-and-reject: unbiased and the same on every platform.
  auto x = static_cast<std::uint32_t>(NextBits() >> 32);
  std::uint64_t m = std::uint64_t{x} * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0U - span) % span;
    while (low < threshold) {
      x = static_cast<std::uint32_t>(NextBits() >> 32);
      m = std::uint64_t{x} * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

float Random::Value() {
  const auto steps = static_cast<std::uint32_t>(NextBits() >> 40);  // 24 bits: 0..kUnitSteps
  // One correctly rounded double division: exact 0 and exact 1 at the ends.
  return static_cast<float>(static_cast<double>(steps) / static_cast<double>(kUnitSteps));
}

float Random::Range(float min, float max) {
  const auto steps = static_cast<std::uint32_t>(NextBits() >> 40);
  // The ends are returned as given, so rounding in the blend can never push them out of reach.
  if (steps == 0) {
    return min;
  }
  if (steps == kUnitSteps) {
    return max;
  }
  const double t = static_cast<double>(steps) / static_cast<double>(kUnitSteps);
  const double lo = static_cast<double>(min);
  const double hi = static_cast<double>(max);
  const auto value = static_cast<float>(lo + (hi - lo) * t);
  // Rounding to float may land just past an end; keep inside [min, max].
  if (min <= max) {
    return value < min ? min : (value > max ? max : value);
  }
  return value < max ? max : (value > min ? min : value);
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

std::int64_t Random::GridCoordinate() {
  return static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(2 * kGrid + 1))) - kGrid;
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const std::int64_t x = GridCoordinate();
    const std::int64_t y = GridCoordinate();
    if (x * x + y * y <= kGrid * kGrid) {
      return {GridToFloat(x), GridToFloat(y)};
    }
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const std::int64_t x = GridCoordinate();
    const std::int64_t y = GridCoordinate();
    const std::int64_t z = GridCoordinate();
    if (x * x + y * y + z * z <= kGrid * kGrid) {
      return {GridToFloat(x), GridToFloat(y), GridToFloat(z)};
    }
  }
}

glm::vec3 Random::OnUnitSphere() {
  // A uniform point of the ball's outer shell has a uniform direction; points near the centre
  // are dropped because their direction would be coarse on the lattice.
  constexpr std::int64_t kMinSquared = (kGrid / 4) * (kGrid / 4);
  for (;;) {
    const std::int64_t x = GridCoordinate();
    const std::int64_t y = GridCoordinate();
    const std::int64_t z = GridCoordinate();
    const std::int64_t squared = x * x + y * y + z * z;
    if (squared <= kGrid * kGrid && squared >= kMinSquared) {
      // Integer squares below 2^53 are exact doubles; sqrt and division are correctly rounded.
      const double length = std::sqrt(static_cast<double>(squared));
      return {static_cast<float>(static_cast<double>(x) / length),
              static_cast<float>(static_cast<double>(y) / length),
              static_cast<float>(static_cast<double>(z) / length)};
    }
  }
}

glm::quat Random::Rotation() {
  // A uniform direction in 4D is a uniform rotation; drawn the same way as OnUnitSphere so it
  // needs no sin/cos, whose last bits differ between maths libraries.
  constexpr std::int64_t kMinSquared = (kGrid / 4) * (kGrid / 4);
  for (;;) {
    const std::int64_t w = GridCoordinate();
    const std::int64_t x = GridCoordinate();
    const std::int64_t y = GridCoordinate();
    const std::int64_t z = GridCoordinate();
    const std::int64_t squared = w * w + x * x + y * y + z * z;
    if (squared <= kGrid * kGrid && squared >= kMinSquared) {
      const double length = std::sqrt(static_cast<double>(squared));
      return {static_cast<float>(static_cast<double>(w) / length),
              static_cast<float>(static_cast<double>(x) / length),
              static_cast<float>(static_cast<double>(y) / length),
              static_cast<float>(static_cast<double>(z) / length)};
    }
  }
}

}  // namespace engine
