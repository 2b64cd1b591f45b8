/*
 * Checks how an on-screen drag, a gamepad and keys turn into one deflection with x to the right
 * and y up. The two table-driven suites feed a single source into a fresh stick and compare the
 * result within a small tolerance. The plain tests put several sources on one stick to pin their
 * precedence (held pointer, then pad, then keys), and cover the pad's dead zone and unusable
 * numbers.
 */
#include "app/window/StickInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using app::KeyState;
using app::StickInput;

struct DragCase {
  const char* name;
  glm::vec2 drag;  // pixels from the press, y down
  glm::vec2 expected;
};
// googletest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class StickDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(StickDrag, deflection_is_the_drag_over_the_radius_with_up_positive) {
  StickInput stick(100.0f);
  stick.PointerDown({300.0f, 500.0f});
  stick.PointerMove(glm::vec2(300.0f, 500.0f) + GetParam().drag);
  EXPECT_NEAR(stick.Deflection().x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(stick.Deflection().y, GetParam().expected.y, 1e-4f);
  EXPECT_LE(glm::length(stick.Knob() - stick.Origin()), 100.0f + 1e-3f);
}

// The drag beyond the ring is 500 pixels long, so it is cut to the radius with its direction kept:
// 300/500 = 0.6 and, with y flipped, -400/500 = -0.8.
INSTANTIATE_TEST_SUITE_P(Cases, StickDrag,
                         ::testing::Values(DragCase{"right", {100, 0}, {1, 0}},
                                           DragCase{"up", {0, -50}, {0, 0.5f}},
                                           DragCase{"down_left", {-30, 40}, {-0.3f, -0.4f}},
                                           DragCase{"beyond_the_ring", {300, 400}, {0.6f, -0.8f}},
                                           DragCase{"no_drag", {0, 0}, {0, 0}}),
                         [](const auto& row) { return std::string(row.param.name); });

struct KeyCase {
  const char* name;
  KeyState keys;
  glm::vec2 expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class StickKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StickKeys, keys_steer_with_diagonals_normalised) {
  StickInput stick;
  stick.SetKeys(GetParam().keys);
  EXPECT_NEAR(stick.Deflection().x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(stick.Deflection().y, GetParam().expected.y, 1e-4f);
}

// About 0.7071, which gives a diagonal the same length of 1 as a single key.
const float kDiag = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Cases, StickKeys,
                         ::testing::Values(KeyCase{"up", {true, false, false, false}, {0, 1}},
                                           KeyCase{"up_right", {true, false, false, true}, {kDiag, kDiag}},
                                           KeyCase{"down_left", {false, true, true, false}, {-kDiag, -kDiag}},
                                           KeyCase{"opposites_cancel", {true, true, true, true}, {0, 0}},
                                           KeyCase{"nothing", {}, {0, 0}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StickInput, a_held_pointer_wins_over_pad_and_keys_and_letting_go_hands_back) {
  StickInput stick(50.0f);
  stick.SetKeys({false, false, false, true});
  stick.SetPad({0.0f, 1.0f});  // pad pulled down
  EXPECT_NEAR(stick.Deflection().y, -1.0f, 1e-4f) << "the pad wins over keys";
  stick.PointerDown({10.0f, 10.0f});
  stick.PointerMove({10.0f, -15.0f});
  EXPECT_NEAR(stick.Deflection().y, 0.5f, 1e-4f);
  stick.PointerUp();
  // The pad must be centred first, since a deflected pad would still win over the keys.
  stick.SetPad({0.0f, 0.0f});
  EXPECT_NEAR(stick.Deflection().x, 1.0f, 1e-4f) << "back to the keys";
  stick.PointerMove({500.0f, 500.0f});
  EXPECT_FALSE(stick.PointerHeld()) << "moving without a press steers nothing";
}

TEST(StickInput, pad_ignores_its_dead_zone_and_reaches_full_deflection) {
  StickInput stick;
  stick.SetPad({0.15f, 0.0f});
  EXPECT_EQ(stick.Deflection(), glm::vec2(0.0f));
  stick.SetPad({1.0f, 0.0f});
  EXPECT_NEAR(stick.Deflection().x, 1.0f, 1e-4f);
  // The travel outside the dead zone is stretched over the full range: 0.6 giving 0.5 fits a
  // linear stretch from 0.2, (0.6 - 0.2) / (1 - 0.2).
  stick.SetPad({0.6f, 0.0f});
  EXPECT_NEAR(stick.Deflection().x, 0.5f, 1e-4f);
  // One NaN axis discards the whole sample, so the full y deflection is dropped as well.
  stick.SetPad({std::numeric_limits<float>::quiet_NaN(), 1.0f});
  EXPECT_EQ(stick.Deflection(), glm::vec2(0.0f));
}

TEST(StickInput, a_bad_radius_falls_back_to_a_usable_one) {
  StickInput stick;
  stick.SetRadius(std::numeric_limits<float>::infinity());
  stick.PointerDown({0.0f, 0.0f});
  stick.PointerMove({40.0f, 0.0f});
  // A 40-pixel drag giving 0.5 means the radius in use is 80.
  EXPECT_NEAR(stick.Deflection().x, 0.5f, 1e-4f);
  // The new radius applies to the drag already held, with no further move.
  stick.SetRadius(0.0f);
  EXPECT_NEAR(stick.Deflection().x, 1.0f, 1e-4f);
}

}  // namespace
