/*
 * Checks, as a table, how many screen pixels one interface unit covers under each scale mode. A
 * case holds a rule, a screen size, a density and the expected factor, and one parameterized test
 * runs them all through CanvasPixelsPerUnit. Besides plain ratios the table covers unusable input,
 * such as a missing reference size, a NaN match or an unknown density, for which the factor must
 * still be a usable number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/present/CanvasScale.h"

namespace engine {
namespace {

struct ScaleCase {
  const char* what;
  CanvasScaleRule rule;
  Vec2 screen;
  float pixelsPerInch;
  float expected;
};
// GoogleTest finds this overload through the namespace of ScaleCase and prints the case's name on
// failure, where it would otherwise dump raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

constexpr CanvasScaleMode kPixels = CanvasScaleMode::ConstantPixelSize;
constexpr CanvasScaleMode kScreen = CanvasScaleMode::ScaleWithScreenSize;
constexpr CanvasScaleMode kPhysical = CanvasScaleMode::ConstantPhysicalSize;
// NaN compares false with everything, so an ordinary clamp to 0..1 need not catch it.
const float kNan = std::numeric_limits<float>::quiet_NaN();

class CanvasScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTable, one_interface_unit_covers_the_pixels_the_rule_gives_on_that_screen) {
  const ScaleCase& c = GetParam();
  EXPECT_NEAR(CanvasPixelsPerUnit(c.rule, c.screen, c.pixelsPerInch), c.expected, 1e-4f) << c.what;
}

// A rule lists mode, reference size, match and reference density. Match 0 takes the width ratio
// and 1 the height ratio: 1080 x 2400 against 1080 x 1920 gives 1 or 2400 / 1920 = 1.25. Between
// them the blend is geometric: in landscape the ratios 1.778 and 0.5625 multiply to 1, so halfway
// gives 1, where a plain average would give 1.17. Physical size divides densities, 480 / 160 = 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaleTable,
    ::testing::Values(
        ScaleCase{"pixel size ignores the screen", {kPixels, {540, 960}, 0.0f, 160.0f}, {1080, 1920}, 400.0f, 1.0f},
        ScaleCase{"the reference screen itself", {kScreen, {540, 960}, 0.0f, 160.0f}, {540, 960}, 0.0f, 1.0f},
        ScaleCase{"a phone twice the reference by width", {kScreen, {540, 960}, 0.0f, 160.0f}, {1080, 1920}, 0.0f, 2.0f},
        ScaleCase{"a phone twice the reference by height", {kScreen, {540, 960}, 1.0f, 160.0f}, {1080, 1920}, 0.0f, 2.0f},
        ScaleCase{"half the reference", {kScreen, {1080, 1920}, 0.5f, 160.0f}, {540, 960}, 0.0f, 0.5f},
        ScaleCase{"a taller phone follows its width", {kScreen, {1080, 1920}, 0.0f, 160.0f}, {1080, 2400}, 0.0f, 1.0f},
        ScaleCase{"a taller phone by height", {kScreen, {1080, 1920}, 1.0f, 160.0f}, {1080, 2400}, 0.0f, 1.25f},
        ScaleCase{"landscape by width", {kScreen, {1080, 1920}, 0.0f, 160.0f}, {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
        ScaleCase{"landscape by height", {kScreen, {1080, 1920}, 1.0f, 160.0f}, {1920, 1080}, 0.0f, 1080.0f / 1920.0f},
        ScaleCase{"landscape halfway blends geometrically", {kScreen, {1080, 1920}, 0.5f, 160.0f}, {1920, 1080}, 0.0f, 1.0f},
        ScaleCase{"a match above one counts as one", {kScreen, {1080, 1920}, 7.0f, 160.0f}, {1080, 2400}, 0.0f, 1.25f},
        ScaleCase{"a match that is not a number follows the width", {kScreen, {1080, 1920}, kNan, 160.0f}, {2160, 2400},
                  0.0f, 2.0f},
        ScaleCase{"no reference width: the height decides", {kScreen, {0, 960}, 0.0f, 160.0f}, {1080, 1920}, 0.0f, 2.0f},
        ScaleCase{"no reference height: the width decides", {kScreen, {540, -5}, 1.0f, 160.0f}, {1080, 1920}, 0.0f, 2.0f},
        ScaleCase{"no reference at all", {kScreen, {0, kNan}, 0.5f, 160.0f}, {1080, 1920}, 0.0f, 1.0f},
        ScaleCase{"a dense screen keeps the physical size", {kPhysical, {1080, 1920}, 0.0f, 160.0f}, {1080, 1920}, 480.0f,
                  3.0f},
        ScaleCase{"an unknown density is the reference one", {kPhysical, {1080, 1920}, 0.0f, 160.0f}, {1080, 1920}, 0.0f,
                  1.0f},
        ScaleCase{"no reference density", {kPhysical, {1080, 1920}, 0.0f, 0.0f}, {1080, 1920}, 320.0f, 1.0f}));

}  // namespace
}  // namespace engine
