/*
 * Checks the random generator in three ways: ranges against their exact ends, draws against
 * recorded values, and large samples against the spread a uniform source should give. Each test
 * builds its own generators from fixed seeds, so the statistical checks repeat the same draws on
 * each run and do not depend on test order. Within a test, successive calls advance one shared
 * state, so adding or moving a call changes the values that later calls see.
 */
#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Seeds found by search whose first draw lands on the lowest / highest step of [0, 1].
constexpr std::uint64_t kSeedFirstDrawLowest = 15115159;
// Both seeds depend on how the generator turns a seed into its first draw; if that changes, they
// no longer land on the ends and have to be searched for again.
constexpr std::uint64_t kSeedFirstDrawHighest = 8280086;

TEST(Random, float_range_stays_inside_both_ends_over_many_draws) {
  struct Case {
    float min;
    float max;
  };
  // Besides ordinary ranges, this covers zero width, where both bounds demand exactly 5, a
  // reversed pair, and a width of 2e30.
  const std::array<Case, 5> cases{{{0.0f, 1.0f}, {-0.1f, 0.3f}, {5.0f, 5.0f}, {7.0f, -3.0f},
                                   {-1e30f, 1e30f}}};
  Random random{1};
  for (const Case& c : cases) {
    // Sorted because {7, -3} arrives reversed; unsorted bounds would demand v >= 7 and v <= -3 at
    // once.
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    for (int i = 0; i < 20000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo) << "range [" << c.min << ", " << c.max << "]";
      ASSERT_LE(v, hi) << "range [" << c.min << ", " << c.max << "]";
    }
  }
}

TEST(Random, float_range_can_return_exactly_either_end) {
  struct Case {
    float min;
    float max;
  };
  // Ends that a plain min + (max - min) * t would miss by rounding.
  const std::array<Case, 4> cases{{{0.0f, 1.0f}, {-0.1f, 0.3f}, {0.7f, 1e-7f}, {-1e30f, 3.3f}}};
  for (const Case& c : cases) {
    // A fresh generator for each case, since only the first draw from this seed lands on the end.
    Random low{kSeedFirstDrawLowest};
    EXPECT_EQ(low.Range(c.min, c.max), c.min) << "range [" << c.min << ", " << c.max << "]";
    Random high{kSeedFirstDrawHighest};
    // Worked example of the rounding: 3.3 + 1e30 is 1e30 in float, so adding -1e30 to it gives 0,
    // not the 3.3 that must come back.
    EXPECT_EQ(high.Range(c.min, c.max), c.max) << "range [" << c.min << ", " << c.max << "]";
  }
  Random low{kSeedFirstDrawLowest};
  EXPECT_EQ(low.Value(), 0.0f);
  Random high{kSeedFirstDrawHighest};
  EXPECT_EQ(high.Value(), 1.0f);
}

TEST(Random, int_range_never_returns_its_maximum_and_reaches_every_other_value) {
  Random random{2};
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    const int v = random.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    // The asserts above keep this index in bounds: -3 maps to 0 and 3, the highest allowed draw,
    // to 6.
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  for (int count : counts) {
    EXPECT_GT(count, 0);
  }
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(random.Range(9, 10), 9);
    // The width here is 4294967295, more than an int can hold, so it exercises the widest span the
    // overload can be given.
    const int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(wide, INT_MAX);
  }
}

// The first argument wins even when it is the larger one: Range(5, -20) gives 5. The float
// overload differs, treating a reversed pair as a range to draw from.
TEST(Random, int_range_returns_min_when_max_is_not_above_it) {
  Random random{3};
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, -20), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, same_seed_gives_the_same_sequence_and_reseeding_restarts_it) {
  Random a{77};
  Random b{77};
  Random other{78};
  std::vector<std::uint64_t> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t bits = a.NextBits();
    first.push_back(bits);
    ASSERT_EQ(bits, b.NextBits());
    // One differing draw is enough to tell seeds 77 and 78 apart; after it, the short circuit
    // stops advancing the third generator.
    differs = differs || bits != other.NextBits();
  }
  EXPECT_TRUE(differs);
  // The generator is 100 draws in by now, so matching the stored list from its start shows that
  // reseeding discards the advanced state.
  a.Seed(77);
  for (std::uint64_t bits : first) {
    ASSERT_EQ(a.NextBits(), bits);
  }
}

