// The farmer walks on the ground and nothing lifts it: in a long soak a push from below left
// it floating a metre up for good, above the plots, the trough and the desk, so it could
// neither harvest, feed nor sell and the farm's money stood still.
#include <gtest/gtest.h>

#include "ScenarioRun.h"
#include "engine/GameObject.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

TEST(FarmerOnTheGround, a_crate_pushed_under_the_farmer_does_not_lift_it) {
  engine::Engine e;
  app::RegisterContentTypes(e);
  const auto loaded = engine::ContentLoader::LoadFolder(e, scenario::ShippedContent());
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  e.types().RunStartupHooks(e);
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(1)) << e.scenes().LastError();
  for (int i = 0; i < 30; ++i) e.RunFrame(1.0 / 60.0);
  engine::GameObject* farmer = e.FindWithTag("Player");
  ASSERT_NE(farmer, nullptr);
  const engine::Vec3 standing = farmer->transform().Position();

  // A wide crate overlapping the farmer's feet: the shortest way out of it is up.
  engine::GameObject& crate = e.CreateObject("Crate");
  crate.transform().SetPosition(standing + engine::Vec3(0.0f, 0.1f, 0.0f));
  crate.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f, 0.4f, 2.0f);
  for (int i = 0; i < 120; ++i) e.RunFrame(1.0 / 60.0);
  EXPECT_NEAR(farmer->transform().Position().y, standing.y, 0.01f);
}

}  // namespace
