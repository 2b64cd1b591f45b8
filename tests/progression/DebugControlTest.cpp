// The debug panel: what it shows when a level starts, its level and speed buttons, the
// resets and restarts, and the buttons that reach other components.
#include <gtest/gtest.h>

#include <string>

#include "engine/present/Text.h"
#include "frame/DebugControl.h"
#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "progression/LevelManger.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/UpgradeManager.h"

using namespace frametest;
using game::DebugControl;

namespace {

// Four scenes, each a level whose game manager object carries the money counter and the
// debug panel; `builds` counts how many level scenes were built, reloads included.
struct DebugWorld {
  engine::Engine e;
  game::DataManager* data = nullptr;
  bool withLevelManager = false;
  bool withUpgrades = false;
  int builds = 0;
  // These pointers belong to the level built last. Build replaces them on each load, so a test
  // must read them through panel again after Next and not keep copies across a load.
  struct Panel {
    DebugControl* debug = nullptr;
    game::MoneyManager* money = nullptr;
    engine::Text* time = nullptr;
    engine::Text* lv = nullptr;
    engine::Text* speed = nullptr;
    engine::GameObject* menu = nullptr;
  } panel;

  explicit DebugWorld(int activeIndex = 1, bool levelManager = false, bool upgrades = false,
                      const std::function<void(engine::SaveStore&)>& saved = {})
      : withLevelManager(levelManager), withUpgrades(upgrades) {
    RegisterAll(e);
    game::RegisterProgressionTypes(e.types());
    game::RegisterBuyZoneTypes(e.types());
    // The four scenes share one Build and differ only in name and build index, 0 to 3; the panel
    // shows the index plus one. The builder captures this, so a DebugWorld must stay where it was
    // constructed.
    for (int i = 0; i < 4; ++i) {
      e.scenes().AddScene({"Level" + std::to_string(i), [this](engine::Engine& en) {
                             Build(en);
                             return std::nullopt;
                           }});
    }
    // Saved values go into the store before the data manager is added and the level is loaded, so
    // that both find them when they start. Written later, they would miss the first read.
    if (saved) saved(e.store());
    data = &AddDataManager(e, /*isDebug=*/true);
    e.scenes().LoadSceneImmediately(activeIndex);
    e.RunFrame(frametest::kFrame);  // every component has started
  }

  // Runs for the first load and again for each reload. The counter lets a test tell a reload of
  // the same scene from no load at all, since the active index is equal in both cases.
  void Build(engine::Engine& en) {
    ++builds;
    panel = Panel{};
    engine::GameObject& hub = en.CreateObject("GameManager");
    hub.tag = "GameManager";
    hub.AddComponent<game::GameManager>();
    panel.money = &hub.AddComponent<game::MoneyManager>();
    panel.debug = &hub.AddComponent<DebugControl>();
    // The menu is an object apart from the hub, with the three labels as its children, so hiding
    // it takes the labels along and leaves the debug component's own object active.
    panel.menu = &en.CreateObject("DebugMenu");
    panel.debug->DebugMenu = panel.menu;
    auto label = [&](const char* name) {
      return &en.CreateObject(name, &panel.menu->transform()).AddComponent<engine::Text>();
    };
    panel.time = label("Time");
    panel.lv = label("Level");
    panel.speed = label("Speed");
    panel.debug->TimeText = panel.time;
    panel.debug->lvText = panel.lv;
    panel.debug->speedText = panel.speed;
    if (withLevelManager) en.CreateObject("LevelManger").AddComponent<game::LevelManger>();
    if (withUpgrades) en.CreateObject("UpgradeManager").AddComponent<game::UpgradeManager>();
  }

  // One frame, after which a requested load has happened and the new level has started.
  void Next() {
    e.RunFrame(frametest::kFrame);
    e.RunFrame(frametest::kFrame);
  }
  [[nodiscard]] int Active() { return e.scenes().ActiveSceneIndex(); }
};

TEST(DebugControl, a_level_starting_shows_its_number_the_saved_speed_and_counts_seconds) {
  DebugWorld w(2, false, false, [](engine::SaveStore& s) { s.SetFloat("gameSpeed", 1.5f); });
  EXPECT_EQ(w.panel.debug->currentLv, 3);
  EXPECT_EQ(w.panel.lv->text, "3");
  EXPECT_EQ(w.panel.debug->maxLv, 4);
  EXPECT_FLOAT_EQ(w.panel.debug->gameSpeed, 1.5f);
  EXPECT_EQ(w.panel.speed->text, "1.5");
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 1.5f);
  RunFrames(w.e, 110);  // 2.2 s of frames are 3.3 s of game time at this speed
  EXPECT_EQ(w.panel.debug->currentTime, 3);
  EXPECT_EQ(w.panel.time->text, "3");

