/*
 * Tests two ways of getting goods by walking up to something: harvesting a crop plot and feeding a
 * hungry chicken. MakePlot and MakeHen assemble the objects by hand, and the tests call
 * PlayerOnPlot or CheckResources in place of real contact. A harvest moves an item to the player's
 * stack and starts the regrowth, while feeding takes corn off that stack, fills the hunger bar and
 * leads to an egg on the shelf. The bar then drains and makes the chicken hungry again, which also
 * sets its walking speed.
 */
#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "animals/CornControl.h"
#include "animals/FeedableChicken.h"
#include "animals/FeedingBarControl.h"
#include "animals/WheatAppear.h"
#include "engine/present/Image.h"

using animaltest::AnimalScene;
using engine::GameObject;
using engine::Vec3;
using game::BarStauts;
using game::CornControl;
using game::FeedableChicken;
using game::FeedingBarControl;
using game::ResourcesType;

namespace {

struct Plot {
  CornControl* plot = nullptr;
};

// The standing crop and the carried item come from two separate templates, since the plot keeps
// its plant while the item goes to the stack. The flower flag selects the longer regrowth.
CornControl& MakePlot(AnimalScene& s, bool flower = false) {
  engine::Engine::BuildScope scope(s.engine);
  GameObject& ground = s.engine.CreateTemplate("CornGround");
  ground.AddComponent<game::WheatAppear>();
  GameObject& item = s.engine.CreateTemplate("CornItem");
  item.AddComponent<game::ResourcesItem>().resourcesType = ResourcesType::Corn;
  GameObject& o = s.engine.CreateObject("Plot");
  o.transform().localPosition = Vec3(5.0f, 0.0f, 0.0f);
  auto& plot = o.AddComponent<CornControl>();
  plot.Corn_Ground = &ground;
  plot.CornObj = &item;
  plot.isFlower = flower;
  return plot;
}

TEST(CornControl, harvested_crop_regrows_after_its_kind_time_and_pops_in) {
  struct Case {
    bool flower;
    double regrow;
  };
  for (const Case c : {Case{false, 15.0}, Case{true, 25.0}}) {
    AnimalScene s;
    CornControl& plot = MakePlot(s, c.flower);
    s.Run(1);
    ASSERT_TRUE(plot.isAvailable);
    ASSERT_TRUE(plot.Corn);
    plot.PlayerOnPlot(*s.playerObject);
    EXPECT_FALSE(plot.isAvailable);
    // The plant is hidden and not destroyed; the same Corn is shown again after regrowth.
    EXPECT_FALSE(plot.Corn->ActiveSelf());
    ASSERT_EQ(s.stack->collectedResources.size(), 1u);
    plot.PlayerOnPlot(*s.playerObject);
    EXPECT_EQ(s.stack->collectedResources.size(), 1u) << "a harvested plot gives nothing";

    // Checks 0.1 s either side of the regrowth time, for example at 14.9 and 15.1 s for corn.
    s.RunSeconds(c.regrow - 0.1);
    EXPECT_FALSE(plot.isAvailable) << c.regrow;
    s.RunSeconds(0.2);
    EXPECT_TRUE(plot.isAvailable) << c.regrow;
    EXPECT_TRUE(plot.Corn->ActiveSelf());
    // The growth animation has just begun, so the scale is still below full size; the next second
    // lets it finish.
    EXPECT_LT(plot.Corn->transform().localScale.x, 1.0f) << "pops in from nothing";
    s.RunSeconds(1.0);
    EXPECT_NEAR(glm::length(plot.Corn->transform().localScale - Vec3(1.0f)), 0.0f, 1e-5f);
  }
}

TEST(CornControl, full_stack_leaves_the_crop_standing_and_shows_the_indicator) {
  AnimalScene s;
  CornControl& plot = MakePlot(s);
  s.Run(1);
  // The flag is set by hand, so the stack can be full and still hold nothing.
  s.stack->isFull = true;
  plot.PlayerOnPlot(*s.playerObject);
  EXPECT_TRUE(plot.isAvailable);
  EXPECT_TRUE(s.stack->IsMaxShown);
  EXPECT_TRUE(s.stack->collectedResources.empty());
  plot.PlayerLeft(*s.playerObject);
  EXPECT_FALSE(s.stack->IsMaxShown);
  // With room again the same crop can be taken, so the refusal left the plot as it was.
  s.stack->isFull = false;
  plot.PlayerOnPlot(*s.playerObject);
  EXPECT_FALSE(plot.isAvailable);
}

// Pointers to parts owned by the scene's engine, valid while that scene lives.
struct Hen {
  FeedableChicken* chicken = nullptr;
  FeedingBarControl* bar = nullptr;
  engine::Image* image = nullptr;
  game::FinishProduct* shelf = nullptr;
};

// The bar hangs under the chicken and moves with it, while the shelf is a sibling under the coop
// and stays put. A capacity of 0 gives a shelf with no room for an egg.
Hen MakeHen(AnimalScene& s, int shelfCapacity = 10) {
  engine::Engine::BuildScope scope(s.engine);
  Hen hen;
  GameObject& coop = s.engine.CreateObject("Coop");
  GameObject& o = s.engine.CreateObject("FeedableChicken", &coop.transform());
  o.transform().localPosition = Vec3(2.0f, 0.0f, 0.0f);
  o.AddComponent<engine::NavMeshAgent>().speed = 4.0f;
  hen.chicken = &o.AddComponent<FeedableChicken>();
  GameObject& barObject = s.engine.CreateObject("Bar", &o.transform());
  hen.bar = &barObject.AddComponent<FeedingBarControl>();
  hen.image = &s.engine.CreateObject("BarImage", &barObject.transform()).AddComponent<engine::Image>();
  hen.bar->BarImage = hen.image;
  GameObject& shelfObject = s.engine.CreateObject("EggShelf", &coop.transform());
  hen.shelf = &shelfObject.AddComponent<game::FinishProduct>();
  hen.shelf->Capacity = shelfCapacity;
  hen.shelf->isFastStacking = true;
  hen.chicken->EggShelf = hen.shelf;
  hen.chicken->EggObj = s.eggTemplate;
  return hen;
}

// Items are added in the order given, so the last type ends up on top.
void Carry(AnimalScene& s, std::initializer_list<ResourcesType> types) {
  for (ResourcesType t : types) s.stack->AddResouces(s.MakeItem(t), false);
}

TEST(FeedableChicken, hungry_chicken_takes_only_the_topmost_corn_and_lays_a_second_later) {
  AnimalScene s;
  Hen hen = MakeHen(s);
  s.Run(1);
  ASSERT_TRUE(hen.chicken->isHungry);
  // The agent was created with speed 4; hunger halves it, and feeding restores it.
  EXPECT_FLOAT_EQ(hen.chicken->agent->speed, 2.0f) << "hungry chickens walk at half speed";
  Carry(s, {ResourcesType::Corn, ResourcesType::Egg, ResourcesType::Corn, ResourcesType::Egg});
  // Index 2 is the upper of the two corns, with an egg above it. Its address is kept to tell it
  // from the corn at index 0, which must stay.
  GameObject* topCorn = s.stack->collectedResources[2].Get();
  engine::Handle<GameObject> corn = topCorn;

  hen.chicken->CheckResources(*s.playerObject);
  ASSERT_EQ(s.stack->collectedResources.size(), 3u);
  for (const auto& item : s.stack->collectedResources) EXPECT_NE(item.Get(), topCorn);
  EXPECT_FALSE(hen.chicken->isHungry);
  EXPECT_FLOAT_EQ(hen.chicken->agent->speed, 4.0f);
  EXPECT_EQ(hen.bar->barStauts, BarStauts::Green);
  EXPECT_FLOAT_EQ(hen.image->fillAmount, 1.0f);

  hen.chicken->CheckResources(*s.playerObject);
  EXPECT_EQ(s.stack->collectedResources.size(), 3u) << "a fed chicken takes nothing";

  // This frame, 0.9 s and 0.2 s add up: no egg at 0.92 s, one at 1.12 s, on either side of the
  // one-second delay.
  s.Run(1);
  ASSERT_TRUE(corn);
  EXPECT_EQ(&corn->transform().Parent()->gameObject(), &hen.chicken->gameObject()) << "flies in the chicken's frame";
  EXPECT_GT(corn->transform().localPosition.y, 0.3f) << "rises towards the apex";
  s.RunSeconds(0.9);
  EXPECT_EQ(hen.shelf->currentLoad, 0);
  s.RunSeconds(0.2);
  EXPECT_EQ(hen.shelf->currentLoad, 1);
  EXPECT_FALSE(corn) << "the corn flew into the chicken and is gone";
}

TEST(FeedableChicken, no_corn_on_the_stack_feeds_nothing) {
  AnimalScene s;
  Hen hen = MakeHen(s);
  s.Run(1);
  Carry(s, {ResourcesType::Egg});
  hen.chicken->CheckResources(*s.playerObject);
  EXPECT_TRUE(hen.chicken->isHungry);
  EXPECT_EQ(s.stack->collectedResources.size(), 1u);
}

TEST(FeedingBarControl, hunger_bar_drains_from_full_to_hungry_in_about_eleven_seconds) {
  AnimalScene s;
  // With no room on the shelf no egg can be stored, which the load check below relies on.
  Hen hen = MakeHen(s, 0);
  s.Run(1);
  Carry(s, {ResourcesType::Corn});
  hen.chicken->CheckResources(*s.playerObject);
  // (1 − 0.2) / (15 / 200) = 10.67 s.
  s.RunSeconds(10.5);
  EXPECT_FALSE(hen.chicken->isHungry);
  EXPECT_EQ(hen.bar->barStauts, BarStauts::Green);
  // 0.075 x 10.5 = 0.7875, leaving 0.2125, just above the hungry mark of 0.2. The further 0.3 s
  // passes the 10.67 s at which the bar reaches it.
  EXPECT_NEAR(hen.image->fillAmount, 1.0f - 0.075f * 10.5f, 0.01f);
  EXPECT_EQ(hen.shelf->currentLoad, 0) << "a full shelf makes the egg vanish";
  s.RunSeconds(0.3);
  EXPECT_TRUE(hen.chicken->isHungry);
  EXPECT_EQ(hen.bar->barStauts, BarStauts::Red);
  EXPECT_EQ(hen.image->color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(hen.chicken->agent->speed, 2.0f);
  s.RunSeconds(2.0);
  // Had it gone on draining, another 2 s would have taken off 0.15.
  EXPECT_NEAR(hen.bar->currentCount, 0.2f, 0.01f) << "a red bar stays where it stopped";
}

TEST(FeedingBarControl, bar_keeps_its_world_rotation_while_the_chicken_turns) {
  AnimalScene s;
  Hen hen = MakeHen(s);
  s.Run(1);
  const engine::Quat start = hen.bar->transform().Rotation();
  hen.chicken->transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  // The bar is a child of the chicken and turns with it, so a frame must pass for the bar to set
  // its world rotation back.
  s.Run(1);
  EXPECT_NEAR(engine::AngleBetween(hen.bar->transform().Rotation(), start), 0.0f, 1e-3f);
}

}  // namespace
