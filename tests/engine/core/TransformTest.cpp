/*
 * Builds small object hierarchies and checks the positions, directions and matrices that their
 * transforms report. Most tests write local values on a parent or child and read the world result,
 * or set a world value and read the local one back. Others cover rotation helpers, child order and
 * look-up by path. World matrices are kept from the last RefreshWorldMatrices pass, so that test
 * has to refresh before comparing them.
 */
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Compares by the distance between the two points, since rotations leave small rounding errors,
// and prints both vectors on failure.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_LT(glm::length(a - b), tol) << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(Transform, world_pose_follows_the_parent_chain) {
  Engine e;
  GameObject& parent = e.CreateObject("p");
  GameObject& child = e.CreateObject("c", &parent.transform());
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().localScale = Vec3(2.0f);
  child.transform().localPosition = {0, 0, 1};
  // Forward of a 90-degree yaw is +X; scaled by 2.
  ExpectNear(child.transform().Position(), {12, 0, 0});
  // Forward stays a unit vector; the parent's scale of 2 stretches positions but not directions.
  ExpectNear(child.transform().Forward(), {1, 0, 0});
  ExpectNear(child.transform().InverseTransformPoint(child.transform().Position()), {0, 0, 0});
  // The target is 4 along world +Z from the parent at (10, 0, 0). Undoing the yaw turns that to
  // -X, and dividing by the scale of 2 gives -2.
  child.transform().SetPosition({10, 0, 4});
  ExpectNear(child.transform().localPosition, {-2, 0, 0});  // world +Z is the parent's -X
}

TEST(Transform, reparenting_keeps_the_world_pose_or_the_local_pose_as_asked) {
  Engine e;
  GameObject& a = e.CreateObject("a");
  GameObject& b = e.CreateObject("b");
  GameObject& item = e.CreateObject("item");
  a.transform().localPosition = {5, 0, 0};
  item.transform().localPosition = {1, 2, 3};
  // By default the world pose is kept, so the local x becomes 1 - 5 = -4.
  item.transform().SetParent(&a.transform());
  ExpectNear(item.transform().Position(), {1, 2, 3});
  ExpectNear(item.transform().localPosition, {-4, 2, 3});
  b.transform().localPosition = {0, 10, 0};
  // With false the local pose is kept and the world pose moves: (-4, 2, 3) under a parent at (0,
  // 10, 0) is (-4, 12, 3).
  item.transform().SetParent(&b.transform(), false);
  ExpectNear(item.transform().localPosition, {-4, 2, 3});
  ExpectNear(item.transform().Position(), {-4, 12, 3});
  // A transform never becomes its own ancestor.
  b.transform().SetParent(&item.transform());
  EXPECT_EQ(b.transform().Parent(), nullptr);
}

TEST(Transform, euler_angles_round_trip_and_look_at_points_forward) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {80, 10, 350}};
  for (const Vec3& deg : cases) {
    const Quat q = QuatFromEuler(deg);
    // Different angle triples can describe the same rotation, so the rotations are compared and
    // not the angles.
    const Quat back = QuatFromEuler(EulerFromQuat(q));
    EXPECT_LT(AngleBetween(q, back), 1e-2f) << glm::to_string(deg);
  }
  Engine e;
  GameObject& o = e.CreateObject("o");
  o.transform().localPosition = {1, 0, 1};
  o.transform().LookAt(Vec3(1, 0, 5));
  ExpectNear(o.transform().Forward(), {0, 0, 1});
  // From (1, 0, 1) the target lies 4 units along -X. With up at +Y, the right-hand side is then
  // +Z.
  o.transform().LookAt(Vec3(-3, 0, 1));
  ExpectNear(o.transform().Forward(), {-1, 0, 0});
  ExpectNear(o.transform().Up(), {0, 1, 0});
  ExpectNear(o.transform().Right(), {0, 0, 1});
}

TEST(Transform, rotate_towards_turns_by_at_most_the_given_angle) {
  const Quat from = QuatFromEuler({0, 0, 0});
  const Quat to = QuatFromEuler({0, 90, 0});
  EXPECT_NEAR(AngleBetween(from, RotateTowards(from, to, 30.0f)), 30.0f, 0.05f);
  // 120 degrees is more than the 90 between the two, so the turn ends at the target and does not
  // overshoot.
  EXPECT_NEAR(AngleBetween(to, RotateTowards(from, to, 120.0f)), 0.0f, 0.05f);
}

TEST(Transform, children_keep_their_order_and_paths_find_them) {
  Engine e;
  GameObject& root = e.CreateObject("Root");
  GameObject& a = e.CreateObject("A", &root.transform());
  GameObject& b = e.CreateObject("B", &root.transform());
  GameObject& deep = e.CreateObject("Deep", &b.transform());
  EXPECT_EQ(&root.transform().GetChild(0), &a.transform());
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
  EXPECT_EQ(e.FindByPath("Root/B/Deep"), &deep);
  EXPECT_EQ(e.FindByPath("Root/Nope"), nullptr);
  // Find starts below the transform it is called on, so its path leaves out "Root", which
  // FindByPath needs.
  EXPECT_EQ(root.transform().Find("B/Deep"), &deep.transform());
}

TEST(Transform, world_matrices_refreshed_in_one_pass_match_the_parent_chain) {
  Engine e;
  GameObject& root = e.CreateObject("root");
  GameObject& arm = e.CreateObject("arm", &root.transform());
  GameObject& hand = e.CreateObject("hand", &arm.transform());
  root.transform().localPosition = {3, 0, 1};
  root.transform().SetEulerAngles({0, 90, 0});
  arm.transform().localScale = Vec3(2.0f);
  arm.transform().localPosition = {0, 1, 0};
  hand.transform().localPosition = {0, 0, 1.5f};
  e.RefreshWorldMatrices();
  for (const GameObject* o : {&root, &arm, &hand}) {
    // Compared exactly, with no tolerance, so the single pass must give the very values that
    // walking up the parents gives.
    EXPECT_EQ(o->transform().WorldMatrix(), o->transform().LocalToWorld()) << o->name;
  }
  // LocalToWorld sees this write at once, while WorldMatrix keeps the value from the last pass.
  hand.transform().localPosition = {1, 0, 0};
  EXPECT_NE(hand.transform().WorldMatrix(), hand.transform().LocalToWorld()) << "stale until the next pass";
  e.RefreshWorldMatrices();
  EXPECT_EQ(hand.transform().WorldMatrix(), hand.transform().LocalToWorld());
}

}  // namespace
