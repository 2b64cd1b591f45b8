/*
 * Runs the navigation service inside a whole Engine: surfaces in a loaded scene become the mesh,
 * and agents move the objects they sit on, frame by frame. The fixture registers the types and a
 * farm scene, a test may set extraScene to add objects, and Load() then builds it all. After that
 * the tests change agents or surfaces, run frames of 0.02 s and read back transforms, agent state,
 * mesh areas and warnings.
 */
#include "engine/nav/NavigationService.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/present/MeshRenderer.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr double kServiceFrame = 0.02;

// Height is left out, since the mesh can lie slightly off the true floor; the tests give y its own
// tolerance of 0.06.
float HorizontalGap(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

// A farm like the crowd tests': 40 x 40 m ground, an area-4 pen at x, z in [4, 16] and a
// solid block at x, z in [-10, -6], each a scene object with a NavMeshSurface.
class NavigationInEngine : public ::testing::Test {
protected:
  // The scene builder is only stored here and runs in Load(), which is why a test body can still
  // set extraScene. The empty optional it returns carries no error text.
  void SetUp() override {
    RegisterNavigationTypes(engine.types());
    engine.scenes().AddScene({"Farm", [this](Engine& e) {
                                GameObject& level = e.CreateObject("Level");
                                // A centre at -0.05 with a height of 0.1 puts the top at y = 0.
                                // The pen, centred on 10 and 12 wide, spans 4 to 16 and overlaps
                                // the ground; there the mesh takes the pen's area.
                                Surface(e, "Ground", &level.transform(), {0, -0.05f, 0}, {40, 0.1f, 40}, NavArea::Ground);
                                Surface(e, "Pen", &level.transform(), {10, -0.05f, 10}, {12, 0.1f, 12}, NavArea::Animals);
                                Surface(e, "Block", &level.transform(), {-8, 1, -8}, {4, 2, 4}, NavArea::NotWalkable);
                                if (extraScene) extraScene(e);
                                return std::optional<std::string>{};
                              }});
  }

  // Size and area are filled in after the component is added, so the mesh has to be built from the
  // values that stand when the scene builder has finished.
  static NavMeshSurface& Surface(Engine& e, std::string name, Transform* parent, Vec3 at, Vec3 size, int area) {
    GameObject& o = e.CreateObject(std::move(name), parent);
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<NavMeshSurface>();
    s.size = size;
    s.area = area;
    return s;
  }

  // The position is set before the component is added, so the agent starts from there and not from
  // the origin.
  NavMeshAgent& Walker(std::string name, Vec3 at) {
    GameObject& o = engine.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }

  // Scene 0 is the farm, because SetUp adds it first. A failed assertion leaves only this
  // function, not the test that called it.
  void Load() {
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(0)) << engine.scenes().LastError();
    ASSERT_TRUE(nav().Mesh().IsBuilt()) << nav().LastBuild().message;
  }

  // The condition is tested before each frame and once more after the last, so a goal reached in
  // the final frame still counts. The seconds are simulated: 12.0 means about 600 frames, not 12 s
  // of waiting.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kServiceFrame) {
      if (done()) return true;
      engine.RunFrame(kServiceFrame);
    }
    return done();
  }

  void RunFor(double seconds) {
    for (double t = 0.0; t < seconds; t += kServiceFrame) engine.RunFrame(kServiceFrame);
  }

  NavigationService& nav() { return engine.GetService<NavigationService>(); }
  std::vector<std::string> warnings() const { return engine.diagnostics().Texts(DiagnosticCategory::Navigation); }

  // Tests that need only the farm leave it empty. It must be set before Load(), and what it
  // captures by reference must live until the scene is loaded. Declared before engine, it is
  // destroyed after it.
  std::function<void(Engine&)> extraScene;
  Engine engine;
};

