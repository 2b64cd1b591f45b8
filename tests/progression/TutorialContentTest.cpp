// A tutorial wired by level content, as the first farm level holds it: every reference
// resolves by its content name and the first step works off the loaded objects.
#include <gtest/gtest.h>

#include "customers/RegisterCustomerTypes.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/present/PresentationTypes.h"
#include "frame/RegisterFrameTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/Mover.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/Tutorial.h"

namespace {

// References use the "#id" form, and the ids differ from the object names, so a test that compares
// names proves the right object was found. The Tutorial entry leaves out its game manager, player
// and camera on purpose: those have to be found at scene start. The three machines are inactive,
// as they are before being bought.
constexpr std::string_view kFirstLevel = R"({
  "objects": [
    {"name": "GameManager", "tag": "GameManager",
     "components": [{"type": "GameManager"}, {"type": "MoneyManager"}]},
    {"name": "Player", "tag": "Player", "components": [{"type": "Player"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, -20],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 14.5},
                    {"type": "MultipleTargetsCamera"}]},
    {"id": "arrow", "name": "HintArrow", "position": [0, 1, 0],
     "components": [{"type": "Mover", "UpAndDown": true, "tagetY": 1.5, "tagetY_2": 1}]},
    {"id": "pos1", "name": "Pos_1", "position": [3, 1, 4]},
    {"id": "pos2", "name": "Pos_2", "position": [5, 1, 4]},
    {"id": "pos3", "name": "Pos_3", "position": [7, 1, 4]},
    {"id": "pos4", "name": "Pos_4", "position": [9, 1, 4]},
    {"id": "m1", "name": "EggMachine", "active": false},
    {"id": "m2", "name": "NuggetMachine", "active": false},
    {"id": "m3", "name": "FryMachine", "active": false},
    {"id": "desk", "name": "BuyerDesk"},
    {"id": "bills", "name": "DeskMoney", "components": [{"type": "MoneyZone"}]},
    {"id": "factory", "name": "FactoryZone", "components": [{"type": "BuyZone", "requiredNum_First": 200}]},
    {"name": "Tutorial", "components": [{
      "type": "Tutorial",
      "hintArrow": {"ref": "#arrow"},
      "Pos_1": {"ref": "#pos1"}, "Pos_2": {"ref": "#pos2"}, "Pos_3": {"ref": "#pos3"}, "Pos_4": {"ref": "#pos4"},
      "firstMachine": {"ref": "#m1"}, "secondMachine": {"ref": "#m2"}, "thirdMachine": {"ref": "#m3"},
      "buyerDesk": {"ref": "#desk"},
      "moneyZone": {"ref": "#bills"},
      "unlockFactory": {"ref": "#factory"},
      "overallSpeed": 1.5
    }]}
  ]
})";

TEST(TutorialContent, a_level_wires_every_field_by_name_and_the_first_step_runs_on_it) {
  engine::Engine e;
  // The content names its components by type string, so the types are registered before the text
  // is read.
  engine::RegisterPresentationTypes(e.types());
  engine::RegisterAnimationTypes(e.types());
  game::RegisterFrameTypes(e.types());
  game::RegisterPlayerTypes(e.types());
  game::RegisterProgressionTypes(e.types());
  game::RegisterBuyZoneTypes(e.types());
  game::RegisterPresentationTypes(e.types());
  game::RegisterCustomerTypes(e.types());
  const auto errors = engine::ContentLoader::ReadSceneText(e, kFirstLevel, "Level1.json");
  // Stops here with the loader's own messages, since the checks below would dereference references
  // that never resolved.
  ASSERT_TRUE(errors.Empty()) << errors.ToString();

  auto* tutorial = e.FindComponent<game::Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->hintArrow->name, "HintArrow");
  EXPECT_EQ(tutorial->Pos_4->name, "Pos_4");
  EXPECT_EQ(tutorial->thirdMachine->name, "FryMachine");
  EXPECT_EQ(tutorial->buyerDesk->name, "BuyerDesk");
  // The two component references are asserted before use. They point at an object's component
  // rather than the object, although the content gives the same kind of "#id" for both.
  ASSERT_TRUE(tutorial->moneyZone);
  EXPECT_EQ(tutorial->moneyZone->gameObject().name, "DeskMoney");
  ASSERT_TRUE(tutorial->unlockFactory);
  EXPECT_EQ(tutorial->unlockFactory->requiredNum_First, 200);
  EXPECT_FLOAT_EQ(tutorial->overallSpeed, 1.5f);

  e.RunFrame(0.02);
  // The collaborators the content leaves out are found when the scene starts.
  ASSERT_TRUE(tutorial->gameManager);
  // These were not in the content, so a set reference here shows that the start of the scene
  // filled it.
  ASSERT_TRUE(tutorial->player);
  ASSERT_TRUE(tutorial->cam);
  // The level starts with less than the 10 money that ends step zero, so one frame alone must not
  // advance it.
  EXPECT_EQ(tutorial->step, 0);

  // Goes through the reference the tutorial found for itself, which also proves that it is the
  // object carrying the MoneyManager.
  tutorial->gameManager->gameObject().GetComponent<game::MoneyManager>()->AddMoney(10);
  e.RunFrame(0.02);
  EXPECT_EQ(tutorial->step, 1);
  // The arrow started at x 0, z 0 and must now stand at Pos_1, x 3 and z 4. Height is not compared
  // because the Mover bobs it between 1 and 1.5.
  const engine::Vec3 arrow = tutorial->hintArrow->transform().Position();
  EXPECT_NEAR(arrow.x, 3.0f, 1e-4f);
  EXPECT_NEAR(arrow.z, 4.0f, 1e-4f);
}

}  // namespace
