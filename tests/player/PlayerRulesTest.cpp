/*
 * Checks the pure rules behind walking, with no engine or scene: the camera's heading on the
 * ground, the walk direction made from stick and heading, and the status chosen for a step.
 * CameraAngle feeds StickDirection, so the second test checks the two as a pair and would catch a
 * sign flipped in either one.
 */
#include <gtest/gtest.h>

#include "player/PlayerRules.h"

using engine::Vec3;
using game::PlayerStatus;

namespace {

struct AngleCase {
  const char* name;
  Vec3 cameraForward;
  float degrees;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class CameraHeading : public ::testing::TestWithParam<AngleCase> {};

// Height is ignored: (0.5, -0.7, 0.5) leaves equal parts right and forward, hence 45 degrees.
TEST_P(CameraHeading, is_the_signed_angle_from_world_forward_on_the_ground) {
  EXPECT_NEAR(game::CameraAngle(GetParam().cameraForward), GetParam().degrees, 1e-3f);
}

// The last rows bracket the cutoff for a view with no usable heading: a sideways part of 1e-9
// still gives 90, while 1e-17 falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    PlayerRules, CameraHeading,
    ::testing::Values(AngleCase{"forward", Vec3(0, 0, 1), 0.0f}, AngleCase{"right", Vec3(1, 0, 0), 90.0f},
                      AngleCase{"left", Vec3(-1, 0, 0), -90.0f}, AngleCase{"behind", Vec3(0, 0, -1), 180.0f},
                      AngleCase{"tilted_down_right", Vec3(0.5f, -0.7f, 0.5f), 45.0f},
                      AngleCase{"straight_down", Vec3(0, -1, 0), 0.0f}, AngleCase{"almost_down_but_above_the_cutoff", Vec3(1e-9f, -1, 0), 90.0f},
                      AngleCase{"nearly_straight_down", Vec3(1e-17f, -1, 0), 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerRules, pushing_the_stick_up_walks_away_from_the_camera) {
  for (const Vec3& forward : {Vec3(0, -1, 1), Vec3(1, -1, 0), Vec3(-1, -0.5f, -1)}) {
    const Vec3 flat = glm::normalize(Vec3(forward.x, 0, forward.z));
    const Vec3 walk = game::StickDirection(0.0f, 1.0f, game::CameraAngle(forward));
    EXPECT_NEAR(glm::length(walk - flat), 0.0f, 1e-5f);
    const Vec3 right = game::StickDirection(1.0f, 0.0f, game::CameraAngle(forward));
    EXPECT_NEAR(glm::dot(right, flat), 0.0f, 1e-5f);
    // With forward on +z and right on +x the cross product is +y, so a mirrored result would turn
    // this negative.
    EXPECT_GT(glm::cross(flat, right).y, 0.0f) << "right of the view, not left";
  }
  // The input already has length 1 (0.36 + 0.64), and turning it by the camera angle must keep
  // that.
  EXPECT_NEAR(glm::length(game::StickDirection(0.6f, 0.8f, 33.0f)), 1.0f, 1e-5f);
}

struct StatusCase {
  PlayerStatus from;
  bool moving;
  bool holding;
  PlayerStatus to;
};

TEST(PlayerRules, a_step_decides_the_status_from_moving_and_holding) {
  using S = PlayerStatus;
  // The previous status has no influence except for Win, which stays whatever the input.
  const StatusCase cases[] = {
      {S::Idle, true, false, S::Moving},
      {S::Idle, true, true, S::Holding_Moving},
      {S::Holding_Idle, true, false, S::Moving},
      {S::Holding_Idle, true, true, S::Holding_Moving},
      {S::Moving, true, true, S::Holding_Moving},
      {S::Moving, true, false, S::Moving},
      {S::Holding_Moving, true, false, S::Moving},
      {S::Holding_Moving, false, true, S::Holding_Idle},
      {S::Moving, false, false, S::Idle},
      {S::Idle, false, true, S::Holding_Idle},
      {S::Holding_Idle, false, false, S::Idle},
      {S::Win, true, true, S::Win},
      {S::Win, false, false, S::Win},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(game::NextStatus(c.from, c.moving, c.holding), c.to)
        << engine::EnumName(c.from) << " moving=" << c.moving << " holding=" << c.holding;
  }
}

}  // namespace
