/*
 * Adds shapes to an OverlayBatch that has no font and reads back its vertex list, where each three
 * vertices in a row form a triangle. Positions show where a shape lies, uv which part of the
 * sprite sheet it shows, and fromSprites whether it samples that sheet at all. Shapes are appended
 * in call order, so the vertex count taken before a call marks where the new shape starts, and
 * ClipAbove relies on such an index. Shapes with no size, or with NaN for one, must add no
 * vertices.
 */
#include "app/window/OverlayBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using app::OverlayBatch;

// The start value lies far below the coordinates used here, so the first vertex replaces it; an
// empty batch would return -1e9 for both axes.
glm::vec2 MaxCorner(const OverlayBatch& b) {
  glm::vec2 hi(-1e9f);
  for (const auto& v : b.Vertices()) hi = glm::max(hi, v.position);
  return hi;
}

struct FillCase {
  const char* name;
  float fill;
  float expectedRight;  // of a bar from x 10 to 110
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FilledBar : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledBar, fills_from_the_left_by_the_clamped_amount) {
  OverlayBatch b(nullptr);
  b.AddFilledRect({10.0f, 0.0f}, {110.0f, 20.0f}, GetParam().fill, glm::vec4(1.0f));
  // An expected right edge equal to the left one stands for an empty bar, which must add no
  // vertices rather than a quad of zero width.
  if (GetParam().expectedRight <= 10.0f) {
    EXPECT_TRUE(b.Vertices().empty());
  } else {
    ASSERT_EQ(b.Vertices().size(), 6u);
    EXPECT_FLOAT_EQ(MaxCorner(b).x, GetParam().expectedRight);
  }
}

