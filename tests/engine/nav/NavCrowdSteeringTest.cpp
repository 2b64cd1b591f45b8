/*
 * Steps one or two agents across the shared farm mesh in frames of 1/50 s and bounds what changes
 * on the way: sideways drift, yaw and speed. Crowds are built per run over the mesh that the
 * fixture owns, so agents never carry over from one run to the next. The two drift helpers keep
 * the largest deviation of a whole run, which lets their callers compare peaks instead of end
 * positions.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavCrowdTesting.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

using namespace engine;
using namespace navtest;

namespace {

// Max sideways drift of an agent walking from x = -6 to x = 6 along z = 0 past another agent.
float DriftPast(const NavMesh& mesh, bool otherEnabled) {
  // Both agents start on z = 0 and `other` gets no destination, so the walker's |z| is exactly its
  // detour.
  NavCrowd crowd(mesh);
  const NavAgentId walker = crowd.AddAgent({-6, 0, 0});
  const NavAgentId other = crowd.AddAgent({0, 0, 0});
  if (!otherEnabled) crowd.Disable(other);
  crowd.SetDestination(walker, {6, 0, 0});
  float drift = 0.0f;
  for (int i = 0; i < 300; ++i) {
    crowd.Update(kFrame);
    drift = std::max(drift, std::abs(crowd.Position(walker).z));
  }
  return drift;
}

TEST_F(NavCrowdOnFarm, others_steer_around_an_enabled_agent_but_walk_through_a_disabled_one) {
  EXPECT_GT(DriftPast(*farm_, true), 0.4f);
  EXPECT_LT(DriftPast(*farm_, false), 0.05f);
}

struct TurnCase {
  float degreesPerSecond;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.degreesPerSecond << " degrees per second"; }

class NavCrowdTurning : public NavCrowdOnFarm, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(NavCrowdTurning, the_facing_turns_towards_the_velocity_no_faster_than_the_angular_speed) {
  // Yaw is in radians while the setting is in degrees. 90 degrees per second is 1.571 rad/s, or
  // 0.0314 rad a frame; 720 gives 0.251 rad a frame.
  const float rate = glm::radians(GetParam().degreesPerSecond);
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-10, 0, 0}, {.angularSpeed = GetParam().degreesPerSecond});
  EXPECT_EQ(crowd.Yaw(id), 0.0f);  // facing +z
  crowd.SetDestination(id, {10, 0, 0});  // due +x: a quarter turn
  float previous = 0.0f;
  // 150 frames are 3 s. The quarter turn needs at least 1 s at 90 degrees per second, so the slow
  // case has time to finish too.
  for (int i = 0; i < 150; ++i) {
    crowd.Update(kFrame);
    const float yaw = crowd.Yaw(id);
    ASSERT_LE(std::abs(yaw - previous), rate * kFrame + 1e-4f) << "frame " << i;
    previous = yaw;
  }
  EXPECT_NEAR(crowd.Yaw(id), glm::half_pi<float>(), 0.05f);
  const glm::vec3 forward = crowd.Rotation(id) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rates, NavCrowdTurning, ::testing::Values(TurnCase{90.0f}, TurnCase{720.0f}));

TEST_F(NavCrowdOnFarm, set_rotation_keeps_only_the_heading) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({0, 0, 0});
  // The right factor applies first: a pitch of 0.3 about x, then a yaw of 0.7 about y. The pitch
  // only tips the forward axis within its vertical plane, so the heading left over is 0.7.
  const glm::quat tilted = glm::angleAxis(0.7f, glm::vec3(0, 1, 0)) * glm::angleAxis(0.3f, glm::vec3(1, 0, 0));
  crowd.SetRotation(id, tilted);
  EXPECT_NEAR(crowd.Yaw(id), 0.7f, 1e-4f);
}

struct MotionCase {
  float speed;
  float acceleration;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << "speed " << c.speed << ", acceleration " << c.acceleration; }

class NavCrowdMotion : public NavCrowdOnFarm, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(NavCrowdMotion, an_agent_speeds_up_no_faster_than_its_acceleration_and_never_exceeds_its_speed) {
  const MotionCase& c = GetParam();
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 5}, {.speed = c.speed, .acceleration = c.acceleration});
  crowd.SetDestination(id, {15, 0, 5});
  float previous = 0.0f, top = 0.0f;
  for (int i = 0; i < 200; ++i) {
    crowd.Update(kFrame);
    const float speed = glm::length(crowd.Velocity(id));
    ASSERT_LE(speed, c.speed * 1.001f) << "frame " << i;
    // Bounds gains only, since braking makes the difference negative. An acceleration of 4 allows
    // 0.08 m/s a frame, and 30 allows 0.6.
    ASSERT_LE(speed - previous, c.acceleration * kFrame * 1.001f) << "frame " << i;
    previous = speed;
    top = std::max(top, speed);
  }
  // Without this, an agent that never moved would pass both upper bounds above.
  EXPECT_GT(top, c.speed * 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavCrowdMotion, ::testing::Values(MotionCase{2.0f, 4.0f}, MotionCase{8.0f, 30.0f}));

// Max sideways drift of each of two agents meeting head on.
std::pair<float, float> HeadOnDrift(const NavMesh& mesh, int firstPriority, int secondPriority) {
  NavCrowd crowd(mesh);
  const NavAgentId first = crowd.AddAgent({-8, 0, 0}, {.avoidancePriority = firstPriority});
  // The second lane lies 5 cm beside the first, so its drift is measured from z = 0.05, not from
  // 0.
  const NavAgentId second = crowd.AddAgent({8, 0, 0.05f}, {.avoidancePriority = secondPriority});
  crowd.SetDestination(first, {8, 0, 0});
  crowd.SetDestination(second, {-8, 0, 0.05f});
  float a = 0.0f, b = 0.0f;
  for (int i = 0; i < 350; ++i) {
    crowd.Update(kFrame);
    a = std::max(a, std::abs(crowd.Position(first).z));
    b = std::max(b, std::abs(crowd.Position(second).z - 0.05f));
  }
  return {a, b};
}

TEST_F(NavCrowdOnFarm, the_less_important_agent_gives_way_more_when_two_meet_head_on) {
  // Priority 0 is the most important and 99 the least. The second run swaps them between the
  // agents, so the order of adding cannot explain the result.
  const auto [important, unimportant] = HeadOnDrift(*farm_, 0, 99);
  EXPECT_GT(unimportant, important * 2.0f) << important << " vs " << unimportant;
  const auto [swappedUnimportant, swappedImportant] = HeadOnDrift(*farm_, 99, 0);
  EXPECT_GT(swappedUnimportant, swappedImportant * 2.0f) << swappedImportant << " vs " << swappedUnimportant;
}

}  // namespace
