/*
 * Drives GameManager by calling its operations directly, then checks the results in panel flags,
 * the time scale, the saved keys, the active scene and the spawned objects. The tests build a
 * small level world with LevelScene, finish their own wiring, run one frame so that start-up work
 * is done, and only then call the operation. Three pieces of state tie the manager to the rest:
 * the "lastbuildindex" key in the store, buildLvIndex in the game data, and the engine's time
 * scale. Delayed effects are reached by stepping frames of 0.02 s, so a frame count divided by 50
 * gives the seconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/present/ParticleEffect.h"
#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/StandIns.h"

using namespace frametest;
using game::DataManager;
using game::GameManager;
using game::ResourcesType;

namespace {

// Stands in for the offline-money panel's script, which only needs its amount field here.
class OfflinePanelStandIn : public engine::Component {
  HAYSTACK_COMPONENT(OffilneMoneyPanelScript)
 public:
  int offlineMoneyAmount = 0;
  template <class B>
  static void Reflect(B& b) {
    // The class is local to this file, so GameManager cannot name its type. The amount has to
    // arrive through the registered component and field names, which is why both strings must stay
    // exactly as spelled.
    b.Field("offlineMoneyAmount", &OfflinePanelStandIn::offlineMoneyAmount);
  }
};

// A level scene (build index 1 of `sceneCount`) with a game manager whose panels are plain
// hidden objects.
struct LevelScene {
  engine::Engine e;
  GameManager* gm = nullptr;
  DataManager* data = nullptr;

  explicit LevelScene(int sceneCount = 3, int activeIndex = 1) {
    RegisterAll(e);
    e.types().Register<OfflinePanelStandIn>();
    AddEmptyScenes(e, sceneCount);
    // The scene switch comes before any object is made, so the game data and the hub are created
    // with `activeIndex` already the active scene.
    e.scenes().LoadSceneImmediately(activeIndex);
    data = &AddDataManager(e, /*isDebug=*/true);
    // Set after AddDataManager has returned, because OnCreate has already run by then and cannot
    // overwrite the index.
    data->buildLvIndex = activeIndex;
    engine::Engine::BuildScope scope(e);
    engine::GameObject& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    gm = &hub.AddComponent<GameManager>();
    // Every handle gets an object of its own, so opening one panel can't be mistaken for opening
    // another. They start hidden, and a test that needs the opposite switches its panel on first.
    for (auto* panel : {&gm->InGamePanel, &gm->SettingPanel, &gm->UpgradePanel, &gm->UpgradePanel_2,
                        &gm->UpgradePanel_3, &gm->CustomizePanel, &gm->OfflineMoneyPanel,
                        &gm->OfflineIncomePanel, &gm->NoInternetCheckerPanel, &gm->winPanel,
                        &gm->UpgradeMenuButton, &gm->ParachuteButton}) {
      engine::GameObject& o = e.CreateObject("panel");
      o.SetActive(false);
      *panel = &o;
    }
    // Has to follow the loop: the handle points at nothing until the loop has assigned it.
    gm->OfflineMoneyPanel->AddComponent<OfflinePanelStandIn>();
  }
};

bool Shown(const engine::Handle<engine::GameObject>& panel) { return panel->ActiveSelf(); }

// One row of the table below: run `op`, then expect `panel` to have the `shown` state and the
// clock to have `timeScale`. The operation is a std::function so that plain member functions and
// the lambda that passes an argument fit the same field.
struct PanelCase {
  const char* name;
  std::function<void(GameManager&)> op;
  engine::Handle<engine::GameObject> GameManager::*panel;
  bool shown;
  float timeScale;  // < 0: unchanged
};

