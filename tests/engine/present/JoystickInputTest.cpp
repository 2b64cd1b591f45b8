/*
 * Checks that a virtual stick stays within a circle of radius 1, whether it is set by script or
 * dragged by touch. A touch needs PointerDown first, which fixes the centre and radius that later
 * moves are measured against.
 */
#include "engine/present/JoystickInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(JoystickInput, a_scripted_deflection_is_kept_inside_the_unit_disc) {
  struct Case {
    float h, v, expectH, expectV;
  };
  // (3, 4) has length 5 and is scaled to (0.6, 0.8), which keeps its direction. A NaN axis counts
  // as 0 and leaves the other untouched.
  for (const Case& c : {Case{0.3f, -0.4f, 0.3f, -0.4f}, Case{3.0f, 4.0f, 0.6f, 0.8f},
                        Case{-2.0f, 0.0f, -1.0f, 0.0f},
                        Case{std::nanf(""), 0.5f, 0.0f, 0.5f}}) {
    JoystickInput stick;
    stick.SetDeflection(c.h, c.v);
    EXPECT_NEAR(stick.Horizontal(), c.expectH, 1e-6f) << c.h << "," << c.v;
    EXPECT_NEAR(stick.Vertical(), c.expectV, 1e-6f) << c.h << "," << c.v;
  }
}

TEST(JoystickInput, a_touch_deflects_by_its_drag_over_the_radius_from_where_it_went_down) {
  JoystickInput stick;
  stick.PointerDown({100.0f, 200.0f}, 50.0f);
  EXPECT_TRUE(stick.IsHeld());
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f);
  stick.PointerMove({125.0f, 225.0f});  // right and up
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f);
  // A drag of 200 over a radius of 50 would be 4, so it is cut to full deflection.
  stick.PointerMove({100.0f, 0.0f});  // far down: full deflection
  EXPECT_FLOAT_EQ(stick.Vertical(), -1.0f);
  stick.PointerMove({100.0f, 200.0f});
  EXPECT_TRUE(stick.IsHeld()) << "a finger back at the centre is still down";
  stick.PointerUp();
  EXPECT_FALSE(stick.IsHeld());
  stick.PointerMove({300.0f, 200.0f});
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f) << "moving without a touch steers nothing";
}

}  // namespace
}  // namespace engine