// Pinned draws: a change here means saved replays and tuned content would play differently.
TEST(Random, draws_for_a_known_seed_match_the_recorded_values_on_every_platform) {
  // All the calls below share this generator, so their order is part of the record: inserting one
  // shifts every value after it.
  Random random{2024};
  EXPECT_EQ(random.NextBits(), 1029197146548041518ULL);
  EXPECT_EQ(random.Range(0, 100), 78);
  EXPECT_EQ(random.Range(-5, 5), -5);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -1461509211);
  // Hex literals spell each float exactly and the comparison has no tolerance, so a difference in
  // the last bit fails.
  EXPECT_EQ(random.Value(), 0x1.8c1be8p-1f);
  EXPECT_EQ(random.Range(-3.0f, 7.0f), -0x1.1a413cp-1f);
  const glm::vec2 c = random.InsideUnitCircle();
  EXPECT_EQ(c.x, -0x1.b0ccfp-3f);
  EXPECT_EQ(c.y, -0x1.f1a63p-2f);
  const glm::quat q = random.Rotation();
  EXPECT_EQ(q.w, 0x1.7d55fep-2f);
  EXPECT_EQ(q.x, -0x1.f4f622p-2f);
  EXPECT_EQ(q.y, -0x1.862fc8p-1f);
  EXPECT_EQ(q.z, -0x1.9fc27ap-3f);
}

TEST(Random, value_and_int_range_are_evenly_spread) {
  Random random{4};
  constexpr int kDraws = 200000;
  double sum = 0.0;
  std::array<int, 10> deciles{};
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    sum += v;
    // Value can return exactly 1, which would give index 10; the cap puts that draw in the last
    // bucket.
    ++deciles[std::min<std::size_t>(9, static_cast<std::size_t>(v * 10.0f))];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);

  std::array<int, 10> buckets{};
  for (int i = 0; i < kDraws; ++i) {
    ++buckets[static_cast<std::size_t>(random.Range(0, 10))];
  }
  // Chi-square with 9 degrees of freedom: 27.9 is the 0.1% tail.
  for (const auto& counts : {deciles, buckets}) {
    double chi = 0.0;
    // 20000 draws are expected in each bucket, so one that is off by 100 adds 100 * 100 / 20000 =
    // 0.5 to the sum.
    const double expected = kDraws / 10.0;
    for (int count : counts) {
      chi += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chi, 27.9);
  }
}

TEST(Random, points_inside_circle_and_sphere_fill_them_evenly) {
  Random random{5};
  constexpr int kDraws = 100000;
  int circleInner = 0;
  int sphereInner = 0;
  glm::dvec2 circleMean{0.0};
  glm::dvec3 sphereMean{0.0};
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec2 c = random.InsideUnitCircle();
    ASSERT_LE(glm::dot(c, c), 1.0f);
    // Drawing the radius itself uniformly would put half the points within 0.5, so this count
    // catches points crowding the centre.
    circleInner += glm::length(c) < 0.5f ? 1 : 0;
    circleMean += glm::dvec2(c);
    const glm::vec3 s = random.InsideUnitSphere();
    ASSERT_LE(glm::dot(s, s), 1.0f);
    sphereInner += glm::length(s) < 0.5f ? 1 : 0;
    sphereMean += glm::dvec3(s);
  }
  // Uniform over area / volume: a quarter of the disc and an eighth of the ball lie within 0.5.
  EXPECT_NEAR(static_cast<double>(circleInner) / kDraws, 0.25, 0.01);
  EXPECT_NEAR(static_cast<double>(sphereInner) / kDraws, 0.125, 0.01);
  // Points on opposite sides cancel out, so a mean away from the origin reveals a lopsided spread
  // that the inner counts alone would miss.
  EXPECT_LT(glm::length(circleMean / double{kDraws}), 0.01);
  EXPECT_LT(glm::length(sphereMean / double{kDraws}), 0.01);
}

TEST(Random, directions_and_rotations_are_unit_length_and_favour_no_side) {
  Random random{6};
  constexpr int kDraws = 100000;
  glm::dvec3 directionMean{0.0};
  glm::dvec3 rotatedMean{0.0};
  int upperCap = 0;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 d = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(d), 1.0f, 1e-6f);
    directionMean += glm::dvec3(d);
    // On a uniform sphere, z is uniform in [-1, 1]: a quarter of points have z > 0.5.
    upperCap += d.z > 0.5f ? 1 : 0;
    const glm::quat q = random.Rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-6f);
    // Rotates the x axis; with q of unit length the result is again a direction, so its mean can
    // be judged like the one above.
    rotatedMean += glm::dvec3(q * glm::vec3(1.0f, 0.0f, 0.0f));
  }
  EXPECT_LT(glm::length(directionMean / double{kDraws}), 0.01);
  EXPECT_NEAR(static_cast<double>(upperCap) / kDraws, 0.25, 0.01);
  // A uniform rotation carries a fixed axis to a uniform direction.
  EXPECT_LT(glm::length(rotatedMean / double{kDraws}), 0.01);
}

}  // namespace
}  // namespace engine