// Not every menu stops the clock. ShowUpgradeMenu leaves the time scale as it was, while its _2
// and _3 counterparts set it to 0; closing any of the three sets it to 1. A new row should state
// the time scale on purpose rather than copy a neighbour.
TEST(GameManager, panels_show_hide_and_set_the_time_scale_as_each_operation_says) {
  const PanelCase cases[] = {
      {"GameStart", &GameManager::GameStart, &GameManager::InGamePanel, true, -1},
      {"ShowSetting", &GameManager::ShowSetting, &GameManager::SettingPanel, true, 0},
      {"HideSetting", &GameManager::HideSetting, &GameManager::SettingPanel, false, 1},
      {"ShowUpgradeMenu", &GameManager::ShowUpgradeMenu, &GameManager::UpgradePanel, true, -1},
      {"CloseUpgradeMenu", &GameManager::CloseUpgradeMenu, &GameManager::UpgradePanel, false, 1},
      {"CloseOpenedUpgradeMenu", &GameManager::CloseOpenedUpgradeMenu, &GameManager::UpgradePanel, false, 1},
      {"ShowUpgradeMenu_2", &GameManager::ShowUpgradeMenu_2, &GameManager::UpgradePanel_2, true, 0},
      {"CloseUpgradeMenu_2", &GameManager::CloseUpgradeMenu_2, &GameManager::UpgradePanel_2, false, 1},
      {"ShowUpgradeMenu_3", &GameManager::ShowUpgradeMenu_3, &GameManager::UpgradePanel_3, true, 0},
      {"CloseUpgradeMenu_3", &GameManager::CloseUpgradeMenu_3, &GameManager::UpgradePanel_3, false, 1},
      {"ShowUpgradeMenuButton", &GameManager::ShowUpgradeMenuButton, &GameManager::UpgradeMenuButton, true, -1},
      {"ShowCutomizeMenu", &GameManager::ShowCutomizeMenu, &GameManager::CustomizePanel, true, -1},
      {"CloseCutomizeMenu", &GameManager::CloseCutomizeMenu, &GameManager::CustomizePanel, false, -1},
      {"CloseOfflineMoneyPanel", &GameManager::CloseOfflineMoneyPanel, &GameManager::OfflineMoneyPanel, false, -1},
      {"ShowOfflineIncomePanel", [](GameManager& g) { g.ShowOfflineIncomePanel(true); },
       &GameManager::OfflineIncomePanel, true, -1},
      {"CloseOfflineMenu", &GameManager::CloseOfflineMenu, &GameManager::OfflineIncomePanel, false, -1},
      {"ShowNoInternetPanel", &GameManager::ShowNoInternetPanel, &GameManager::NoInternetCheckerPanel, true, 0},
      {"CloseNoInternetPanel", &GameManager::CloseNoInternetPanel, &GameManager::NoInternetCheckerPanel, false, 1},
      {"ShowParachuteButton", &GameManager::ShowParachuteButton, &GameManager::ParachuteButton, true, -1},
      {"HideParachuteButton", &GameManager::HideParachuteButton, &GameManager::ParachuteButton, false, -1},
      {"CallWinPanel", &GameManager::CallWinPanel, &GameManager::winPanel, true, -1},
  };
  for (const PanelCase& c : cases) {
    // A fresh world per row keeps the panel state and time scale of one operation from leaking
    // into the next.
    LevelScene s;
    s.e.RunFrame(kFrame);
    // Start from the opposite state and an odd time scale, so every effect is visible.
    (s.gm->*c.panel)->SetActive(!c.shown);
    s.e.time().timeScale = 0.5f;
    c.op(*s.gm);
    EXPECT_EQ(Shown(s.gm->*c.panel), c.shown) << c.name;
    // With -1 in the row the 0.5 set above must survive. That value is neither 0 nor 1, so an
    // unwanted pause or resume would show.
    EXPECT_FLOAT_EQ(s.e.time().timeScale, c.timeScale < 0 ? 0.5f : c.timeScale) << c.name;
  }
}

// The truck call is made while the time scale is 0, so its delay can't start to run down. After
// 400 frames the fixed clock has not moved and the call is still pending, although 8 s of frames
// have passed.
TEST(GameManager, an_open_settings_panel_pauses_steps_and_timed_calls_until_it_is_closed) {
  LevelScene s;
  s.e.RunFrame(kFrame);
  s.gm->ShowSetting();
  s.gm->AddNewTruckMilkAt({1.0f, 0.0f, 0.0f});
  const double fixed = s.e.time().fixedTime;
  RunFrames(s.e, 400);  // 8 s of real time
  EXPECT_EQ(s.e.time().fixedTime, fixed);
  EXPECT_TRUE(s.gm->IsInvoking("ShowTruckMilk"));
  s.gm->HideSetting();
  // The whole 5 s delay is still to come after the panel closes: 251 frames are 5.02 s, one frame
  // more than the delay needs, which leaves room for rounding.
  RunFrames(s.e, 251);
  EXPECT_FALSE(s.gm->IsInvoking("ShowTruckMilk"));
}

