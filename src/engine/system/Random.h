#pragma once
// Random: the game's seedable random number generator, one object per owner (the engine keeps
// one; a test or a replay makes its own). The same seed gives the same sequence on every
// platform and standard library: the generator is xoshiro256** seeded through splitmix64, and
// every mapping to floats, ranges and shapes is done here with integer or correctly rounded
// arithmetic rather than std:: distributions, whose output differs between libraries.
//
//   engine::Random random{42};
//   float speed = random.Range(2.0f, 3.0f);   // both ends can come out
//   int slot = random.Range(0, 4);            // 0..3, never 4
//   glm::quat spin = random.Rotation();

#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed);

  // Restarts the sequence; the same seed always gives the same draws.
  void Seed(std::uint64_t seed);

  // Uniform in [min, max], both ends included (min and max may be given in either order).
  [[nodiscard]] float Range(float min, float max);
  // Uniform in [min, max): max is never returned; returns min when max <= min.
  [[nodiscard]] int Range(int min, int max);
  // Uniform in [0, 1], both ends included.
  [[nodiscard]] float Value();
  // Uniform over the disc of radius 1 (boundary included).
  [[nodiscard]] glm::vec2 InsideUnitCircle();
  // Uniform over the ball of radius 1 (boundary included).
  [[nodiscard]] glm::vec3 InsideUnitSphere();
  // Uniform direction, length 1.
  [[nodiscard]] glm::vec3 OnUnitSphere();
  // Uniform over all rotations, unit length.
  [[nodiscard]] glm::quat Rotation();

  // The raw 64-bit generator output, for callers that build their own mapping.
  [[nodiscard]] std::uint64_t NextBits();

 private:
  // Uniform integer in [0, span) without modulo bias; span > 0.
  [[nodiscard]] std::uint32_t Below(std::uint32_t span);
  // Uniform integer in [-kGrid, kGrid]: coordinates of the lattice used for shapes.
  [[nodiscard]] std::int64_t GridCoordinate();

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