// The right edge is 10 + 100 * fill with fill held to 0..1: 0.5 gives 60 and 3 gives 110. NaN has
// its own row because comparisons with it are false, so a plain clamp can let it through.
INSTANTIATE_TEST_SUITE_P(Cases, FilledBar,
                         ::testing::Values(FillCase{"half", 0.5f, 60.0f}, FillCase{"full", 1.0f, 110.0f},
                                           FillCase{"over_full", 3.0f, 110.0f}, FillCase{"empty", 0.0f, 10.0f},
                                           FillCase{"negative", -1.0f, 10.0f},
                                           FillCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), 10.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(OverlayBatch, discs_and_rings_stay_within_their_radius) {
  OverlayBatch b(nullptr);
  b.AddDisc({100.0f, 100.0f}, 30.0f, glm::vec4(1.0f), 12);
  b.AddRing({100.0f, 100.0f}, 30.0f, 4.0f, glm::vec4(1.0f), 12);
  // With 12 segments the disc is 12 triangles (36 vertices) and the ring 12 quads of two triangles
  // (72), 108 together.
  EXPECT_EQ(b.Vertices().size(), 12u * 3 + 12u * 6);
  for (const auto& v : b.Vertices()) EXPECT_LE(glm::length(v.position - glm::vec2(100.0f)), 30.0f + 1e-3f);
}

TEST(OverlayBatch, shapes_of_no_size_add_nothing) {
  OverlayBatch b(nullptr);
  b.AddRect({10, 10}, {10, 30}, glm::vec4(1.0f));
  b.AddDisc({0, 0}, 0.0f, glm::vec4(1.0f));
  b.AddRing({0, 0}, 10.0f, 0.0f, glm::vec4(1.0f));
  // A line between two equal points has no direction, so there is nothing to widen it across.
  b.AddLine({5, 5}, {5, 5}, 3.0f, glm::vec4(1.0f));
  b.AddDisc({0, 0}, std::numeric_limits<float>::quiet_NaN(), glm::vec4(1.0f));
  EXPECT_TRUE(b.Vertices().empty());
}

TEST(OverlayBatch, text_without_a_font_is_skipped_but_shapes_still_draw) {
  OverlayBatch b(nullptr);
  b.AddText("Coins", {0, 0}, 20.0f, glm::vec4(1.0f));
  b.AddTextCentred("Coins", {50, 50}, 20.0f, glm::vec4(1.0f));
  EXPECT_TRUE(b.Vertices().empty());
  b.AddLine({0, 0}, {10, 0}, 2.0f, glm::vec4(1.0f));
  EXPECT_EQ(b.Vertices().size(), 6u);
  // The thickness is split evenly about the line: 2 units around y 0 reach down to y 1.
  EXPECT_FLOAT_EQ(MaxCorner(b).y, 1.0f);
}

// A sprite at x 10..110, y 0..40 drawn from sheet coordinates u 0.25..0.75, v 0.5..1.
struct SpriteFillCase {
  const char* name;
  float fill;
  // True fills from the bottom edge upwards, false from the left edge to the right.
  bool rising;
  glm::vec4 expectedRect;  // min x, min y, max x, max y
  glm::vec4 expectedUv;    // min u, min v, max u, max v
};
void PrintTo(const SpriteFillCase& c, std::ostream* os) { *os << c.name; }

class FilledSprite : public ::testing::TestWithParam<SpriteFillCase> {};

TEST_P(FilledSprite, cuts_the_picture_with_the_rectangle_instead_of_squeezing_it) {
  OverlayBatch b(nullptr);
  b.AddSprite({10.0f, 0.0f}, {110.0f, 40.0f}, {{0.25f, 0.5f}, {0.75f, 1.0f}}, glm::vec4(1.0f), GetParam().fill,
              GetParam().rising);
  ASSERT_EQ(b.Vertices().size(), 6u);
  glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
  for (const auto& v : b.Vertices()) {
    EXPECT_EQ(v.fromSprites, 1.0f);
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    uvLo = glm::min(uvLo, v.uv);
    uvHi = glm::max(uvHi, v.uv);
  }
  const glm::vec4 e = GetParam().expectedRect;
  const glm::vec4 u = GetParam().expectedUv;
  EXPECT_FLOAT_EQ(lo.x, e.x);
  EXPECT_FLOAT_EQ(lo.y, e.y);
  EXPECT_FLOAT_EQ(hi.x, e.z);
  EXPECT_FLOAT_EQ(hi.y, e.w);
  EXPECT_FLOAT_EQ(uvLo.x, u.x);
  EXPECT_FLOAT_EQ(uvLo.y, u.y);
  EXPECT_FLOAT_EQ(uvHi.x, u.z);
  EXPECT_FLOAT_EQ(uvHi.y, u.w);
  // The picture stays the right way up: the top of the rectangle shows the top of the sprite.
  for (const auto& v : b.Vertices()) {
    // Comparing floats exactly works because lo is copied from these same vertices. Tying each
    // corner to its own uv catches a flipped picture, which the ranges checked above would let
    // pass.
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y == lo.y ? u.y : u.w);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x == lo.x ? u.x : u.z);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilledSprite,
    ::testing::Values(SpriteFillCase{"whole", 1.0f, false, {10, 0, 110, 40}, {0.25f, 0.5f, 0.75f, 1.0f}},
                      SpriteFillCase{"left_half", 0.5f, false, {10, 0, 60, 40}, {0.25f, 0.5f, 0.5f, 1.0f}},
                      SpriteFillCase{"bottom_quarter", 0.25f, true, {10, 30, 110, 40}, {0.25f, 0.875f, 0.75f, 1.0f}},
                      SpriteFillCase{"over_full", 2.0f, true, {10, 0, 110, 40}, {0.25f, 0.5f, 0.75f, 1.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OverlayBatch, an_empty_sprite_adds_nothing_and_other_shapes_do_not_sample_the_sprites) {
  OverlayBatch b(nullptr);
  b.AddSprite({0, 0}, {10, 10}, {}, glm::vec4(1.0f), 0.0f);
  b.AddSprite({0, 0}, {10, 10}, {}, glm::vec4(1.0f), std::numeric_limits<float>::quiet_NaN());
  // Here the minimum x lies to the right of the maximum; such a reversed rectangle counts as empty
  // and is not drawn mirrored.
  b.AddSprite({10, 0}, {0, 10}, {}, glm::vec4(1.0f));
  EXPECT_TRUE(b.Vertices().empty());
  b.AddRect({0, 0}, {10, 10}, glm::vec4(1.0f));
  b.AddDisc({5, 5}, 3.0f, glm::vec4(1.0f), 6);
  for (const auto& v : b.Vertices()) EXPECT_EQ(v.fromSprites, 0.0f);
}

}  // namespace

namespace {

struct ClipCase {
  const char* name;
  float top;                // the cut, for a 100 x 100 square from (0, 0)
  std::size_t vertices;     // left after the cut
  float area;               // of what is left
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// Adds half the cross product of two sides for each triangle from index first on. The absolute
// value makes the winding irrelevant, so triangles wound in opposite ways cannot cancel out.
float AreaOf(const std::vector<app::OverlayVertex>& v, std::size_t first) {
  float area = 0.0f;
  for (std::size_t i = first; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i + 1].position - v[i].position;
    const glm::vec2 b = v[i + 2].position - v[i].position;
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

class ClippedSquare : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippedSquare, keeps_only_what_lies_below_the_cut_and_leaves_earlier_shapes_alone) {
  OverlayBatch b(nullptr);
  b.AddRect({0.0f, -50.0f}, {10.0f, -40.0f}, glm::vec4(1.0f));  // drawn before: never cut
  // This count is also the index of the sprite's first vertex, where the cut has to begin.
  const std::size_t first = b.Vertices().size();
  b.AddSprite({0.0f, 0.0f}, {100.0f, 100.0f}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {1.0f, 0.0f, 0.0f, 1.0f});
  b.ClipAbove(first, GetParam().top);
  ASSERT_EQ(b.Vertices().size(), first + GetParam().vertices);
  EXPECT_NEAR(AreaOf(b.Vertices(), first), GetParam().area, 1e-2f);
  for (std::size_t i = first; i < b.Vertices().size(); ++i) {
    const app::OverlayVertex& v = b.Vertices()[i];
    EXPECT_GE(v.position.y, GetParam().top - 1e-3f);
    // The picture is cut, not squeezed: v follows y.
    EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(v.fromSprites, 1.0f);
  }
  // The earlier rectangle lies above all the cuts in the table, so it survives only if ClipAbove
  // leaves vertices before first alone.
  EXPECT_FLOAT_EQ(b.Vertices()[0].position.y, -50.0f);
}

// A cut at 30 turns the triangle with two corners below it into a quad, which is two triangles,
// and leaves the other a smaller triangle: 9 vertices covering 100 * 70 = 7000. A cut exactly at
// the bottom edge must leave nothing, not slivers without area.
INSTANTIATE_TEST_SUITE_P(Cases, ClippedSquare,
                         ::testing::Values(ClipCase{"cut_above_it", -10.0f, 6, 10000.0f},
                                           ClipCase{"cut_through_it", 30.0f, 9, 7000.0f},
                                           ClipCase{"cut_at_its_bottom", 100.0f, 0, 0.0f},
                                           ClipCase{"cut_below_it", 140.0f, 0, 0.0f}));

}  // namespace
