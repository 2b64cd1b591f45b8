/*
 * Checks how bought upgrades reach the player and the stack the player carries. UpgradedScene adds
 * a DataManager and an UpgradeManager to the plain player scene. Levels are set through the
 * UpgradeManager before the first frame, because the player picks its equipment when the scene
 * starts. Speed and capacities take another path: UpdateGameData refreshes the DataManager's
 * values, and the player's update methods then copy them over. The last test uses the plain scene
 * to show what happens with no game data at all.
 */
#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/PlayerScene.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/UpgradeManager.h"

using game::PlayerOutlook;
using game::UpgradeTypeFM;
using playertest::PlayerScene;

namespace {

struct UpgradedScene : PlayerScene {
  game::DataManager* data = nullptr;
  game::UpgradeManager* upgrades = nullptr;

  UpgradedScene() {
    game::RegisterFrameTypes(engine.types());
    game::RegisterProgressionTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    data = &engine.CreateObject("DataManager").AddComponent<game::DataManager>();
    data->isDebug = true;  // stay in this scene
    upgrades = &engine.CreateObject("UpgradeManager").AddComponent<game::UpgradeManager>();
    // Goes through the addresses of the player's three model fields, so each gets an object of its
    // own under the player.
    for (auto* model : {&player->Skateboard, &player->Cart, &player->Car})
      *model = &engine.CreateObject("Model", &playerObject->transform());
  }
};

TEST(PlayerUpgrades, equipment_when_the_scene_starts_is_the_best_one_bought) {
  struct Case {
    int skateboard, trolley, liftfork;
    PlayerOutlook outlook;
  };
  // Car wins over Cart and Cart over Skateboard. A better item does not need the lesser ones: {0,
  // 0, 1} still gives Car.
  const Case cases[] = {
      {0, 0, 0, PlayerOutlook::Normal},     {1, 0, 0, PlayerOutlook::Skateboard},
      {1, 1, 0, PlayerOutlook::Cart},       {0, 1, 0, PlayerOutlook::Cart},
      {1, 1, 1, PlayerOutlook::Car},        {0, 0, 1, PlayerOutlook::Car},
  };
  for (const Case& c : cases) {
    UpgradedScene s;
    s.upgrades->SetUpgradeStatus(UpgradeTypeFM::Skateboard, c.skateboard, false);
    s.upgrades->SetUpgradeStatus(UpgradeTypeFM::Trolley, c.trolley, false);
    s.upgrades->SetUpgradeStatus(UpgradeTypeFM::Liftfork, c.liftfork, false);
    s.Run(1);
    EXPECT_EQ(s.player->playerOutlook, c.outlook)
        << c.skateboard << c.trolley << c.liftfork << " gave " << engine::EnumName(s.player->playerOutlook);
  }
}

TEST(PlayerUpgrades, speed_and_capacities_come_from_the_game_data_and_clear_the_full_flags) {
  UpgradedScene s;
  s.upgrades->SetUpgradeStatus(UpgradeTypeFM::Speed, 4, false);
  s.upgrades->SetUpgradeStatus(UpgradeTypeFM::LightCapacity, 3, false);
  s.upgrades->SetUpgradeStatus(UpgradeTypeFM::HeavyCapacity, 2, false);
  s.Run(1);
  s.data->UpdateGameData();
  // Guards the comparison below, which would prove little if both sides were zero.
  ASSERT_GT(s.data->walkingSpeed, 0);
  s.player->SetInitalUpgradeData();
  EXPECT_EQ(s.player->speed, static_cast<float>(s.data->walkingSpeed));
  EXPECT_EQ(s.stack->capacity, s.data->lightCapacity);
  EXPECT_EQ(s.stack->heavyCapacity, s.data->heavyCapacity);

  // Both flags are raised so that each update can be seen to clear its own and leave the other:
  // light first, then heavy.
  s.stack->isFull = true;
  s.stack->isFullWithHeavy = true;
  s.data->lightCapacity = 9;
  s.player->UpdateLightCpacity();
  EXPECT_EQ(s.stack->capacity, 9);
  EXPECT_FALSE(s.stack->isFull);
  EXPECT_TRUE(s.stack->isFullWithHeavy);
  s.data->heavyCapacity = 4;
  s.player->UpdateHeavyCapacity();
  EXPECT_EQ(s.stack->heavyCapacity, 4);
  EXPECT_FALSE(s.stack->isFullWithHeavy);
  // A third value that ends up in the same stack->capacity as the light one, so the later call
  // replaces the 9.
  s.data->capacity = 7;
  s.stack->isFull = true;
  s.player->UpdateCapacity();
  EXPECT_EQ(s.stack->capacity, 7);
  EXPECT_FALSE(s.stack->isFull);
}

TEST(PlayerUpgrades, without_game_data_the_values_stay_as_they_are) {
  // Without a DataManager the update methods must return without writing. The 55 is set here,
  // while the 5 is what the stack already had.
  PlayerScene s;
  s.player->speed = 55.0f;
  s.player->SetInitalUpgradeData();
  s.player->UpdateLightCpacity();
  EXPECT_EQ(s.player->speed, 55.0f);
  EXPECT_EQ(s.stack->capacity, 5);
}

}  // namespace
