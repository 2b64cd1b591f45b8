/*
 * Runs chickens on a real navigation mesh to see that they stay in their area, share the planning
 * budget and flee the right way. Farm lays a ground surface and a smaller animal surface, gives
 * the chicken template an agent limited to the animal area, makes the pen and then builds the
 * mesh. The flock appears in the first frame after that, so surfaces, agent and pen position must
 * be settled in the constructor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimalScene.h"
#include "animals/AnimalNavigation.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationService.h"

using animaltest::AnimalScene;
using animaltest::Pen;
using engine::GameObject;
namespace NavArea = engine::NavArea;
using engine::Vec3;

namespace {

// Ground of 40 x 40 m with an area-4 pen at x, z in [4, 16]; the pen's chickens appear
// around (10, 0, 10).
struct Farm {
  AnimalScene s;
  Pen pen;

  explicit Farm(int chickens) {
    {
      engine::Engine::BuildScope scope(s.engine);
      Surface("Ground", {0, -0.05f, 0}, {40, 0.1f, 40}, NavArea::Ground);
      Surface("PenFloor", {10, -0.05f, 10}, {12, 0.1f, 12}, NavArea::Animals);
      auto& agent = s.chickenTemplate->AddComponent<engine::NavMeshAgent>();
      agent.speed = 2.0f;
      agent.areaMask = NavArea::MaskOf(NavArea::Animals);
      agent.SetEnabled(false);
    }
    pen = s.MakePen(chickens);
    // Chickens spawn around 3 m along z from the pen, so z = 7 puts them at the middle of the
    // floor, z = 10.
    pen.field->transform().SetPosition(Vec3(10.0f, 0.0f, 7.0f));
    auto& nav = s.engine.GetService<engine::NavigationService>();
    EXPECT_TRUE(nav.Rebuild().ok) << nav.LastBuild().message;
  }

  // Callers pass the centre of the slab: at y = -0.05 with a thickness of 0.1 its top lies at y =
  // 0.
  void Surface(std::string name, Vec3 at, Vec3 size, int area) {
    GameObject& o = s.engine.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    auto& surface = o.AddComponent<engine::NavMeshSurface>();
    surface.size = size;
    surface.area = area;
  }
};

// The floor spans 4 to 16; half a metre of slack on each side allows for agents at the edge.
bool InPen(const Vec3& p) { return p.x > 3.5f && p.x < 16.5f && p.z > 3.5f && p.z < 16.5f; }

TEST(ChickenWander, chickens_wander_inside_the_animal_area_and_plan_within_the_frame_budget) {
  Farm farm(30);
  auto& planner = farm.s.engine.GetService<game::AnimalNavigation>();
  farm.s.Run(1);
  std::vector<Vec3> start;
  for (const auto& c : farm.pen.field->Chickens) start.push_back(c->transform().Position());
  int busiest = 0;
  // 1000 frames of 0.02 s are 20 s.
  for (int frame = 0; frame < 1000; ++frame) {
    farm.s.Run(1);
    busiest = std::max(busiest, planner.PlansThisFrame());
  }
  EXPECT_LE(busiest, planner.plansPerFrame);
  int moved = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    // Index i still means the same chicken, because nothing is caught or added during the run.
    const Vec3 p = farm.pen.field->Chickens[i]->transform().Position();
    EXPECT_TRUE(InPen(p)) << "chicken " << i << " at " << p.x << ", " << p.z;
    if (glm::length(p - start[i]) > 0.5f) ++moved;
  }
  EXPECT_GE(moved, 25) << "nearly every chicken has walked somewhere in 20 s";
}

TEST(ChickenWander, fleeing_chicken_runs_away_from_the_player_at_five_times_its_speed) {
  Farm farm(3);
  farm.s.RunSeconds(3.1);
  GameObject& chicken = *farm.pen.field->Chickens.front();
  game::ChickenControl& control = AnimalScene::Control(chicken);
  // Warp moves the agent together with the object, so that it does not go on from its old place.
  chicken.GetComponent<engine::NavMeshAgent>()->Warp(Vec3(10.0f, 0.0f, 10.0f));
  farm.s.playerObject->transform().SetPosition(Vec3(8.0f, 0.0f, 10.0f));
  control.OnTriggerEnter(*farm.s.playerBody);
  ASSERT_TRUE(control.IsCrazy);
  EXPECT_FLOAT_EQ(control.agent->speed, 10.0f);
  farm.s.RunSeconds(1.0);
  const Vec3 p = chicken.transform().Position();
  // The chicken started at x = 10, 2 m from the player, so more than 1 m gained in one second
  // shows a real flight; InPen shows it still stopped at the edge.
  EXPECT_GT(p.x, 11.0f) << "away from the player, who stands on the -x side";
  EXPECT_TRUE(InPen(p));
}


TEST(ChickenWander, a_pen_of_more_than_a_hundred_chickens_hands_out_priorities_the_agents_accept) {
  Farm farm(130);
  farm.s.Run(2);
  for (const auto& c : farm.pen.field->Chickens) {
    const int priority = c->GetComponent<engine::NavMeshAgent>()->avoidancePriority;
    EXPECT_GE(priority, 0);
    EXPECT_LT(priority, game::AnimalNavigation::kPriorityCount);
  }
  // The text after << is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(farm.s.engine.diagnostics().Texts(engine::DiagnosticCategory::Navigation).empty())
      << farm.s.engine.diagnostics().Texts(engine::DiagnosticCategory::Navigation).front();
}

}  // namespace