TEST_F(NavigationInEngine, loading_a_scene_builds_the_mesh_from_its_surfaces_with_their_areas) {
  Load();
  const NavMesh& mesh = nav().Mesh();
  EXPECT_EQ(mesh.AreaAt({0, 0, 0}), NavArea::Ground);
  EXPECT_EQ(mesh.AreaAt({10, 0, 10}), NavArea::Animals);
  EXPECT_EQ(mesh.AreaAt({-8, 0, -8}), NavArea::NotWalkable);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(NavigationInEngine, an_agent_walks_its_object_to_the_destination_facing_the_way_it_goes) {
  Load();
  NavMeshAgent& agent = Walker("Customer", {-15, 0, 0});
  const Vec3 goal(15, 0, 0);
  engine.RunFrame(kServiceFrame);
  ASSERT_TRUE(agent.SetDestination(goal));
  RunFor(1.0);
  const Transform& t = agent.transform();
  // The start is x = -15, so this asks for 2 m in the first second, well below the 3.5 m of full
  // speed, which leaves room for speeding up.
  EXPECT_GT(t.Position().x, -13.0f);
  EXPECT_NEAR(t.Forward().x, 1.0f, 0.05f);  // turned from +z to face +x
  // PathPending is asked too, so that a distance read before the path is ready cannot pass for
  // arrival. The 30 m take about 8.6 s at 3.5 m/s.
  ASSERT_TRUE(RunUntil([&] { return !agent.PathPending() && agent.RemainingDistance() == 0.0f; }, 12.0));
  EXPECT_LT(HorizontalGap(t.Position(), goal), 0.01f);
  EXPECT_NEAR(t.Position().y, 0.0f, 0.06f);
  EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
}

TEST_F(NavigationInEngine, agents_placed_before_the_mesh_exists_start_walking_once_the_scene_has_loaded) {
  NavMeshAgent* hen = nullptr;
  // This runs inside Load(), before the mesh is built, and the mask is set after the component is
  // added; both must still take effect once the mesh is there.
  extraScene = [&hen](Engine& e) {
    GameObject& o = e.CreateObject("Hen");
    o.transform().SetPosition({10, 0, 10});
    hen = &o.AddComponent<NavMeshAgent>();
    hen->areaMask = NavArea::MaskOf(NavArea::Animals);
  };
  Load();
  ASSERT_NE(hen, nullptr);
  EXPECT_TRUE(hen->IsOnNavMesh());
  // Sent outside its pen, it goes only as far as the pen's edge.
  ASSERT_TRUE(hen->SetDestination({-15, 0, 10}));
  RunFor(5.0);
  // The pen's near edge is x = 4, so from x = 10 the hen gets 6 m towards its goal at -15. The
  // path ends short of the goal and is therefore Partial.
  EXPECT_NEAR(hen->transform().Position().x, 4.0f, 0.3f);
  EXPECT_EQ(hen->PathStatus(), NavPathStatus::Partial);
}

TEST_F(NavigationInEngine, changed_fields_reach_the_crowd_on_the_next_frame_or_request) {
  Load();
  NavMeshAgent& agent = Walker("Helper", {-15, 0, 0});
  engine.RunFrame(kServiceFrame);
  agent.SetDestination({15, 0, 0});
  RunFor(1.0);
  // The test has set no speed yet, so 3.5 is the default.
  EXPECT_NEAR(glm::length(agent.Velocity()), 3.5f, 0.05f);
  agent.speed = 1.5f;
  RunFor(0.5);
  EXPECT_NEAR(glm::length(agent.Velocity()), 1.5f, 0.05f);
  // Stopping keeps the path, so clearing the flag below resumes the same walk without a new
  // SetDestination.
  agent.isStopped = true;
  ASSERT_TRUE(RunUntil([&] { return agent.Velocity() == Vec3(0.0f); }, 1.0));
  EXPECT_TRUE(agent.HasPath());
  agent.isStopped = false;
  agent.stoppingDistance = 2.0f;
  // Even the whole 28 m up to the stopping distance would take under 19 s at 1.5 m/s, so 25 s is
  // ample. With the next check, the agent must halt between 1.6 and 2 m from the goal.
  ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() <= 2.0f && agent.Velocity() == Vec3(0.0f); }, 25.0));
  EXPECT_GT(agent.RemainingDistance(), 1.6f);
}

