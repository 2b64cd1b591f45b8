/*
 * Checks the life of piglets and calves in the young field, from their arrival until they join the
 * adult herd. Each test builds a HerdScene with a growth time that suits it, makes a herd, runs a
 * frame so the field has started, and then adds young directly or through the hatch. Growing up
 * moves one head from the young field's count to the adult field's, and both counts are also read
 * back from the save. The last test adds a navigation mesh to see where a piglet starts to walk.
 */
#include <gtest/gtest.h>

#include "HerdScene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"

using animaltest::Herd;
using animaltest::HerdScene;
using engine::GameObject;
using game::HerdKind;
using game::YoungAnimal;

namespace {

TEST(YoungField, the_piglet_count_is_saved_when_one_hatches_and_when_one_grows_up) {
  HerdScene s(5.0f);
  Herd pigs = s.MakeHerd(HerdKind::Pig, 3);
  s.Run(1);
  pigs.young->BornYoung();
  s.RunSeconds(0.2);
  ASSERT_EQ(pigs.young->YoungCount(), 1);
  EXPECT_EQ(s.Saved("/FieldYoung/littlepignum"), 1);
  // The piglet is now 5.2 s old with a growth time of 5, so it has just grown up and the herd of 3
  // has become 4.
  s.RunSeconds(5.0);
  EXPECT_EQ(pigs.young->YoungCount(), 0);
  EXPECT_EQ(s.Saved("/FieldYoung/littlepignum"), 0);
  EXPECT_EQ(pigs.field->HerdSize(), 4) << "the grown pig counts as it sets off";
  EXPECT_EQ(s.Saved("/Field/pignum"), 4);
}

TEST(YoungField, a_hatched_piglet_tumbles_in_then_stands_up_before_it_walks) {
  // The default growth of 60 s keeps the piglet young for the whole test, which ends before 6 s.
  HerdScene s;
  Herd pigs = s.MakeHerd(HerdKind::Pig, 3);
  s.Run(1);
  pigs.young->BornYoung();
  s.RunSeconds(0.2);
  GameObject& piglet = *pigs.young->Youngs.front();
  YoungAnimal& control = *piglet.GetComponent<YoungAnimal>();
  EXPECT_FALSE(piglet.GetComponent<engine::Rigidbody>()->isKinematic) << "falls under physics";
  EXPECT_FALSE(control.isReady);
  s.RunSeconds(5.6);
  EXPECT_TRUE(control.isReady);
  EXPECT_TRUE(piglet.GetComponent<engine::Rigidbody>()->isKinematic);
  // Only the tilt about x and z is checked, since the piglet may face any way once it is upright.
  const engine::Vec3 euler = piglet.transform().LocalEulerAngles();
  EXPECT_NEAR(euler.x, 0.0f, 0.5f);
  EXPECT_NEAR(euler.z, 0.0f, 0.5f);
}

TEST(YoungField, a_drove_caught_down_to_one_pig_recovers_through_piglets) {
  HerdScene s(5.0f);
  Herd pigs = s.MakeHerd(HerdKind::Pig, 2);
  s.RunSeconds(3.1);
  s.Catch(*pigs.field->Animals[0]);
  ASSERT_EQ(pigs.field->HerdSize(), 1);
  // The caught pig has left the list, so index 0 is now the one that remains.
  GameObject& last = *pigs.field->Animals[0];
  EXPECT_TRUE(HerdScene::Animal(last).isUncatchable);
  // 12 s is more than twice the growth time, so a free piglet would have had time to appear or to
  // grow into a second pig.
  s.RunSeconds(12.0);
  EXPECT_EQ(pigs.young->YoungCount(), 0) << "pigs get no free piglet";
  // The caught pig went to market; a piglet item from the shelf goes into the piglet field.
  pigs.young->hatchInput->firstInputs.emplace_back(&s.engine.Instantiate(*s.pigletItemTemplate));
  s.RunSeconds(0.3);
  EXPECT_EQ(pigs.young->YoungCount(), 1);
  EXPECT_TRUE(pigs.young->hatchInput->firstInputs.empty()) << "one piglet per item";
  s.RunSeconds(6.0);
  EXPECT_EQ(pigs.field->HerdSize(), 2);
  EXPECT_FALSE(HerdScene::Animal(last).isUncatchable) << "two pigs: catchable again";
}

TEST(YoungField, a_calf_grows_up_on_time_even_while_panicking) {
  HerdScene s(100.0f);
  Herd cows = s.MakeHerd(HerdKind::Cow, 3);
  s.Run(1);
  cows.young->AddFakeYoung();
  GameObject& calf = *cows.young->Youngs.front();
  YoungAnimal& control = *calf.GetComponent<YoungAnimal>();
  EXPECT_TRUE(control.isReady) << "a calf walks at once";
  // The panic begins at 95 s and the last check comes at 100.1 s for a growth of 100, so a panic
  // that paused or restarted growth would leave the calf in the young field.
  s.RunSeconds(95.0);
  control.PlayerEntered(*s.playerObject);
  EXPECT_TRUE(control.IsCrazy);
  s.RunSeconds(5.1);
  EXPECT_EQ(cows.young->YoungCount(), 0);
  EXPECT_EQ(cows.field->HerdSize(), 4);
}

TEST(YoungField, saved_young_come_back_with_a_fresh_growth_time) {
  HerdScene s(30.0f);
  // The count has to be in the store before the field starts, as that is when the calves are
  // brought back.
  s.engine.store().SetInt("/FieldYoung/littlecownum", 3);
  Herd cows = s.MakeHerd(HerdKind::Cow, 3);
  s.Run(1);
  EXPECT_EQ(cows.young->YoungCount(), 3);
  // The checks at about 29 s and 31 s bracket the growth time of 30 s. All three calves then join
  // the 3 cows, which makes 6.
  s.RunSeconds(29.0);
  EXPECT_EQ(cows.young->YoungCount(), 3);
  s.RunSeconds(2.0);
  EXPECT_EQ(cows.young->YoungCount(), 0);
  EXPECT_EQ(cows.field->HerdSize(), 6);
}

TEST(YoungField, a_piglet_that_came_to_rest_off_the_mesh_is_put_on_it_before_it_walks) {
  HerdScene s;
  Herd pigs = s.MakeHerd(HerdKind::Pig, 3);
  {
    engine::Engine::BuildScope scope(s.engine);
    // The agent goes on the template before the piglet is born, so the piglet made from it has
    // one.
    s.pigletTemplate->AddComponent<engine::NavMeshAgent>();
    auto& floor = s.engine.CreateObject("Floor");
    // The box is 1 m high and centred at y = -0.5, so its top lies at y = 0. It reaches from x = 0
    // to 40 and still carries the piglet at x = 26.
    floor.transform().SetPosition(engine::Vec3(20.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>().size = engine::Vec3(40.0f, 1.0f, 40.0f);
    // The piglet field's walkable part: 6 m square around the field.
    auto& field = s.engine.CreateObject("PigletGround");
    field.transform().SetPosition(engine::Vec3(20.0f, -0.05f, 0.0f));
    auto& surface = field.AddComponent<engine::NavMeshSurface>();
    surface.size = engine::Vec3(6.0f, 0.1f, 6.0f);
    surface.area = engine::NavArea::Animals;
  }
  auto& nav = s.engine.GetService<engine::NavigationService>();
  // The mesh is built from the surface added above, so the rebuild has to come after it. The
  // walkable square runs from x = 17 to 23.
  ASSERT_TRUE(nav.Rebuild().ok) << nav.LastBuild().message;
  s.Run(1);
  pigs.young->BornYoung();
  s.RunSeconds(0.2);
  GameObject& piglet = *pigs.young->Youngs.front();
  YoungAnimal& control = *piglet.GetComponent<YoungAnimal>();
  // It tumbled out past the field's edge, 3 m off the mesh.
  piglet.transform().SetPosition(engine::Vec3(26.0f, 0.5f, 0.0f));
  // Runs frame by frame and stops as soon as the piglet is ready, so its place is read before it
  // can walk far. The limit of 400 frames keeps a piglet that never gets ready from hanging the
  // test.
  for (int frame = 0; frame < 400 && !control.isReady; ++frame) s.Run(1);
  ASSERT_TRUE(control.isReady);
  const engine::Vec3 at = piglet.transform().Position();
  // The mesh ends at x = 23, and the extra centimetre allows for rounding.
  EXPECT_LE(at.x, 23.01f) << "on the field's mesh";
  EXPECT_TRUE(nav.Mesh().SamplePosition(at, 0.1f, engine::NavArea::MaskOf(engine::NavArea::Animals)).has_value());
  EXPECT_TRUE(piglet.GetComponent<engine::NavMeshAgent>()->enabled()) << "its agent starts on the mesh";
}

}  // namespace
