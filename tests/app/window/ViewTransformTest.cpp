/*
 * Checks the mapping from world positions to window pixels, whose origin is the top left corner
 * with y down, and the clamping of labels to the visible area. The camera tests build a
 * ViewTransform from a camera and a viewport size and project known points through it. The label
 * tests call KeptOnScreen, which takes a centre, half extents, the screen size and the height of a
 * top bar.
 */
#include "app/window/ViewTransform.h"

#include <gtest/gtest.h>

#include "app/draw/MarkerCollector.h"

namespace {

using app::MarkerCollector;
using app::ViewCamera;
using app::ViewTransform;

// The middle of this viewport is (270, 480), which the follow camera must give for its focus.
constexpr glm::ivec2 kPortrait{540, 960};

TEST(ViewTransform, follow_camera_puts_its_focus_in_the_middle_of_the_screen) {
  const glm::vec3 focus(3.0f, 0.0f, -2.0f);
  const ViewTransform view(MarkerCollector::FollowCamera(focus), kPortrait);
  const auto p = view.WorldToScreen(focus);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 270.0f, 0.5f);
  EXPECT_NEAR(p->y, 480.0f, 0.5f);
}

TEST(ViewTransform, world_right_is_screen_right_and_world_forward_is_screen_up) {
  const ViewTransform view(MarkerCollector::FollowCamera(glm::vec3(0.0f)), kPortrait);
  const auto centre = *view.WorldToScreen({0, 0, 0});
  const auto right = *view.WorldToScreen({1, 0, 0});
  const auto ahead = *view.WorldToScreen({0, 0, 1});
  // Both a step forward and a step up move a point up the screen, which needs a camera tilted down
  // rather than level or straight overhead.
  const auto above = *view.WorldToScreen({0, 1, 0});
  EXPECT_GT(right.x, centre.x + 10.0f);
  EXPECT_NEAR(right.y, centre.y, 0.5f);
  EXPECT_LT(ahead.y, centre.y - 10.0f);
  EXPECT_LT(above.y, centre.y - 10.0f);
}

TEST(ViewTransform, orthographic_size_is_half_the_view_height) {
  ViewCamera camera;  // looking along +Z, level
  camera.position = {0.0f, 0.0f, -10.0f};
  camera.orthographicSize = 5.0f;
  const ViewTransform view(camera, kPortrait);
  EXPECT_NEAR(view.WorldToScreen({0.0f, 5.0f, 0.0f})->y, 0.0f, 0.5f);
  EXPECT_NEAR(view.WorldToScreen({0.0f, -5.0f, 0.0f})->y, 960.0f, 0.5f);
  // Half the view height is 5, so 10 world units span the 960 pixels.
  EXPECT_NEAR(view.MetresPerPixel(), 10.0f / 960.0f, 1e-6f);
}

TEST(ViewTransform, points_behind_a_perspective_camera_have_no_screen_position) {
  ViewCamera camera;
  camera.orthographic = false;
  camera.position = {0.0f, 0.0f, 0.0f};
  const ViewTransform view(camera, kPortrait);
  EXPECT_TRUE(view.WorldToScreen({0.0f, 0.0f, 5.0f}).has_value());
  // Without this rejection the perspective divide by a negative depth would mirror the point back
  // onto the screen.
  EXPECT_FALSE(view.WorldToScreen({0.0f, 0.0f, -5.0f}).has_value());
}

// A zero view height and a 0/0 aspect ratio would put infinities or NaN into a plain projection,
// and the near plane also lies beyond the far one.
TEST(ViewTransform, degenerate_cameras_and_viewports_still_give_finite_matrices) {
  ViewCamera camera;
  camera.orthographicSize = 0.0f;
  camera.nearPlane = 5.0f;
  camera.farPlane = 1.0f;
  const ViewTransform view(camera, {0, 0});
  const glm::mat4 m = view.ViewProjection();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
  }
}

}  // namespace

namespace {

struct KeptCase {
  const char* what;
  glm::vec2 at;
  glm::vec2 expected;  // for a 40 x 20 label on 540 x 960 under a 100-pixel bar
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.what; }

class KeptLabel : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptLabel, a_warning_label_is_pushed_inside_the_screen_below_the_top_bar) {
  // Half extents of 20 x 10 limit the centre to x from 20 to 520 and y from 100 + 10 = 110 to 960
  // - 10 = 950.
  const glm::vec2 kept = app::KeptOnScreen(GetParam().at, {20.0f, 10.0f}, {540.0f, 960.0f}, 100.0f);
  EXPECT_NEAR(kept.x, GetParam().expected.x, 1e-3f) << GetParam().what;
  EXPECT_NEAR(kept.y, GetParam().expected.y, 1e-3f) << GetParam().what;
}

// These descriptions hold spaces and colons, which googletest does not accept in test names, so
// the cases keep their default index names and the checks print the description.
INSTANTIATE_TEST_SUITE_P(Cases, KeptLabel,
                         ::testing::Values(KeptCase{"on screen: where it is", {270, 480}, {270, 480}},
                                           KeptCase{"under the bar", {270, 60}, {270, 110}},
                                           KeptCase{"above the screen", {270, -400}, {270, 110}},
                                           KeptCase{"off the left", {-30, 480}, {20, 480}},
                                           KeptCase{"off the bottom right", {900, 2000}, {520, 950}}));

// The label is 800 x 1000 and the room 540 x 860, so no centre satisfies both edges. The middle of
// the room is used instead: 540/2 = 270 and (100 + 960)/2 = 530.
TEST(KeptLabel, a_label_larger_than_the_room_left_is_centred_in_it) {
  const glm::vec2 kept = app::KeptOnScreen({0, 0}, {400.0f, 500.0f}, {540.0f, 960.0f}, 100.0f);
  EXPECT_NEAR(kept.x, 270.0f, 1e-3f);
  EXPECT_NEAR(kept.y, 530.0f, 1e-3f);
}

}  // namespace