TEST_F(NavigationInEngine, a_disabled_agent_leaves_its_object_alone_and_starts_again_where_the_object_is) {
  Load();
  NavMeshAgent& agent = Walker("Chicken", {-15, 0, 0});
  engine.RunFrame(kServiceFrame);
  agent.SetDestination({15, 0, 0});
  RunFor(0.5);
  // The path is gone at once, with no frame run in between.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.HasPath());
  // The game walks the object itself, as the move-house walk does.
  agent.transform().SetPosition({0, 0, 12});
  RunFor(0.5);
  // The comparison is exact: a disabled agent may not even settle the object's height onto the
  // mesh.
  EXPECT_EQ(agent.transform().Position(), Vec3(0, 0, 12));
  agent.SetEnabled(true);
  // No frame has run since the agent was enabled, so enabling itself must take over the object's
  // present position instead of the one the agent had when it was switched off.
  EXPECT_LT(HorizontalGap(agent.NextPosition(), {0, 0, 12}), 0.01f);
  ASSERT_TRUE(agent.SetDestination({0, 0, 16}));
  ASSERT_TRUE(RunUntil([&] { return !agent.PathPending() && agent.RemainingDistance() == 0.0f; }, 5.0));
  EXPECT_LT(HorizontalGap(agent.transform().Position(), {0, 0, 16}), 0.01f);
}

TEST_F(NavigationInEngine, moving_the_object_of_an_enabled_agent_warps_the_agent_there) {
  Load();
  NavMeshAgent& agent = Walker("Worker", {-15, 0, 0});
  engine.RunFrame(kServiceFrame);
  agent.SetDestination({15, 0, 0});
  RunFor(0.5);
  agent.transform().SetPosition({2, 0, -12});
  engine.RunFrame(kServiceFrame);
  // The agent accepts the new place and drops its old path; otherwise the next frame would pull
  // the object back to the route towards x = 15.
  EXPECT_LT(HorizontalGap(agent.transform().Position(), {2, 0, -12}), 0.01f);
  EXPECT_FALSE(agent.HasPath());
  // Off the mesh the object stays where it was put and the agent waits.
  agent.transform().SetPosition({60, 0, 60});
  RunFor(0.2);
  // The ground ends at 20, so 60 is far off the mesh. The object is not drawn to the nearest
  // walkable point, and requests are refused while it stands there.
  EXPECT_EQ(agent.transform().Position(), Vec3(60, 0, 60));
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
}

TEST_F(NavigationInEngine, base_offset_lifts_the_object_above_the_mesh) {
  Load();
  NavMeshAgent& agent = Walker("Bee", {3, 0, 3});
  agent.baseOffset = 1.5f;
  agent.transform().SetPosition({3, 1.5f, 3});
  engine.RunFrame(kServiceFrame);
  EXPECT_NEAR(agent.transform().Position().y, 1.5f, 0.06f);
  // The offset separates the two positions: the transform carries the 1.5 m lift, while
  // NextPosition stays on the mesh at 0.
  EXPECT_NEAR(agent.NextPosition().y, 0.0f, 0.06f);
}

TEST_F(NavigationInEngine, with_time_stopped_agents_stand_still) {
  Load();
  NavMeshAgent& agent = Walker("Customer", {-15, 0, 0});
  engine.RunFrame(kServiceFrame);
  agent.SetDestination({15, 0, 0});
  engine.time().timeScale = 0.0f;
  // Read after the first frame, so any settling onto the mesh is already done and the comparison
  // below can be exact.
  const Vec3 before = agent.transform().Position();
  RunFor(1.0);
  EXPECT_EQ(agent.transform().Position(), before);
}

TEST_F(NavigationInEngine, a_surface_can_take_its_renderers_bounds) {
  extraScene = [](Engine& e) {
    GameObject& stage = e.CreateObject("Stage");
    stage.transform().SetPosition({0, 0.15f, 0});
    // With its centre at 0.15 and a height of 0.3 the stage's top is at y = 0.3, which is where
    // AreaAt asks. Area 5 is used nowhere else in the farm, so finding it proves the stage was
    // counted.
    stage.transform().localScale = {6, 0.3f, 6};
    stage.AddComponent<MeshRenderer>();
    auto& s = stage.AddComponent<NavMeshSurface>();
    s.shape = NavSurfaceShape::RendererBounds;
    s.area = 5;
  };
  Load();
  EXPECT_EQ(nav().Mesh().AreaAt({0, 0.3f, 0}), 5);
}

