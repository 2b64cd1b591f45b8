/*
 * Checks the game data component: loading from the store, saving back, turning upgrade levels into
 * speed and capacities, and measuring offline time. Each test builds an engine with registered
 * types and empty or scripted scenes, then adds the component. Saved settings have to be in the
 * store before that, because they are loaded by the time AddDataManager returns, while the opening
 * scene only becomes active once a frame runs. Speed and capacities are worked out later, on
 * UpdateGameData. Tests of offline time fix the clock, so the real time has no influence.
 */
#include <gtest/gtest.h>

#include "frame/FrameScene.h"
#include "frame/StandIns.h"

using namespace frametest;
using game::DataManager;
using game::UpgradeTypeFM;

namespace {

TEST(DataManager, first_run_with_an_empty_store_has_sound_and_haptics_on_no_money_and_opens_scene_1) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 3);
  DataManager& data = AddDataManager(e);
  EXPECT_EQ(e.registry().Get<game::DataManager>(), &data);
  // The flags record "off", so false on an empty store means that sound and haptics are on.
  EXPECT_FALSE(data.m_isSoundOff);
  EXPECT_FALSE(data.m_isVibrationOff);
  EXPECT_EQ(data.currentMoney, 0);
  EXPECT_EQ(data.buildLvIndex, 1);
  // Loading does not set the speed; it stays 0 until UpdateGameData works it out.
  EXPECT_EQ(data.walkingSpeed, 0);
  e.RunFrame(kFrame);
  EXPECT_EQ(e.scenes().ActiveSceneIndex(), 1);
  // Checked after scene 1 has opened, since the object has to outlive that change of scene.
  EXPECT_TRUE(data.gameObject().IsPersistent());
}

TEST(DataManager, load_reads_the_saved_settings_money_and_last_scene) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 4);
  e.store().SetInt("Sound", 1);
  e.store().SetInt("Vibration", 1);
  e.store().SetInt("currentMoney", 777);
  // Index 3 is the last valid one among four scenes, so this also covers the upper edge of the
  // accepted range.
  e.store().SetInt("lastbuildindex", 3);
  DataManager& data = AddDataManager(e);
  EXPECT_TRUE(data.m_isSoundOff);
  EXPECT_TRUE(data.m_isVibrationOff);
  EXPECT_EQ(data.currentMoney, 777);
  e.RunFrame(kFrame);
  EXPECT_EQ(e.scenes().ActiveSceneIndex(), 3);
}

TEST(DataManager, a_saved_scene_index_outside_the_build_opens_scene_1) {
  // With four scenes the valid indexes are 0 to 3: 4 is the first one past the end, 9 is well past
  // it and -2 lies below the start.
  for (int saved : {4, 9, -2}) {
    engine::Engine e;
    RegisterAll(e);
    AddEmptyScenes(e, 4);
    e.store().SetInt("lastbuildindex", saved);
    DataManager& data = AddDataManager(e);
    EXPECT_EQ(data.buildLvIndex, 1) << "saved " << saved;
    e.RunFrame(kFrame);
    EXPECT_EQ(e.scenes().ActiveSceneIndex(), 1) << "saved " << saved;
  }
}

TEST(DataManager, debug_keeps_the_current_scene) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 3);
  e.scenes().LoadSceneImmediately(2);
  // The saved index differs from the active scene, so staying on 2 shows that debug mode ignored
  // the saved one.
  e.store().SetInt("lastbuildindex", 1);
  AddDataManager(e, /*isDebug=*/true);
  e.RunFrame(kFrame);
  EXPECT_EQ(e.scenes().ActiveSceneIndex(), 2);
}