TEST(GameManager, the_connectivity_panel_opens_once_and_one_close_resumes) {
  LevelScene s;
  s.e.RunFrame(kFrame);
  s.gm->ShowNoInternetPanel();
  EXPECT_TRUE(s.gm->isCheckingInternet);
  s.e.time().timeScale = 0.25f;  // something else changed it meanwhile
  // The panel is already open, so this call must return before it touches the clock; had it run in
  // full, 0.25 would have become 0. Opens are not counted either: the single close below is enough
  // to resume.
  s.gm->ShowNoInternetPanel();
  EXPECT_FLOAT_EQ(s.e.time().timeScale, 0.25f) << "second call does nothing";
  s.gm->CloseNoInternetPanel();
  EXPECT_FALSE(s.gm->isCheckingInternet);
  EXPECT_FALSE(Shown(s.gm->NoInternetCheckerPanel));
  EXPECT_FLOAT_EQ(s.e.time().timeScale, 1.0f);
}

TEST(GameManager, upgrade_menu_by_farm_opens_the_farms_own_panel) {
  for (int farm : {1, 2, 3, 4}) {
    // Five scenes make farm 4 a real build index. The active scene stays 1 throughout and only
    // buildLvIndex changes, so the choice of panel must come from the game data. Farm 4 has no
    // panel among the three, and all of them stay hidden.
    LevelScene s(5);
    s.e.RunFrame(kFrame);
    s.data->buildLvIndex = farm;
    s.gm->ShowUpgradeMenuByFarm();
    EXPECT_EQ(Shown(s.gm->UpgradePanel), farm == 1) << farm;
    EXPECT_EQ(Shown(s.gm->UpgradePanel_2), farm == 2) << farm;
    EXPECT_EQ(Shown(s.gm->UpgradePanel_3), farm == 3) << farm;
  }
}

TEST(GameManager, the_customise_menu_holds_the_player_still_while_open) {
  LevelScene s;
  engine::GameObject& body = s.e.CreateObject("Player");
  auto& player = body.AddComponent<frametest::HeldCharacter>();
  // Wired before the first frame, so the manager has its player from the start.
  s.gm->player = &body;
  s.e.RunFrame(kFrame);
  s.gm->ShowCutomizeMenu();
  EXPECT_TRUE(player.held);
  s.gm->CloseCutomizeMenu();
  EXPECT_FALSE(player.held);
}

TEST(GameManager, offline_money_panel_gets_its_amount_before_it_shows) {
  LevelScene s;
  s.e.RunFrame(kFrame);
  s.gm->ShowOfflineMoneyPanel(4321);
  EXPECT_TRUE(Shown(s.gm->OfflineMoneyPanel));
  EXPECT_EQ(s.gm->OfflineMoneyPanel->GetComponent<OfflinePanelStandIn>()->offlineMoneyAmount, 4321);
}

TEST(GameManager, starting_a_level_saves_it_as_the_scene_to_reopen) {
  LevelScene s(4, 2);
  // Deliberately different from the active scene 2, so the check passes only if the first frame
  // overwrote the key.
  s.e.store().SetInt("lastbuildindex", 1);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.e.store().GetInt("lastbuildindex", 0), 2);
}

// The next index is active + 1 while that is below the scene count, otherwise 1; scene 0 is never
// a target. From 1 of 3 it is 2, from 2 of 3 the sum 3 is past the end and gives 1, and with 2
// scenes the only level reopens itself.
TEST(GameManager, switch_farm_moves_to_the_next_scene_and_wraps_to_1_after_the_last) {
  struct Case {
    int active, count, next;
  };
  for (const Case c : {Case{1, 3, 2}, Case{2, 3, 1}, Case{1, 2, 1}}) {
    LevelScene s(c.count, c.active);
    s.e.RunFrame(kFrame);
    s.gm->SwitchFarm();
    EXPECT_EQ(s.e.store().GetInt("lastbuildindex", 0), c.next);
    EXPECT_EQ(s.data->buildLvIndex, c.next);
    // The key and the game data change inside SwitchFarm itself, but the active scene is checked
    // only after another frame, in which the load takes effect.
    s.e.RunFrame(kFrame);
    EXPECT_EQ(s.e.scenes().ActiveSceneIndex(), c.next) << "from " << c.active << " of " << c.count;
  }
}

