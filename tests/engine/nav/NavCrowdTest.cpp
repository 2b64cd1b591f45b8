/*
 * Follows crowd agents through their whole life: placed, given a path, walking, braking, warped,
 * disabled, removed and carried over to a rebuilt mesh. SetDestination starts a search that a
 * later Update finishes, so the tests alternate requests with RunFor or RunUntil and then read the
 * state back. Arrival is usually tested as a remaining distance of zero together with a velocity
 * of exactly zero, because either can hold alone for an agent that has not arrived. The fixture's
 * two meshes are shared and stay unchanged here; the test that rebuilds and clears a mesh owns a
 * separate one.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavCrowdTesting.h"
#include "engine/nav/NavTestLevels.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace engine;
using namespace navtest;

namespace {

const int kPenOnly = NavArea::MaskOf(NavArea::Animals);

TEST_F(NavCrowdOnFarm, a_new_agent_stands_on_the_mesh_with_nothing_to_do) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({1.0f, 0.7f, 2.0f});
  EXPECT_TRUE(crowd.Contains(id));
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
  EXPECT_TRUE(crowd.IsEnabled(id));
  // Near allows the agent to stand up to 0.06 m above the expected floor but only 0.01 m below it,
  // so the 0.7 m of starting height must be gone.
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(1, 0, 2), 0.05f));  // dropped onto the ground
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_FALSE(crowd.PathPending(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
  EXPECT_EQ(crowd.RemainingDistance(id), 0.0f);
  RunFor(crowd, 1.0f);
  EXPECT_TRUE(StandsStill(crowd, id));
}

TEST_F(NavCrowdOnFarm, an_agent_walks_to_a_reachable_destination_and_stands_exactly_on_it) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  const glm::vec3 goal(15, 0, 3);
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  // The search finishes during an update; until then the path is pending.
  EXPECT_TRUE(crowd.PathPending(id));
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
  // Infinity while pending keeps a wait for a remaining distance of 0 from ending before the
  // search has run.
  EXPECT_TRUE(std::isinf(crowd.RemainingDistance(id)));
  crowd.Update(kFrame);
  EXPECT_FALSE(crowd.PathPending(id));
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
  // The way is open, so the path is about the straight line: sqrt(30² + 3²) = 30.15 m.
  EXPECT_NEAR(crowd.RemainingDistance(id), glm::distance(glm::vec3(-15, 0, 0), goal), 0.3f);

  ASSERT_TRUE(RunUntil(crowd, [&] { return crowd.RemainingDistance(id) == 0.0f && StandsStill(crowd, id); }, 15.0f));
  EXPECT_TRUE(Near(crowd.Position(id), goal, 0.01f));
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
  EXPECT_EQ(crowd.Destination(id), goal);
}

TEST_F(NavCrowdOnFarm, remaining_distance_runs_along_the_path_around_the_block) {
  NavCrowd crowd(*farm_);
  // The block lies between these two points, which are 13 m apart in a straight line.
  const glm::vec3 start(-15, 0, -8), goal(-2, 0, -8);
  const NavAgentId id = crowd.AddAgent(start, {.speed = 2.0f});
  crowd.SetDestination(id, goal);
  crowd.Update(kFrame);
  const float around = farm_->CalculatePath(start, goal, NavArea::AllAreas).Length();
  // Guards the next check: if the route were no longer than the straight line, a crowd that
  // reported straight-line distance would pass as well.
  EXPECT_GT(around, glm::distance(start, goal) + 0.5f);
  EXPECT_NEAR(crowd.RemainingDistance(id), around, 0.3f);
  // After a second of walking at 2 m/s (part of it spent speeding up) it has shrunk by about that.
  const float before = crowd.RemainingDistance(id);
  RunFor(crowd, 1.0f);
  // Accepts 1.40 to 2.10 m, which leaves room for the time spent reaching 2 m/s.
  EXPECT_NEAR(before - crowd.RemainingDistance(id), 1.75f, 0.35f);
}

class NavCrowdStopping : public NavCrowdOnFarm, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdStopping, an_agent_brakes_to_a_standstill_within_its_stopping_distance_and_keeps_its_path) {
  const float stop = GetParam();
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 2}, {.speed = 5.0f, .stoppingDistance = stop});
  const glm::vec3 goal(10, 0, -2);
  crowd.SetDestination(id, goal);
  // Both halves are needed. The distance alone can hold while the agent is still braking, and
  // standing still already holds on the first check, before any frame has run.
  ASSERT_TRUE(RunUntil(crowd,
                       [&] { return !crowd.PathPending(id) && crowd.RemainingDistance(id) <= stop && StandsStill(crowd, id); },
                       15.0f));
  // With a stopping distance of 3.0 the agent must halt with more than 2.65 m left, and with 0.5
  // more than 0.15 m.
  EXPECT_GT(crowd.RemainingDistance(id), stop - 0.35f);  // it did not overshoot far into the stopping distance
  EXPECT_TRUE(crowd.HasPath(id));
  const glm::vec3 rest = crowd.Position(id);
  RunFor(crowd, 1.0f);
  EXPECT_TRUE(StandsStill(crowd, id));
  // Compared exactly: a resting agent must not creep, even by a rounding error.
  EXPECT_EQ(crowd.Position(id), rest);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavCrowdStopping, ::testing::Values(0.5f, 1.1f, 3.0f));

TEST_F(NavCrowdOnFarm, a_destination_behind_a_wall_gives_a_partial_path_ending_at_the_wall) {
  NavCrowd crowd(*split_);
  const NavAgentId id = crowd.AddAgent({-6, 0, 1});
  ASSERT_TRUE(crowd.SetDestination(id, {6, 0, 1}));
  // Waits for the search alone, so the status below is read while the agent may still be walking.
  ASSERT_TRUE(RunUntil(crowd, [&] { return !crowd.PathPending(id); }, 2.0f));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
  EXPECT_TRUE(crowd.HasPath(id));
  ASSERT_TRUE(RunUntil(crowd, [&] { return crowd.RemainingDistance(id) == 0.0f && StandsStill(crowd, id); }, 10.0f));
  // The agent came from x = -6, so resting between -1 and -0.25 puts it close to the wall and
  // still on its own side.
  EXPECT_GT(crowd.Position(id).x, -1.0f);
  EXPECT_LT(crowd.Position(id).x, -0.25f);
}

TEST_F(NavCrowdOnFarm, a_destination_far_off_the_mesh_leads_to_the_nearest_edge_as_a_partial_path) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({0, 0, 0}, {.speed = 6.0f});
  ASSERT_TRUE(crowd.SetDestination(id, {0, 0, 60}));
  // The remaining distance is measured to the end of the partial path, so it reaches 0 although
  // the destination itself stays about 40 m away.
  ASSERT_TRUE(RunUntil(crowd, [&] { return crowd.RemainingDistance(id) == 0.0f && StandsStill(crowd, id); }, 10.0f));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
  // The mesh ends inside the border of the field: with kHalf at 20 the agent should rest near z =
  // 19.6.
  EXPECT_NEAR(crowd.Position(id).z, Farm::kHalf - 0.4f, 0.25f);
  EXPECT_NEAR(crowd.Position(id).x, 0.0f, 0.25f);
}

TEST_F(NavCrowdOnFarm, an_area_four_agent_never_leaves_area_four_even_when_sent_outside) {
  NavCrowd crowd(*farm_);
  const NavAgentId hen = crowd.AddAgent({10, 0, 10}, {.radius = 0.3f, .speed = 4.0f, .areaMask = kPenOnly});
  ASSERT_TRUE(crowd.IsOnNavMesh(hen));
  const std::vector<glm::vec3> outside{{-15, 0, 10}, {10, 0, -15}, {30, 0, 30}, {-3, 0, -3}, {10, 0, 2.5f}};
  float closestToGround = 100.0f;
  // The agent is not put back between goals, so each leg starts where the last one ended. 200
  // frames give it 4 s per goal, and the pen is checked after every one of them.
  for (const glm::vec3& goal : outside) {
    ASSERT_TRUE(crowd.SetDestination(hen, goal));
    for (int i = 0; i < 200; ++i) {
      crowd.Update(kFrame);
      const glm::vec3 p = crowd.Position(hen);
      // Area borders are cut on the 0.2 m voxel grid.
      ASSERT_TRUE(Farm::InPen(p, 0.21f)) << "left the pen at " << p.x << ", " << p.z;
      // Measures the gap to the two pen sides at kPenMin only. Without it the test would also pass
      // for an agent that never moved from the middle of the pen.
      closestToGround = std::min({closestToGround, p.x - Farm::kPenMin, p.z - Farm::kPenMin});
    }
    EXPECT_EQ(crowd.PathStatus(hen), NavPathStatus::Partial);
  }
  EXPECT_LT(closestToGround, 0.5f);  // it did press against the border
}

TEST_F(NavCrowdOnFarm, agents_sent_to_random_places_never_leave_the_mesh) {
  NavCrowd crowd(*farm_);
  // A fixed seed repeats the same run with the same standard library. The draws are shared by
  // setup and simulation, so one more draw anywhere shifts everything after it.
  std::mt19937 random(7);
  // The range reaches past the field's edge at 20, so some destinations lie off the mesh.
  std::uniform_real_distribution<float> coordinate(-26.0f, 26.0f);
  std::uniform_real_distribution<float> chance(0.0f, 1.0f);
  // The frame times rotate, so every third frame is a long step of 0.25 s, in which an agent at
  // nearly 8 m/s could cover about 2 m.
  const std::vector<float> frameTimes{0.016f, 0.033f, 0.25f};
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 40; ++i) {
    // Every fourth agent is confined to the pen, and its spawn points run from x = 5 to 12.2 at z
    // = 10.
    const bool hen = i % 4 == 0;
    const glm::vec3 spawn = hen ? glm::vec3(5 + i * 0.2f, 0, 10) : glm::vec3(-15 + i * 0.7f, 0, -15 + i * 0.3f);
    agents.push_back(crowd.AddAgent(spawn, {.radius = hen ? 0.3f : 0.5f,
                                            .speed = 2.0f + chance(random) * 6.0f,
                                            .acceleration = 4.0f + chance(random) * 20.0f,
                                            .avoidancePriority = static_cast<int>(chance(random) * 99),
                                            .areaMask = hen ? kPenOnly : NavArea::AllAreas}));
    ASSERT_TRUE(crowd.IsOnNavMesh(agents.back()));
  }
  for (int frame = 0; frame < 1500; ++frame) {
    for (const NavAgentId id : agents) {
      // A single roll decides both events, so they cannot happen to one agent in the same frame.
      // About 1 in 100 rolls gives a new destination and 1 in 1000 toggles the stop, roughly 600
      // and 60 times over the 60000 rolls.
      const float roll = chance(random);
      if (roll < 0.01f) crowd.SetDestination(id, {coordinate(random), 0.0f, coordinate(random)});
      if (roll > 0.999f) crowd.SetStopped(id, !crowd.IsStopped(id));
    }
    crowd.Update(frameTimes[static_cast<std::size_t>(frame) % frameTimes.size()]);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      const glm::vec3 p = crowd.Position(agents[i]);
      // Samples with the agent's own mask, so a pen agent standing on plain ground fails too. The
      // 0.3 m reach tolerates a height difference; the sideways error is held to 1 cm below.
      const std::optional<NavSample> ground = farm_->SamplePosition(p, 0.3f, crowd.Settings(agents[i]).areaMask);
      ASSERT_TRUE(ground.has_value()) << "agent " << i << " off the mesh at " << p.x << ", " << p.y << ", " << p.z;
      ASSERT_LT(Horizontal(ground->position, p), 0.01f) << "agent " << i;
      ASSERT_FALSE(Farm::InBlock(p, 0.15f)) << "agent " << i << " inside the block";
      ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), Farm::kHalf - 0.2f) << "agent " << i;
    }
  }
}

TEST_F(NavCrowdOnFarm, a_full_crowd_makes_room_so_every_agent_walks_to_its_destination) {
  // Ten agents go into a crowd sized for four, so the fifth one already forces it to grow.
  NavCrowd crowd(*farm_, {.maxAgents = 4});
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 10; ++i) {
    const float x = -4.0f + 2.0f * static_cast<float>(i);
    agents.push_back(crowd.AddAgent({x, 0, -18}));
    ASSERT_TRUE(crowd.IsOnNavMesh(agents.back())) << "agent " << i;
    // Sent off before the crowd fills up: the growth sends them again.
    ASSERT_TRUE(crowd.SetDestination(agents.back(), {x, 0, 18}));
  }
  EXPECT_EQ(crowd.AgentCount(), 10);
  ASSERT_TRUE(RunUntil(crowd, [&] {
    return std::all_of(agents.begin(), agents.end(), [&](NavAgentId id) { return crowd.RemainingDistance(id) == 0.0f; });
  }, 20.0f));
  // Needed besides the wait above, because an agent that had lost its destination would also
  // report a remaining distance of 0.
  for (std::size_t i = 0; i < agents.size(); ++i) EXPECT_NEAR(crowd.Position(agents[i]).z, 18.0f, 0.05f) << "agent " << i;
}

TEST_F(NavCrowdOnFarm, warp_moves_an_agent_onto_the_mesh_at_once_and_drops_its_path) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  crowd.SetDestination(id, {15, 0, 0});
  RunFor(crowd, 1.0f);
  // Makes sure the agent is moving, so that standing still after the warp shows the velocity was
  // cleared.
  ASSERT_FALSE(StandsStill(crowd, id));

  EXPECT_TRUE(crowd.Warp(id, {3, 1.2f, -4}));
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(3, 0, -4), 0.05f));
  EXPECT_TRUE(StandsStill(crowd, id));
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
  RunFor(crowd, 0.5f);
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(3, 0, -4), 0.05f));  // it stays there

  // Nowhere near the mesh, or into the block: refused, and the agent is left as it was.
  EXPECT_FALSE(crowd.Warp(id, {60, 0, 60}));
  EXPECT_FALSE(crowd.Warp(id, {-8, 1, -8}));
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(3, 0, -4), 0.05f));
}

TEST_F(NavCrowdOnFarm, warp_keeps_to_the_agents_areas_and_refuses_disabled_agents) {
  NavCrowd crowd(*farm_);
  const NavAgentId hen = crowd.AddAgent({10, 0, 10}, {.areaMask = kPenOnly});
  EXPECT_FALSE(crowd.Warp(hen, {0, 0, 0}));  // ground, not area 4
  EXPECT_TRUE(crowd.Warp(hen, {4.5f, 0, 12}));
  crowd.Disable(hen);
  // The target lies in the pen, so only the agent being disabled can explain the refusal.
  EXPECT_FALSE(crowd.Warp(hen, {12, 0, 12}));
  EXPECT_TRUE(Near(crowd.Position(hen), glm::vec3(4.5f, 0, 12), 0.05f));
}

TEST_F(NavCrowdOnFarm, a_stopped_agent_brakes_and_stands_keeping_its_path_and_resumes_when_let_go) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  const glm::vec3 goal(15, 0, 0);
  crowd.SetDestination(id, goal);
  RunFor(crowd, 1.0f);
  crowd.SetStopped(id, true);
  EXPECT_TRUE(crowd.IsStopped(id));
  ASSERT_TRUE(RunUntil(crowd, [&] { return StandsStill(crowd, id); }, 1.0f));
  EXPECT_TRUE(crowd.HasPath(id));
  // The path was 30 m long, so walking for a second and then braking may use up less than 10 m of
  // it.
  EXPECT_GT(crowd.RemainingDistance(id), 20.0f);
  const glm::vec3 held = crowd.Position(id);
  RunFor(crowd, 1.0f);
  EXPECT_EQ(crowd.Position(id), held);
  // No new SetDestination follows: the agent has to finish on the path it kept.
  crowd.SetStopped(id, false);
  ASSERT_TRUE(RunUntil(crowd, [&] { return crowd.RemainingDistance(id) == 0.0f && StandsStill(crowd, id); }, 12.0f));
  EXPECT_TRUE(Near(crowd.Position(id), goal, 0.01f));
}

TEST_F(NavCrowdOnFarm, reset_path_drops_the_destination_and_the_agent_brakes) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  crowd.SetDestination(id, {15, 0, 0});
  RunFor(crowd, 1.0f);
  crowd.ResetPath(id);
  EXPECT_FALSE(crowd.HasPath(id));
  // Reads 0 at once, while the agent may still be rolling. Code waiting for arrival therefore has
  // to tell a dropped path from a finished one.
  EXPECT_EQ(crowd.RemainingDistance(id), 0.0f);
  ASSERT_TRUE(RunUntil(crowd, [&] { return StandsStill(crowd, id); }, 1.0f));
  const glm::vec3 rest = crowd.Position(id);
  RunFor(crowd, 1.0f);
  EXPECT_EQ(crowd.Position(id), rest);
}

TEST_F(NavCrowdOnFarm, asking_again_for_the_same_destination_does_not_restart_the_search) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  crowd.SetDestination(id, {15, 0, 0});
  crowd.Update(kFrame);
  ASSERT_TRUE(crowd.HasPath(id));
  // Repeating a destination succeeds without going back to pending, so callers may ask every
  // frame. Moving the goal by 1 m does start a new search.
  EXPECT_TRUE(crowd.SetDestination(id, {15, 0, 0}));
  EXPECT_FALSE(crowd.PathPending(id));
  EXPECT_TRUE(crowd.SetDestination(id, {15, 0, 1}));
  EXPECT_TRUE(crowd.PathPending(id));
}

TEST_F(NavCrowdOnFarm, disable_drops_the_path_and_enable_puts_the_agent_back_where_asked) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({-15, 0, 0});
  crowd.SetDestination(id, {15, 0, 0});
  RunFor(crowd, 0.5f);
  crowd.Disable(id);
  EXPECT_FALSE(crowd.IsEnabled(id));
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  EXPECT_FALSE(crowd.HasPath(id));
  // The call is refused, not remembered: enabling the agent later does not send it here.
  EXPECT_FALSE(crowd.SetDestination(id, {0, 0, 5}));
  const glm::vec3 held = crowd.Position(id);
  RunFor(crowd, 0.5f);
  EXPECT_EQ(crowd.Position(id), held);

  crowd.Enable(id, {2, 0, 8});
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(2, 0, 8), 0.05f));
  EXPECT_TRUE(crowd.SetDestination(id, {0, 0, 5}));
}

TEST_F(NavCrowdOnFarm, an_agent_placed_off_the_mesh_waits_there_and_refuses_destinations) {
  NavCrowd crowd(*farm_);
  const NavAgentId id = crowd.AddAgent({50, 0, 50});
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  // Compared exactly: with no mesh in reach the agent keeps the position it was given and is not
  // snapped.
  EXPECT_EQ(crowd.Position(id), glm::vec3(50, 0, 50));
  EXPECT_FALSE(crowd.SetDestination(id, {0, 0, 0}));
  RunFor(crowd, 0.2f);
  EXPECT_EQ(crowd.Position(id), glm::vec3(50, 0, 50));
  EXPECT_TRUE(crowd.Warp(id, {19, 0, 19}));
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
}

TEST_F(NavCrowdOnFarm, at_most_sixteen_distinct_area_masks_are_in_use_at_once) {
  NavCrowd crowd(*farm_);
  std::vector<NavAgentId> agents;
  // The extra bits are 16 to 31, above the area numbers 0 to 15 that a mesh accepts, so the masks
  // differ without opening any more of the mesh.
  for (int i = 0; i < 16; ++i) {
    // Ground plus one other area each: all reach the ground, so all are placed.
    agents.push_back(crowd.AddAgent({-15.0f + i, 0, 0}, {.areaMask = NavArea::MaskOf(NavArea::Ground) | (1 << (i + 16))}));
    ASSERT_TRUE(crowd.IsOnNavMesh(agents.back())) << i;
  }
  // The agent is still added and gets a valid id. It just waits off the mesh until a filter is
  // free.
  const NavAgentId late = crowd.AddAgent({0, 0, 5}, {.areaMask = NavArea::AllAreas});
  EXPECT_FALSE(crowd.IsOnNavMesh(late));  // no filter left for a seventeenth mask
  EXPECT_FALSE(crowd.SetAreaMask(agents[0], NavArea::AllAreas));
  // A refused change leaves the old mask in place.
  EXPECT_EQ(crowd.Settings(agents[0]).areaMask, NavArea::MaskOf(NavArea::Ground) | (1 << 16));
  // Masks already in use can be shared freely.
  EXPECT_TRUE(crowd.SetAreaMask(agents[0], crowd.Settings(agents[1]).areaMask));
  // agents[0] let go of its own mask, which frees a filter for the waiting agent.
  EXPECT_TRUE(crowd.SetAreaMask(late, NavArea::AllAreas));
  // SetAreaMask itself places the waiting agent; no Warp or Update comes between.
  EXPECT_TRUE(crowd.IsOnNavMesh(late));
}

TEST_F(NavCrowdOnFarm, a_removed_agents_id_reads_as_unknown_and_never_reaches_a_new_agent) {
  NavCrowd crowd(*farm_);
  const NavAgentId old = crowd.AddAgent({0, 0, 0}, {.speed = 7.0f});
  crowd.RemoveAgent(old);
  EXPECT_FALSE(crowd.Contains(old));
  EXPECT_EQ(crowd.AgentCount(), 0);
  const NavAgentId fresh = crowd.AddAgent({1, 0, 1});
  EXPECT_EQ(fresh.index, old.index);  // the slot is reused under a new generation
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(crowd.SetDestination(old, {5, 0, 5}));
  // The old id still names the slot that `fresh` now uses, so a setter that looked at the index
  // alone would change the wrong agent. The checks below show that nothing leaked.
  crowd.SetSpeed(old, 1.0f);
  crowd.RemoveAgent(old);
  EXPECT_TRUE(crowd.Contains(fresh));
  EXPECT_EQ(crowd.Settings(fresh).speed, NavAgentSettings{}.speed);
  EXPECT_FALSE(crowd.HasPath(fresh));
  // A stale id reads as default settings at the origin, not as the 7.0 the removed agent had.
  EXPECT_EQ(crowd.Settings(old).speed, NavAgentSettings{}.speed);
  EXPECT_EQ(crowd.Position(old), glm::vec3(0.0f));
  EXPECT_FALSE(crowd.Contains(NavAgentId{}));
}

TEST_F(NavCrowdOnFarm, settings_out_of_range_are_clamped) {
  NavCrowd crowd(*farm_);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Three kinds of bad value: a negative radius becomes positive, NaN falls back to the default,
  // and 500 is cut to the upper limit of 99.
  const NavAgentId id = crowd.AddAgent({0, 0, 0}, {.radius = -1.0f, .speed = nan, .avoidancePriority = 500});
  EXPECT_GT(crowd.Settings(id).radius, 0.0f);
  EXPECT_EQ(crowd.Settings(id).speed, NavAgentSettings{}.speed);
  EXPECT_EQ(crowd.Settings(id).avoidancePriority, 99);
  crowd.SetStoppingDistance(id, -3.0f);
  EXPECT_EQ(crowd.Settings(id).stoppingDistance, 0.0f);
  EXPECT_TRUE(crowd.SetDestination(id, {5, 0, 5}));
  EXPECT_FALSE(crowd.SetDestination(id, {nan, 0, 5}));
  // NaN or negative frame times must do no lasting harm: normal frames follow, and the agent must
  // still be on the mesh.
  crowd.Update(nan);
  crowd.Update(-1.0f);
  RunFor(crowd, 0.5f);
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
}

TEST(NavCrowdMesh, agents_move_over_to_a_rebuilt_mesh_and_wait_while_there_is_none) {
  // Uses its own mesh instead of the fixture's, because rebuilding or clearing the shared one
  // would break the other tests.
  NavMesh mesh;
  NavCrowd crowd(mesh);
  // Added before the mesh exists, as at scene load: the agent waits off the mesh.
  const NavAgentId id = crowd.AddAgent({-12, 0, 0});
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  navtest::BuildOrFail(mesh, Farm::Source());
  // The crowd picks up the new mesh during an Update, which also places the waiting agent.
  crowd.Update(kFrame);
  ASSERT_TRUE(crowd.IsOnNavMesh(id));
  ASSERT_TRUE(crowd.SetDestination(id, {12, 0, 0}));
  RunFor(crowd, 2.0f);
  const glm::vec3 walked = crowd.Position(id);
  EXPECT_GT(walked.x, -8.0f);

  navtest::BuildOrFail(mesh, Farm::Source());  // rebuilt: the agent stays put and walks on
  // The path is carried over too: no destination is set again before the agent arrives below.
  crowd.Update(kFrame);
  EXPECT_LT(glm::distance(crowd.Position(id), walked), 0.2f);
  ASSERT_TRUE(RunUntil(crowd, [&] { return crowd.RemainingDistance(id) == 0.0f && StandsStill(crowd, id); }, 10.0f));
  EXPECT_TRUE(Near(crowd.Position(id), glm::vec3(12, 0, 0), 0.01f));

  mesh.Clear();
  // As after a build, a frame runs before the crowd is asked about the cleared mesh.
  crowd.Update(kFrame);
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  EXPECT_FALSE(crowd.SetDestination(id, {0, 0, 0}));
  EXPECT_FALSE(crowd.Warp(id, {0, 0, 0}));
}

}  // namespace