TEST(DataManager, a_second_copy_destroys_itself_and_the_first_survives_scene_loads) {
  engine::Engine e;
  RegisterAll(e);
  // Scene 1 carries its own DataManager with different defaults, as a level edited alone may.
  e.scenes().AddScene({"start", [](engine::Engine&) { return std::nullopt; }});
  e.scenes().AddScene({"level", [](engine::Engine& en) {
                         auto& copy = en.CreateObject("DataManager").AddComponent<DataManager>();
                         // These values differ from the first copy's 40 and 180, so the checks
                         // below would show it if this copy replaced the first or wrote over it.
                         copy.currentMoney = 5;
                         copy.WalkingSpeedBase = 1;
                         return std::nullopt;
                       }});
  e.store().SetInt("currentMoney", 40);
  DataManager& first = AddDataManager(e);
  e.RunFrame(kFrame);  // scene 1 loads here
  // Extra frames let the copy's removal finish before the components are counted.
  RunFrames(e, 2);
  ASSERT_EQ(e.scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(e.registry().Get<game::DataManager>(), &first);
  EXPECT_EQ(first.currentMoney, 40);
  EXPECT_EQ(first.WalkingSpeedBase, 180);
  EXPECT_EQ(e.FindComponents<DataManager>().size(), 1u);
}

TEST(DataManager, every_engine_has_its_own_game_data_and_a_destroyed_one_reads_as_none) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& first = AddDataManager(e);
  // A second engine alive at the same time is not refused by the first one's game data.
  engine::Engine e2;
  RegisterAll(e2);
  AddEmptyScenes(e2, 2);
  DataManager& second = AddDataManager(e2);
  EXPECT_EQ(e.registry().Get<DataManager>(), &first);
  EXPECT_EQ(e2.registry().Get<DataManager>(), &second);

  // The registry is read after a frame has run, and must then give null rather than a pointer to
  // the destroyed component. The second engine's entry has to stay as it was.
  e.Destroy(first.gameObject());
  RunFrames(e, 1);
  EXPECT_EQ(e.registry().Get<DataManager>(), nullptr);
  EXPECT_EQ(e2.registry().Get<DataManager>(), &second);
}

TEST(DataManager, save_writes_settings_and_money_and_save_last_scene_writes_the_index) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  data.m_isSoundOff = true;
  data.currentMoney = 123;
  data.Save();
  EXPECT_EQ(e.store().GetInt("Sound", -1), 1);
  // The fallback of -1 tells a stored 0 from an absent key: Save writes the vibration flag even
  // when it is false.
  EXPECT_EQ(e.store().GetInt("Vibration", -1), 0);
  EXPECT_EQ(e.store().GetInt("currentMoney", -1), 123);
  // Index 7 lies outside this two-scene build and is still written unchanged; an index out of
  // range is dealt with on loading.
  data.buildLvIndex = 7;
  data.SaveLastScene();
  EXPECT_EQ(e.store().GetInt("lastbuildindex", -1), 7);
}

// An upgrade level with the walking speed expected from it, first without and then with the
// skateboard.
struct SpeedCase {
  int level;
  int without;
  int with;
};

TEST(DataManager, speed_table_gives_the_walking_speed_of_every_level_with_and_without_skateboard) {
  // The skateboard column is 1.3 times the plain speed with the fraction dropped: 225 * 1.3 =
  // 292.5 gives 292, and 252 * 1.3 = 327.6 gives 327. Above level 5 the rows fit a gain of 2 per
  // level up to 15 and 1 per level from there. A negative level counts as level 0.
  const SpeedCase cases[] = {{0, 180, 234},  {1, 210, 273},  {2, 225, 292},  {3, 230, 299},
                             {4, 240, 312},  {5, 250, 325},  {6, 252, 327},  {10, 260, 338},
                             {15, 270, 351}, {16, 271, 352}, {20, 275, 357}, {-3, 180, 234}};
  for (const SpeedCase& c : cases) {
    engine::Engine e;
    RegisterAll(e);
    AddEmptyScenes(e, 2);
    DataManager& data = AddDataManager(e);
    auto& upgrades = e.CreateObject("Upgrades").AddComponent<FixedUpgradeLevels>();
    upgrades.levels[UpgradeTypeFM::Speed] = c.level;
    data.UpdateGameData();
    EXPECT_EQ(data.walkingSpeed, c.without) << "level " << c.level;
    upgrades.levels[UpgradeTypeFM::Skateboard] = 1;
    // The speed is a stored result, so a changed level only shows after another update.
    data.UpdateGameData();
    EXPECT_EQ(data.walkingSpeed, c.with) << "level " << c.level << " with skateboard";
  }
}