TEST(GameManager, winning_saves_the_next_scene_and_shows_the_win_panel_after_3_seconds) {
  LevelScene s(4, 1);
  s.e.RunFrame(kFrame);
  s.e.store().SetInt("currentMoney", 99);
  s.gm->GameWin();
  EXPECT_EQ(s.e.store().GetInt("lastbuildindex", 0), 2);
  EXPECT_EQ(s.e.store().GetInt("currentMoney", 0), 99);
  // 145 frames are 2.9 s, just short of the delay; the 10 after them reach 3.1 s. The margin of
  // five frames on each side keeps rounding from deciding the result.
  RunFrames(s.e, 145);
  EXPECT_FALSE(Shown(s.gm->winPanel));
  RunFrames(s.e, 10);
  EXPECT_TRUE(Shown(s.gm->winPanel));
}

TEST(GameManager, winning_the_last_level_wipes_every_saved_key_then_reopens_scene_1) {
  LevelScene s(3, 2);
  s.e.RunFrame(kFrame);
  s.e.store().SetInt("currentMoney", 5000);
  s.e.store().SetInt("speedKey", 4);
  s.gm->GameWin();
  // Scene 2 of 3 is the last one, so winning clears the store. The wipe must come before the new
  // index is saved, or "lastbuildindex" would be lost with the rest; it has to be the one key
  // left.
  EXPECT_EQ(s.e.store().Keys(), std::vector<std::string>{"lastbuildindex"});
  EXPECT_EQ(s.e.store().GetInt("lastbuildindex", 0), 1);
}

TEST(GameManager, after_the_last_win_the_money_starts_from_nothing_and_the_old_amount_is_never_saved_again) {
  LevelScene s(3, 2);
  auto& money = s.gm->gameObject().AddComponent<game::MoneyManager>();
  // Set before the first frame, in which the money counter copies this amount.
  s.data->currentMoney = 500;
  s.e.RunFrame(kFrame);
  ASSERT_EQ(money.currentMoney, 500);
  s.gm->GameWin();
  // Clearing the store alone would not be enough: the counter and the game data hold 500 in
  // memory, and the next change would save 501. A result of 1 shows that both copies were reset
  // too.
  money.AddMoney(1);
  EXPECT_EQ(s.e.store().GetInt("currentMoney", -1), 1);
  EXPECT_EQ(s.data->currentMoney, 1);
}

TEST(GameManager, the_win_effect_makes_3_or_4_delayed_bursts_around_the_player) {
  LevelScene s;
  engine::GameObject& effect = s.e.CreateTemplate("WinEffect");
  auto& fx = effect.AddComponent<engine::ParticleEffect>();
  // With automatic play off, a burst that is playing below must have been started by
  // ShowWinEffect.
  fx.playOnAwake = false;
  s.gm->WinEffect = &effect;
  s.e.RunFrame(kFrame);
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    s.e.random().Seed(seed);
    // Counted again for each seed, so that bursts from earlier rounds are left out.
    const auto before = s.e.FindComponents<engine::ParticleEffect>().size();
    const engine::Vec3 at{10.0f, 0.0f, 20.0f};
    s.gm->ShowWinEffect(at);
    const auto all = s.e.FindComponents<engine::ParticleEffect>();
    const std::size_t made = all.size() - before;
    EXPECT_TRUE(made == 3 || made == 4) << made;
    for (std::size_t i = 0; i < made; ++i) {
      // The new effects are expected behind the existing ones in creation order, so `i` is also
      // the number of the burst. The delays are then 0, 0.8, 1.6 and, if there is a fourth, 2.4 s.
      const engine::ParticleEffect& p = *all[before + i];
      EXPECT_FLOAT_EQ(p.startDelay, 0.8f * static_cast<float>(i));
      EXPECT_TRUE(p.IsPlaying());
      const engine::Vec3 d = p.transform().Position() - at;
      EXPECT_LE(std::abs(d.x), 5.0f);
      EXPECT_GE(d.y, 0.0f);
      EXPECT_LE(d.y, 5.0f);
      EXPECT_LE(std::abs(d.z), 10.0f);
    }
  }
}

