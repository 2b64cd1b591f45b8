#include "app/window/DemoYard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/window/DemoWalker.h"
#include "app/window/MarkerCollector.h"
#include "engine/GameObject.h"

namespace {

using app::DrawList;
using app::MarkerCollector;
using app::Primitive;

class DemoYardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream err;
    ASSERT_TRUE(hooks_.setUp(engine_, err)) << err.str();
  }
  engine::Engine engine_;
  app::WindowHooks hooks_ = app::DemoYard::Hooks();
};

TEST_F(DemoYardTest, steering_walks_the_player_at_its_speed_and_turns_it_that_way) {
  hooks_.steer(engine_, {1.0f, 0.0f});
  for (int i = 0; i < 50; ++i) engine_.RunFrame(0.02);  // one second of whole steps
  const engine::GameObject* player = engine_.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->transform().Position().x, 4.0f, 0.05f);
  EXPECT_NEAR(player->transform().Forward().x, 1.0f, 1e-3f);
  hooks_.steer(engine_, {0.0f, 0.0f});
  engine_.RunFrame(0.5);
  EXPECT_NEAR(player->transform().Position().x, 4.0f, 0.05f) << "a released stick stops it";
}

TEST_F(DemoYardTest, a_paused_game_does_not_walk) {
  engine_.time().timeScale = 0.0f;
  hooks_.steer(engine_, {0.0f, 1.0f});
  for (int i = 0; i < 10; ++i) engine_.RunFrame(0.05);
  EXPECT_FLOAT_EQ(engine_.FindWithTag("Player")->transform().Position().z, 0.0f);
}

TEST_F(DemoYardTest, markers_draw_leaves_only_with_the_player_as_a_labelled_capsule_in_view) {
  DrawList list;
  hooks_.collect(engine_, list);
  // The player plus the yard's six things; the Yard group itself is not drawn.
  const std::size_t things = engine_.FindByName("Yard")->transform().ChildCount();
  EXPECT_EQ(list.meshes.size(), things + 1);
  const auto capsules = std::count_if(list.meshes.begin(), list.meshes.end(),
                                      [](const app::MeshInstance& m) { return m.shape == Primitive::Capsule; });
  EXPECT_EQ(capsules, 1);
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "Player");
  EXPECT_TRUE(list.camera.orthographic);
}

TEST_F(DemoYardTest, inactive_objects_are_not_drawn_and_the_camera_follows_the_player) {
  DrawList before;
  hooks_.collect(engine_, before);
  engine_.FindByName("Shed")->SetActive(false);
  engine_.FindWithTag("Player")->transform().SetPosition({5.0f, 0.0f, 5.0f});
  DrawList after;
  hooks_.collect(engine_, after);
  EXPECT_EQ(after.meshes.size(), before.meshes.size() - 1);
  const glm::vec3 offset = after.camera.position - before.camera.position;
  EXPECT_NEAR(offset.x, 5.0f, 1e-4f);
  EXPECT_NEAR(offset.z, 5.0f, 1e-4f);
}

TEST(MarkerCollector, colours_are_stable_per_name) {
  EXPECT_EQ(MarkerCollector::ColourFor("Crate"), MarkerCollector::ColourFor("Crate"));
  EXPECT_EQ(MarkerCollector::ColourFor("").a, 1.0f);
}

}  // namespace