TEST_F(NavigationInEngine, bad_surfaces_are_reported_by_object_path) {
  extraScene = [](Engine& e) {
    GameObject& barn = e.CreateObject("Barn");
    // A surface without usable bounds costs only itself: Load() still asserts that a mesh was
    // built.
    barn.AddComponent<NavMeshSurface>().shape = NavSurfaceShape::RendererBounds;
  };
  Load();  // the other surfaces still build
  ASSERT_FALSE(warnings().empty());
  EXPECT_NE(warnings().back().find("'Barn' takes its renderer's bounds, but the object has no renderer"),
            std::string::npos)
      << warnings().back();

  // Warnings left from loading must not satisfy the checks below.
  engine.diagnostics().Clear();
  GameObject* pen = engine.FindByPath("Level/Pen");
  ASSERT_NE(pen, nullptr);
  // Unlike the missing renderer, an area out of range fails the whole build, and the mesh that was
  // there before is gone afterwards. The warning gives the path of the object whose surface was at
  // fault.
  pen->GetComponent<NavMeshSurface>()->area = 20;
  EXPECT_FALSE(nav().Rebuild().ok);
  EXPECT_FALSE(nav().Mesh().IsBuilt());
  ASSERT_FALSE(warnings().empty());
  EXPECT_NE(warnings().back().find("(from 'Level/Pen'): area 20 is out of range"), std::string::npos)
      << warnings().back();
}

TEST_F(NavigationInEngine, bad_agent_fields_are_reported_once_and_clamped) {
  Load();
  NavMeshAgent& agent = Walker("Goose", {0, 0, 0});
  engine.RunFrame(kServiceFrame);
  agent.speed = -4.0f;
  // About five frames see the same bad speed, yet one warning is expected.
  RunFor(0.1);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings().back().find("NavMeshAgent on 'Goose': speed must be >= 0 (got -4)"), std::string::npos)
      << warnings().back();
  // Clamped to 0, the agent takes requests but does not move; the warning is not repeated.
  EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
  RunFor(0.5);
  EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(NavigationInEngine, a_scene_without_surfaces_has_no_mesh_and_agents_wait) {
  // Added after the farm, this scene has index 1. The farm is loaded first, so the test also shows
  // that its mesh does not outlive the change of scene.
  engine.scenes().AddScene({"Empty", [](Engine& e) {
                              e.CreateObject("Walker").AddComponent<NavMeshAgent>();
                              return std::optional<std::string>{};
                            }});
  Load();
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately(1));
  EXPECT_FALSE(nav().Mesh().IsBuilt());
  auto* walker = engine.FindComponent<NavMeshAgent>();
  ASSERT_NE(walker, nullptr);
  RunFor(0.1);
  EXPECT_FALSE(walker->IsOnNavMesh());
  EXPECT_FALSE(walker->SetDestination({1, 0, 1}));
  // The waiting agent still belongs to the crowd, although there is no mesh to stand on.
  EXPECT_EQ(nav().Crowd().AgentCount(), 1);
}

TEST_F(NavigationInEngine, the_components_register_their_content_fields_and_copies_walk_on_their_own) {
  const TypeInfo* agentType = engine.types().Find("NavMeshAgent");
  const TypeInfo* surfaceType = engine.types().Find("NavMeshSurface");
  ASSERT_NE(agentType, nullptr);
  ASSERT_NE(surfaceType, nullptr);
  // These are the names by which the fields are looked up, so renaming one without changing its
  // registration, or the reverse, is a change to content as well.
  for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "avoidancePriority",
                            "areaMask", "radius", "height", "baseOffset", "isStopped", "updatePosition",
                            "updateRotation"}) {
    EXPECT_NE(agentType->FindField(field), nullptr) << field;
  }
  EXPECT_EQ(agentType->operations.count("ResetPath"), 1u);
  for (const char* field : {"shape", "center", "size", "area"}) EXPECT_NE(surfaceType->FindField(field), nullptr) << field;

  Load();
  NavMeshAgent& original = Walker("Sheep", {-10, 0, 5});
  original.speed = 2.0f;
  original.areaMask = NavArea::MaskOf(NavArea::Ground);
  // The copy starts 7 m from the original, with the identity rotation. It must bring along speed
  // and areaMask but have its own place in the crowd, so sending it off leaves the original
  // standing.
  GameObject& copy = engine.Instantiate(original.gameObject(), Vec3(-10, 0, -2), Quat(1, 0, 0, 0));
  auto* twin = copy.GetComponent<NavMeshAgent>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->speed, 2.0f);
  EXPECT_EQ(twin->areaMask, NavArea::MaskOf(NavArea::Ground));
  engine.RunFrame(kServiceFrame);
  ASSERT_TRUE(twin->SetDestination({10, 0, -2}));
  RunFor(1.0);
  EXPECT_GT(twin->transform().Position().x, -9.0f);
  EXPECT_LT(HorizontalGap(original.transform().Position(), {-10, 0, 5}), 0.01f);  // the original stays
  EXPECT_NEAR(glm::length(twin->Velocity()), 2.0f, 0.05f);
}

