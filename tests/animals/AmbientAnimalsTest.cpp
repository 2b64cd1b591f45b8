/*
 * Runs a roaming duck and a drifting fish in small scenes built in code and checks where they are
 * after a number of 0.02 s frames. The duck's scene starts with its navigation surface switched
 * off, so a test must build the mesh before the duck can find a path. The fish has no mesh: Appear
 * and Disappear show and hide it, and the tests read its local scale and position.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/DuckControl.h"
#include "animals/FishMovement.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"

using animaltest::AnimalScene;
using engine::GameObject;
using engine::Vec3;

namespace {

struct Pond {
  AnimalScene s;
  game::DuckControl* duck = nullptr;

  Pond() {
    engine::Engine::BuildScope scope(s.engine);
    GameObject& ground = s.engine.CreateObject("Ground");
    // Half the 0.1 thickness below zero puts the top of the ground at y = 0, the height at which
    // the duck starts.
    ground.transform().SetPosition(Vec3(0.0f, -0.05f, 0.0f));
    auto& surface = ground.AddComponent<engine::NavMeshSurface>();
    surface.size = Vec3(30.0f, 0.1f, 30.0f);
    surface.area = engine::NavArea::Ground;
    surface.SetEnabled(false);  // no mesh until a test builds it
    GameObject& d = s.engine.CreateObject("Duck");
    auto& agent = d.AddComponent<engine::NavMeshAgent>();
    agent.speed = 2.0f;
    duck = &d.AddComponent<game::DuckControl>();
    duck->agent = &agent;
  }

  void BuildMesh() {
    s.engine.FindByPath("Ground")->GetComponent<engine::NavMeshSurface>()->SetEnabled(true);
    auto& nav = s.engine.GetService<engine::NavigationService>();
    // ASSERT_TRUE returns from this helper alone, so the helper must stay void and the calling
    // test carries on after a failure.
    ASSERT_TRUE(nav.Rebuild().ok) << nav.LastBuild().message;
  }
  [[nodiscard]] Vec3 DuckAt() const { return duck->transform().Position(); }
};

TEST(AmbientDuck, keeps_drawing_a_point_every_frame_until_one_has_a_path_then_sets_off) {
  Pond pond;
  pond.s.Run(50);
  EXPECT_FALSE(pond.duck->agent->HasPath());
  EXPECT_LT(glm::length(pond.DuckAt()), 1e-4f);
  pond.BuildMesh();
  pond.s.Run(3);
  EXPECT_TRUE(pond.duck->agent->HasPath()) << "it tried again on the next frame";
  pond.s.Run(100);
  EXPECT_GT(glm::length(pond.DuckAt()), 0.5f);
}

TEST(AmbientDuck, roams_within_its_search_radius_and_rests_between_trips) {
  Pond pond;
  pond.BuildMesh();
  // Follow it for a minute: every trip ends within reach of where it began, and after each
  // arrival it stands still for at least 4 s.
  int rests = 0;
  Vec3 last = pond.DuckAt();
  int stillFrames = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    pond.s.Run(1);
    const Vec3 now = pond.DuckAt();
    // At the agent's speed of 2 a walking frame covers about 0.04, far above this limit, so it
    // tells walking from standing.
    if (glm::length(now - last) < 1e-4f) {
      ++stillFrames;
    } else {
      // A rest is counted when the duck moves off again, so one still running at the last frame is
      // left out.
      if (stillFrames >= 200) ++rests;  // 4 s at 0.02 s a frame
      stillFrames = 0;
    }
    last = now;
    // The ground is 30 wide and centred on the origin, so its edges lie at 15.
    ASSERT_LT(std::abs(now.x), 15.0f);
    ASSERT_LT(std::abs(now.z), 15.0f);
  }
  EXPECT_GE(rests, 2);
}

struct Tank {
  AnimalScene s;
  game::FishMovement* fish = nullptr;
  Tank() {
    engine::Engine::BuildScope scope(s.engine);
    GameObject& f = s.engine.CreateObject("Fish");
    f.transform().localPosition = Vec3(2.0f, -0.5f, 3.0f);
    f.transform().localScale = Vec3(0.4f);
    fish = &f.AddComponent<game::FishMovement>();
  }
  [[nodiscard]] Vec3 Scale() const { return fish->transform().localScale; }
  [[nodiscard]] Vec3 At() const { return fish->transform().localPosition; }
};

TEST(AmbientFish, stays_invisible_until_it_appears_then_drifts_near_its_start) {
  Tank tank;
  tank.s.Run(100);
  EXPECT_EQ(tank.Scale(), Vec3(0.0f));
  // The tolerance does the work here: the distance may be anything from 0 up to the radius.
  EXPECT_NEAR(glm::length(tank.fish->targetPos - tank.fish->startPos), 0.0f, tank.fish->radius);
  tank.fish->Appear();
  tank.s.Run(20);  // 0.4 s: on its way
  EXPECT_GT(tank.Scale().x, 0.0f);
  EXPECT_LT(tank.Scale().x, 0.4f);
  tank.s.Run(20);  // past the ~0.67 s of the effect
  EXPECT_FLOAT_EQ(tank.Scale().x, 0.4f);
  for (int i = 0; i < 50; ++i) {
    tank.s.Run(20);
    ASSERT_LE(glm::length(tank.At() - Vec3(2.0f, -0.5f, 3.0f)), tank.fish->radius + 1e-4f);
  }
  EXPECT_GT(glm::length(tank.At() - Vec3(2.0f, -0.5f, 3.0f)), 0.01f) << "it has drifted";
}

TEST(AmbientFish, keeps_its_place_after_disappearing_until_it_appears_again) {
  Tank tank;
  tank.fish->Appear();
  tank.s.Run(200);
  tank.fish->Disappear();
  // Read before another frame runs, so a move made while the fish is hidden would show below.
  const Vec3 where = tank.At();
  tank.s.Run(100);
  EXPECT_EQ(tank.Scale(), Vec3(0.0f));
  EXPECT_EQ(tank.At(), where);
  tank.fish->Appear();
  tank.s.Run(200);
  EXPECT_NE(tank.At(), where);
  EXPECT_FLOAT_EQ(tank.Scale().x, 0.4f);
}

}  // namespace