// Upgrade levels and owned tools, with the number of light and heavy items the player should then
// carry.
struct CapacityCase {
  int light, heavy;
  bool trolley, liftfork;
  int wantLight, wantHeavy;
};

TEST(DataManager, capacities_follow_the_levels_and_trolley_and_liftfork_scale_them_down_to_whole_items) {
  // Trolley affects light items only and liftfork heavy ones only. With both, the fourth row gives
  // (1 + 9) * 1.3 = 13 and (1 + 4) * 2 = 10.
  const CapacityCase cases[] = {
      {0, 0, false, false, 1, 1},
      {3, 0, true, false, 5, 1},  // (1 + 3) * 1.3 = 5.2 -> 5
      {0, 0, false, true, 1, 2},  // (1 + 0) * 2
      {9, 4, true, true, 13, 10},
      {2, 2, false, false, 3, 3},
  };
  for (const CapacityCase& c : cases) {
    engine::Engine e;
    RegisterAll(e);
    AddEmptyScenes(e, 2);
    DataManager& data = AddDataManager(e);
    auto& upgrades = e.CreateObject("Upgrades").AddComponent<FixedUpgradeLevels>();
    upgrades.levels[UpgradeTypeFM::LightCapacity] = c.light;
    upgrades.levels[UpgradeTypeFM::HeavyCapacity] = c.heavy;
    if (c.trolley) upgrades.levels[UpgradeTypeFM::Trolley] = 1;
    if (c.liftfork) upgrades.levels[UpgradeTypeFM::Liftfork] = 1;
    data.UpdateGameData();
    EXPECT_EQ(data.lightCapacity, c.wantLight) << "light " << c.light << " heavy " << c.heavy;
    EXPECT_EQ(data.heavyCapacity, c.wantHeavy) << "light " << c.light << " heavy " << c.heavy;
  }
}

// A level without an upgrade manager: the player must still walk and carry as the saved
// levels say, not start at nothing.
TEST(DataManager, update_game_data_without_an_upgrade_manager_reads_the_saved_levels) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  // Written after the component has loaded, so these levels count only if UpdateGameData reads the
  // store itself.
  e.store().SetInt("speedKey", 4);
  e.store().SetInt("lightcapacitykey", 2);
  e.store().SetInt("liftforkKey", 1);
  data.UpdateGameData();
  // Level 4 adds 60 to the base of 180, the same 240 as in the speed table.
  EXPECT_EQ(data.walkingSpeed, 180 + 60);
  EXPECT_EQ(data.lightCapacity, 1 + 2);
  // No heavy capacity level is saved, so it counts as 0 and the liftfork doubles the single base
  // item.
  EXPECT_EQ(data.heavyCapacity, 1 * 2);
}

TEST(DataManager, level_passed_and_unlocked_keys_read_back) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  EXPECT_FALSE(data.GetLevelPassed(2));
  e.store().SetInt("passed2", 2);  // present but not 1
  EXPECT_FALSE(data.GetLevelPassed(2));
  data.SetLevelPassed(2);
  EXPECT_EQ(e.store().GetInt("passed2", 0), 1);
  EXPECT_TRUE(data.GetLevelPassed(2));

  // Level 2 has been passed by now and level 3 still reads as locked: the two facts are separate
  // keys, and passing does not unlock.
  EXPECT_FALSE(data.GetIfLevelUnlocked(3));
  data.SetLevelUnlocked(3);
  EXPECT_EQ(e.store().GetInt("levelunlock3", 0), 1);
  EXPECT_TRUE(data.GetIfLevelUnlocked(3));
}