// The two calls overlap and share one stored position, which is read when a truck appears and not
// when it is ordered. The first call is due at frame 250 and the second at frame 350, so the first
// truck also lands at (7, 0, 3).
TEST(GameManager, replacement_trucks_appear_5_seconds_later_at_the_last_stored_position_and_the_placeholder_goes) {
  LevelScene s;
  engine::GameObject& truck = s.e.CreateTemplate("TruckEgg");
  s.gm->TruckEgg = &truck;
  engine::GameObject& holder = s.e.CreateObject("PlaceHolder_EggTruck");
  holder.SetActive(false);
  s.gm->PlaceHolder_EggTruck = &holder;
  s.e.RunFrame(kFrame);
  s.gm->AddNewTruckEggAt({1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(holder.ActiveSelf());
  RunFrames(s.e, 100);
  s.gm->AddNewTruckEggAt({7.0f, 0.0f, 3.0f});
  // 100 + 151 = 251 frames since the first call but only 151 since the second, so exactly one
  // truck may exist here.
  RunFrames(s.e, 151);  // the first call is due
  std::vector<engine::GameObject*> trucks;
  // Trucks are found by name, and the template has the same name. The expected counts hold only
  // because a template is not among the root objects.
  for (engine::GameObject* o : s.e.RootObjects())
    if (o->name == "TruckEgg") trucks.push_back(o);
  ASSERT_EQ(trucks.size(), 1u);
  EXPECT_FALSE(holder.ActiveSelf()) << "the spot is no longer empty";
  RunFrames(s.e, 100);
  trucks.clear();
  for (engine::GameObject* o : s.e.RootObjects())
    if (o->name == "TruckEgg") trucks.push_back(o);
  ASSERT_EQ(trucks.size(), 2u);
  for (engine::GameObject* t : trucks) {
    EXPECT_EQ(t->transform().Position(), engine::Vec3(7.0f, 0.0f, 3.0f));
    EXPECT_NEAR(t->transform().EulerAngles().y, 270.0f, 0.01f);  // -90 degrees
  }
}

// Unlike the egg truck, which is turned to -90 degrees whatever its template says, this one must
// come out at the template's 45.
TEST(GameManager, the_pig_truck_keeps_its_templates_rotation) {
  LevelScene s;
  engine::GameObject& truck = s.e.CreateTemplate("TruckPig");
  truck.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  s.gm->TruckPig = &truck;
  s.e.RunFrame(kFrame);
  s.gm->AddNewTruckPigAt({2.0f, 0.0f, 2.0f});
  RunFrames(s.e, 251);
  engine::GameObject* made = nullptr;
  for (engine::GameObject* o : s.e.RootObjects())
    if (o->name == "TruckPig") made = o;
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR(made->transform().EulerAngles().y, 45.0f, 0.01f);
}

// Money reads entry 0 and Egg entry 1. None falls before the start and Chick past the two entries;
// both must give null instead of reading outside the table.
TEST(GameManager, lookup_tables_are_indexed_by_kind_minus_one_and_miss_quietly_outside) {
  LevelScene s;
  engine::GameObject& money = s.e.CreateTemplate("MoneyItem");
  engine::GameObject& egg = s.e.CreateTemplate("EggItem");
  s.gm->Outputs = {&money, &egg};
  s.gm->CustomerBubble = {"money_bubble", "egg_bubble"};
  EXPECT_EQ(s.gm->OutputFor(ResourcesType::Money), &money);
  EXPECT_EQ(s.gm->OutputFor(ResourcesType::Egg), &egg);
  EXPECT_EQ(s.gm->OutputFor(ResourcesType::None), nullptr);
  EXPECT_EQ(s.gm->OutputFor(ResourcesType::Chick), nullptr);
  EXPECT_EQ(s.gm->CustomerBubbleFor(ResourcesType::Egg), "egg_bubble");
  EXPECT_EQ(s.gm->BubbleWithSpaceFor(ResourcesType::Egg), "");
}

}  // namespace