  w.panel.debug->StopCountTime();
  // Another 100 frames at speed 1.5 are 3 s of game time, so a clock still running would have
  // reached 6.
  RunFrames(w.e, 100);
  EXPECT_EQ(w.panel.debug->currentTime, 3);
}

// One press and its result, both as build indices; the level number shown is the index plus one.
// The button is looked up by name in the type registry, so the text must match a registered
// method.
struct LevelCase {
  const char* button;
  int from;  // active build index
  int to;
};

TEST(DebugControl, level_up_wraps_from_the_last_scene_to_the_first_and_level_down_stops_at_the_first) {
  const LevelCase cases[] = {
      {"LevelUp", 1, 2}, {"LevelUp", 2, 3}, {"LevelUp", 3, 0},
      {"LevelDown", 3, 2}, {"LevelDown", 1, 0}, {"LevelDown", 0, 0},
  };
  for (const LevelCase& c : cases) {
    DebugWorld w(c.from);
    ASSERT_TRUE(w.e.types().Call(*w.panel.debug, c.button));
    // The number and its label change with the press itself, while the old level is still active;
    // the scene follows in Next. From index 3, LevelUp wraps to index 0 and shows 1.
    EXPECT_EQ(w.panel.debug->currentLv, c.to + 1) << c.button << " from " << c.from;
    EXPECT_EQ(w.panel.lv->text, std::to_string(c.to + 1)) << c.button << " from " << c.from;
    w.Next();
    EXPECT_EQ(w.Active(), c.to) << c.button << " from " << c.from;
  }
}

TEST(DebugControl, speed_steps_by_a_quarter_is_saved_and_never_takes_the_time_scale_below_zero) {
  DebugWorld w;
  w.panel.debug->SpeedUp();
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 1.25f);
  EXPECT_EQ(w.panel.speed->text, "1.25");
  EXPECT_FLOAT_EQ(w.e.store().GetFloat("gameSpeed", -1.0f), 1.25f);
  // Eight steps down from 1.25 would end at -0.75. Zero is reached after five, and the remaining
  // three must change nothing.
  for (int i = 0; i < 8; ++i) w.panel.debug->SpeedDown();
  EXPECT_FLOAT_EQ(w.panel.debug->gameSpeed, 0.0f);
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 0.0f);
  EXPECT_EQ(w.panel.speed->text, "0");
  EXPECT_FLOAT_EQ(w.e.store().GetFloat("gameSpeed", -1.0f), 0.0f);
  w.panel.debug->SpeedUp();
  // The floor has to hold in gameSpeed itself and not just in the time scale: a hidden -0.75 would
  // give -0.5 here instead of 0.25.
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 0.25f);

  // The next level starts at the saved speed.
  w.panel.debug->LevelUp();
  w.Next();
  EXPECT_FLOAT_EQ(w.panel.debug->gameSpeed, 0.25f);
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 0.25f);
}

TEST(DebugControl, a_saved_negative_speed_starts_the_level_paused_instead) {
  // The floor also applies to a speed read from the store, not just to one reached with the
  // buttons.
  DebugWorld w(1, false, false, [](engine::SaveStore& s) { s.SetFloat("gameSpeed", -0.75f); });
  EXPECT_FLOAT_EQ(w.panel.debug->gameSpeed, 0.0f);
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 0.0f);
}

TEST(DebugControl, reset_all_erases_the_store_reloads_the_game_data_and_opens_scene_1) {
  // Starting at index 3 makes the final index 1 a real change of scene, which a plain reload could
  // not produce.
  DebugWorld w(3, false, false, [](engine::SaveStore& s) {
    s.SetInt("currentMoney", 400);
    s.SetInt("speedKey", 3);
    s.SetInt("Sound", 1);
  });
  // Proves that the saved money was loaded; without this the zero checked after the reset would
  // mean nothing.
  ASSERT_EQ(w.data->currentMoney, 400);
  w.panel.debug->BtnResetAll();
  // These checks come before Next, so the store and the loaded data must already be reset when the
  // button call returns. The scene change may wait for a frame.
  EXPECT_FALSE(w.e.store().HasKey("speedKey"));
  EXPECT_FALSE(w.e.store().HasKey("currentMoney"));
  EXPECT_EQ(w.data->currentMoney, 0);
  EXPECT_FALSE(w.data->m_isSoundOff);
  w.Next();
  EXPECT_EQ(w.Active(), 1);
}