TEST(DataManager, passing_a_level_starts_the_next_levels_offline_clock_only_once) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  constexpr engine::LocalClock::Micros kStart = 1'700'000'000LL * engine::LocalClock::kMicrosPerSecond;
  e.clock().SetFixedNow(kStart);
  // Passing level n stamps the moment under "timestring" followed by n + 1, so level 1 starts the
  // clock of level 2.
  data.SetLevelPassed(1);
  const std::string first = e.store().GetString("timestring2");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(engine::LocalClock::Parse(first), kStart);

  e.clock().SetFixedNow(kStart + 90 * engine::LocalClock::kMicrosPerSecond + 700'000);
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(2), 90);  // 90.7 s truncated
  // "timestring3" already holds a past moment: passing level 2 keeps it.
  data.SetOffineMoneyForLevel(3);
  const std::string third = e.store().GetString("timestring3");
  // Moving the clock on makes an overwrite visible: a rewritten moment would lie 200 s after the
  // start instead of 90.7 s.
  e.clock().SetFixedNow(kStart + 200 * engine::LocalClock::kMicrosPerSecond);
  data.SetLevelPassed(2);
  EXPECT_EQ(e.store().GetString("timestring3"), third);
  // Replaying level 1 must not restart level 2's clock, or the time already gathered there would
  // be lost.
  data.SetLevelPassed(1);
  EXPECT_EQ(e.store().GetString("timestring2"), first);
}

TEST(DataManager, offline_duration_is_zero_for_absent_empty_future_and_unreadable_moments) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  constexpr engine::LocalClock::Micros kNow = 1'700'000'000LL * engine::LocalClock::kMicrosPerSecond;
  e.clock().SetFixedNow(kNow);
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 0);
  e.store().SetString("timestring1", "");
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 0);
  // A moment one minute ahead, as after the device clock is set back, would give -60 by plain
  // subtraction; the result has to be 0.
  e.store().SetString("timestring1", e.clock().Format(kNow + 60 * engine::LocalClock::kMicrosPerSecond));
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 0);
  e.store().SetString("timestring1", "yesterday-ish");
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 0);
  e.store().SetInt("timestring1", 5);  // wrong type
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 0);
  // A valid moment three hours back gives 10800, which shows that the zeros above come from the
  // bad values and that a string can replace the wrongly typed entry.
  e.store().SetString("timestring1", e.clock().Format(kNow - 3 * 3600 * engine::LocalClock::kMicrosPerSecond));
  EXPECT_EQ(data.GetOfflineMoneyDurationForLevel(1), 3 * 3600);
}

TEST(DataManager, customize_keys_are_the_type_name_followed_by_the_index_or_selected) {
  engine::Engine e;
  RegisterAll(e);
  AddEmptyScenes(e, 2);
  DataManager& data = AddDataManager(e);
  using game::CustomizeType;
  EXPECT_FALSE(data.GetCustomizeItemStatus(CustomizeType::Hat, 3));
  data.SetCustomizeItemStatus(CustomizeType::Hat, 3);
  EXPECT_EQ(e.store().GetInt("Hat3", 0), 1);
  EXPECT_TRUE(data.GetCustomizeItemStatus(CustomizeType::Hat, 3));
  // Same index, different type: the type name in the key keeps the two items apart.
  EXPECT_FALSE(data.GetCustomizeItemStatus(CustomizeType::Tool, 3));

  // With nothing saved the selection is 1, not 0.
  EXPECT_EQ(data.GetSelectedCustomize(CustomizeType::Cloth), 1);
  // Item 4 was never given a status, and selecting it still works: the selection is stored without
  // consulting the status.
  data.SetSelectedCustomize(CustomizeType::Cloth, 4);
  EXPECT_EQ(e.store().GetInt("Clothselected", 0), 4);
  EXPECT_EQ(data.GetSelectedCustomize(CustomizeType::Cloth), 4);
  EXPECT_EQ(data.GetSelectedCustomize(CustomizeType::Hat), 1);
}

}  // namespace
