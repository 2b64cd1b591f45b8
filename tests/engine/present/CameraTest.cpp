/*
 * Checks the camera's mapping between world, viewport and screen, in both projections. Viewport
 * points run from 0 to 1 across the screen and screen points are in pixels, while z in both
 * carries the depth in front of the camera. Forward mappings are compared with numbers worked out
 * by hand, and the reverse ones by going there and back. The screen size comes from the interface
 * service, so it has to be set before a camera is asked for anything.
 */
#include "engine/present/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/present/InterfaceService.h"

namespace engine {
namespace {

void ExpectVec(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class Cameras : public ::testing::Test {
 protected:
  // 1000 x 500 gives an aspect of 2, on which the expected widths below rest.
  void SetUp() override { engine.GetService<InterfaceService>().SetScreenSize({1000, 500}); }
  Camera& Make(bool orthographic) {
    auto& c = engine.CreateObject("Main Camera").AddComponent<Camera>();
    c.orthographic = orthographic;
    c.orthographicSize = 5.0f;
    c.fieldOfView = 90.0f;
    return c;
  }
  Engine engine;
};

TEST_F(Cameras, an_orthographic_camera_maps_its_size_to_the_screen_edges) {
  Camera& cam = Make(true);
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
  ExpectVec(cam.WorldToViewportPoint({0, 0, 7}), {0.5f, 0.5f, 7}, "centre");
  // The orthographic size is half the visible height: 5 units up and, at aspect 2, 10 units
  // sideways reach the edges. Depth does not change this.
  ExpectVec(cam.WorldToViewportPoint({10, 5, 3}), {1, 1, 3}, "top right at any depth");
  ExpectVec(cam.WorldToViewportPoint({-10, -5, 30}), {0, 0, 30}, "bottom left");
  // x = 5 is half of the 10 units to the right edge, so 0.75 of the width, or 750 pixels.
  ExpectVec(cam.WorldToScreenPoint({5, 0, 1}), {750, 250, 1}, "pixels");
}

TEST_F(Cameras, a_perspective_camera_narrows_with_its_field_of_view_and_distance) {
  Camera& cam = Make(false);
  // A 90 degree field of view is 45 degrees to each side, so at depth 4 the visible half height is
  // also 4 and the half width 8.
  ExpectVec(cam.WorldToViewportPoint({0, 4, 4}), {0.5f, 1.0f, 4}, "top edge at 45 degrees");
  ExpectVec(cam.WorldToViewportPoint({8, 0, 4}), {1.0f, 0.5f, 4}, "right edge, aspect 2");
  EXPECT_LT(cam.WorldToViewportPoint({0, 0, -3}).z, 0.0f) << "behind the camera";
}

TEST_F(Cameras, viewport_points_turn_back_into_the_same_world_points_for_a_moved_camera) {
  for (bool orthographic : {true, false}) {
    Camera& cam = Make(orthographic);
    cam.transform().localPosition = {3, 12, -8};
    cam.transform().SetLocalEulerAngles({40, 25, 0});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, 1, 5), Vec3(-4, 0, 9)}) {
      // The depth in z must survive the first mapping, since without it a viewport point names a
      // whole line of world points.
      ExpectVec(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p,
                orthographic ? "orthographic" : "perspective");
    }
  }
}

TEST_F(Cameras, a_screen_ray_leaves_the_near_plane_toward_what_that_pixel_shows) {
  for (bool orthographic : {true, false}) {
    Camera& cam = Make(orthographic);
    cam.transform().localPosition = {0, 10, 0};
    cam.transform().SetLocalEulerAngles({90, 0, 0});  // looking straight down
    Vec3 target{2, 0, 1};
    Vec3 screen = cam.WorldToScreenPoint(target);
    Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
    // The ground is y = 0, so solving origin.y + t * direction.y = 0 gives t. The camera looks
    // down, so direction.y is not zero.
    float t = (0.0f - ray.origin.y) / ray.direction.y;  // where it meets the ground
    ExpectVec(ray.GetPoint(t), target, orthographic ? "orthographic" : "perspective");
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  }
}

TEST_F(Cameras, the_main_camera_is_the_one_tagged_so_else_the_first_active_one) {
  Camera& first = Make(true);
  Camera& tagged = Make(true);
  EXPECT_EQ(Camera::Main(engine), &first);
  tagged.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(engine), &tagged);
  // An inactive camera does not count even with the tag, so the choice falls back to the first
  // one.
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), &first);
}

}  // namespace
}  // namespace engine