TEST(DebugControl, reset_upgrade_sets_the_six_levels_to_zero_and_keeps_money) {
  DebugWorld w(2, false, true, [](engine::SaveStore& s) {
    s.SetInt("currentMoney", 250);
    for (const char* key :
         {"speedKey", "heavycapactiykey", "lightcapacitykey", "skateboardKey", "trolleyKey", "liftforkKey"}) {
      s.SetInt(key, 2);
    }
  });
  w.panel.debug->BtnResetUpgrade();
  for (const char* key :
       {"speedKey", "heavycapactiykey", "lightcapacitykey", "skateboardKey", "trolleyKey", "liftforkKey"}) {
    // The fallback of -1 separates a level set to 0 from an erased key, which would read as -1.
    EXPECT_EQ(w.e.store().GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(w.e.store().GetInt("currentMoney", -1), 250);
  w.Next();
  EXPECT_EQ(w.Active(), 1);
}

TEST(DebugControl, restart_reloads_the_level_and_startover_also_wipes_the_store_when_there_is_a_level_manager) {
  for (bool levelManager : {false, true}) {
    DebugWorld w(2, levelManager, false, [](engine::SaveStore& s) { s.SetInt("currentMoney", 90); });
    // The active index stays 2 whether or not the level reloads, so the build count is what shows
    // that a reload happened.
    const int builds = w.builds;
    w.panel.debug->BtnStartover();
    w.Next();
    EXPECT_EQ(w.Active(), 2);
    EXPECT_EQ(w.builds, builds + 1);
    EXPECT_EQ(w.e.store().HasKey("currentMoney"), !levelManager) << "level manager " << levelManager;
    // After a start-over the next payment starts from nothing, never from the old 90.
    w.panel.money->AddMoney(1);
    // Without a level manager the 90 is kept and becomes 91. With one, the money held in memory
    // has to be cleared along with the store, or this payment would write 91 back.
    EXPECT_EQ(w.e.store().GetInt("currentMoney", -1), levelManager ? 1 : 91) << "level manager " << levelManager;
  }
  DebugWorld w(3);
  const int builds = w.builds;
  w.panel.debug->BtnRestart();
  w.Next();
  EXPECT_EQ(w.Active(), 3);
  EXPECT_EQ(w.builds, builds + 1);
}

TEST(DebugControl, the_panel_shows_only_when_a_tester_has_switched_it_on) {
  // Both worlds create the data manager with isDebug true, so that flag alone does not show the
  // panel; the saved "debugPanel" value makes the difference.
  DebugWorld player(1);
  EXPECT_FALSE(player.panel.menu->ActiveSelf());
  DebugWorld tester(1, false, false, [](engine::SaveStore& store) { store.SetInt("debugPanel", 1); });
  EXPECT_TRUE(tester.panel.menu->ActiveSelf());
}

TEST(DebugControl, add_money_hide_and_switch_farm_reach_the_counter_the_menu_and_the_game_manager) {
  // The panel is switched on first, because the later check that BtnHide hides the menu would pass
  // on a menu that was never visible.
  DebugWorld w(1, false, false, [](engine::SaveStore& store) { store.SetInt("debugPanel", 1); });
  ASSERT_TRUE(w.panel.menu->ActiveSelf());
  const int before = w.panel.money->currentMoney;
  ASSERT_TRUE(w.e.types().Call(*w.panel.debug, "AddMoney", 25));
  EXPECT_EQ(w.panel.money->currentMoney, before + 25);

  w.panel.debug->BtnHide();
  EXPECT_FALSE(w.panel.menu->ActiveSelf());

  w.panel.debug->SwitchFarm();
  w.Next();
  EXPECT_EQ(w.Active(), 2);
  EXPECT_EQ(w.e.store().GetInt("lastbuildindex", -1), 2);
}

}  // namespace
