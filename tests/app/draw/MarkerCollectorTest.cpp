/*
 * Checks the plain markers drawn for a scene from its object tree alone: which objects get a shape
 * or a label, where the camera stands and how a name becomes a colour. The fixture builds a small
 * tree with a tagged player, and each test collects it into a fresh DrawList and reads the result.
 */
#include "app/draw/MarkerCollector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"

namespace {

using app::DrawList;
using app::MarkerCollector;
using app::Primitive;

class MarkerCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& player = engine_.CreateObject("Hero");
    player.tag = "Player";
    player.transform().localPosition = {2.0f, 0.0f, 1.0f};
    engine::GameObject& yard = engine_.CreateObject("Yard");
    // Having children is what makes Yard a group; without Gate and Shed it would be a leaf and
    // count as a fourth mesh.
    engine_.CreateObject("Gate", &yard.transform());
    engine_.CreateObject("Shed", &yard.transform());
  }
  engine::Engine engine_;
};

TEST_F(MarkerCollectorTest, leaves_are_drawn_and_groups_are_not_with_the_player_a_labelled_capsule) {
  DrawList list;
  MarkerCollector::Collect(engine_, list);
  ASSERT_EQ(list.meshes.size(), 3u) << "Hero, Gate and Shed; the Yard group is not a thing";
  EXPECT_EQ(std::count_if(list.meshes.begin(), list.meshes.end(),
                          [](const app::MeshInstance& m) { return m.shape == Primitive::Capsule; }),
            1);
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "Hero");
}

TEST_F(MarkerCollectorTest, inactive_objects_are_skipped_and_the_camera_follows_the_player) {
  DrawList before;
  MarkerCollector::Collect(engine_, before);
  engine_.FindByName("Shed")->SetActive(false);
  // From (2, 0, 1) to (7, 0, 6) is 5 along x and z, and the camera must shift by the same amount.
  engine_.FindWithTag("Player")->transform().SetPosition({7.0f, 0.0f, 6.0f});
  DrawList after;
  MarkerCollector::Collect(engine_, after);
  EXPECT_EQ(after.meshes.size(), before.meshes.size() - 1);
  const glm::vec3 moved = after.camera.position - before.camera.position;
  EXPECT_NEAR(moved.x, 5.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 5.0f, 1e-4f);
  EXPECT_TRUE(after.camera.orthographic);
}

TEST(MarkerCollector, colours_are_stable_per_name) {
  EXPECT_EQ(MarkerCollector::ColourFor("Crate"), MarkerCollector::ColourFor("Crate"));
  // An empty name still gives an opaque colour.
  EXPECT_EQ(MarkerCollector::ColourFor("").a, 1.0f);
}

}  // namespace