TEST_F(NavigationInEngine, a_carving_surface_switched_on_or_off_while_the_level_runs_rebuilds_the_mesh_once_that_frame) {
  NavMeshSurface* built = nullptr;
  NavMeshSurface* plain = nullptr;
  extraScene = [&](Engine& e) {
    // A table built later, and a crate that does not carve, both hidden at the start.
    built = &Surface(e, "Table", nullptr, {0, 0.5f, 5}, {3, 1, 3}, NavArea::NotWalkable);
    built->carve = true;
    built->gameObject().SetActive(false);
    plain = &Surface(e, "Crate", nullptr, {5, 0.5f, -5}, {3, 1, 3}, NavArea::NotWalkable);
    plain->gameObject().SetActive(false);
  };
  Load();
  // Later counts are compared with this one, so the builds done by loading do not matter.
  const int loaded = nav().RebuildCount();
  EXPECT_EQ(nav().Mesh().AreaAt({0, 0, 5}), NavArea::Ground);

  // A plain surface switched on waits for the next rebuild.
  plain->gameObject().SetActive(true);
  RunFor(0.1);
  EXPECT_EQ(nav().RebuildCount(), loaded);
  EXPECT_EQ(nav().Mesh().AreaAt({5, 0, -5}), NavArea::Ground);

  // A walker heading across the table's place goes round it once it is built.
  NavMeshAgent& agent = Walker("Diner", {0, 0, 1});
  engine.RunFrame(kServiceFrame);
  ASSERT_TRUE(agent.SetDestination({0, 0, 9}));
  // The changes end with the table shown, so the single rebuild must go by the state at the end
  // and not by the first or second change.
  built->gameObject().SetActive(true);
  built->gameObject().SetActive(false);
  built->gameObject().SetActive(true);
  engine.RunFrame(kServiceFrame);
  EXPECT_EQ(nav().RebuildCount(), loaded + 1) << "three changes in a frame, one rebuild";
  EXPECT_EQ(nav().Mesh().AreaAt({0, 0, 5}), NavArea::NotWalkable);
  EXPECT_EQ(nav().Mesh().AreaAt({5, 0, -5}), NavArea::NotWalkable) << "the rebuild counts every surface shown now";
  float closest = 100.0f;
  // RunUntil calls this before each frame, so it also records the nearest approach along the whole
  // walk. The starting value of 100 is larger than any distance on the 40 m field.
  ASSERT_TRUE(RunUntil([&] {
    closest = std::min(closest, HorizontalGap(agent.transform().Position(), {0, 0, 5}));
    return HorizontalGap(agent.transform().Position(), {0, 0, 9}) < 0.3f;
  }, 15.0));
  // The table is 3 m wide, so its sides are 1.5 m from its centre; a walker keeping to the
  // straight line from z = 1 to z = 9 would come to 0.
  EXPECT_GT(closest, 1.5f) << "never through the table";

  // Hiding a carving surface counts as a change too and costs one more rebuild.
  built->gameObject().SetActive(false);
  RunFor(0.1);
  EXPECT_EQ(nav().RebuildCount(), loaded + 2);
  EXPECT_EQ(nav().Mesh().AreaAt({0, 0, 5}), NavArea::Ground) << "taken away, walkable again";
}

}  // namespace
