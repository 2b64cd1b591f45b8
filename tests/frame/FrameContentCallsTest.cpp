// What the interface's buttons reach on the game's hub (panels, settings, the debug panel),
// called by name on a hub read from content, so an operation a button needs cannot go
// unbound. One row presses a bound button, as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentCalls.h"
#include "frame/DebugControl.h"
#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"

using contenttest::ContentCall;
using namespace frametest;

namespace {

// The in-game, settings and no-internet panels start inactive, the offline income and debug panels
// active, so a call that opens one of the first three or closes one of the last two has a state to
// change. isDebug keeps the game data from switching to the saved scene. The button's onClick
// names its target, component and operation, which lets one row go through a press.
constexpr std::string_view kHub = R"({
  "objects": [
    {"id": "data", "name": "DataManager", "components": [{"type": "DataManager", "isDebug": true}]},
    {"id": "hub", "name": "GameManager", "tag": "GameManager", "components": [
      {"type": "MoneyManager"},
      {"type": "GameManager", "InGamePanel": {"ref": "#inGame"}, "SettingPanel": {"ref": "#settings"},
       "OfflineIncomePanel": {"ref": "#offlineIncome"}, "NoInternetCheckerPanel": {"ref": "#noInternet"}},
      {"type": "GameSetting"},
      {"type": "DebugControl", "DebugMenu": {"ref": "#debugMenu"}}
    ], "children": [
      {"id": "inGame", "name": "InGame", "active": false},
      {"id": "settings", "name": "Settings", "active": false},
      {"id": "offlineIncome", "name": "OfflineIncome"},
      {"id": "noInternet", "name": "NoInternet", "active": false},
      {"id": "debugMenu", "name": "DebugMenu"},
      {"id": "soundButton", "name": "SoundButton", "components": [
        {"type": "Button", "onClick": [{"target": {"ref": "#hub"}, "component": "GameSetting", "operation": "SoundBtnToggle"}]}]}
    ]}
  ]
})";

// An engine with three empty scenes and scene 1 active, ready to receive the hub. The constructor
// does not load the hub itself, so LoadScene has to succeed before the accessors are used.
struct HubLevel {
  engine::Engine e;

  HubLevel() {
    RegisterAll(e);
    AddEmptyScenes(e, 3);
    e.scenes().LoadSceneImmediately(1);
  }
  // Dereferences the lookup directly, so the id has to exist in the loaded content.
  engine::GameObject& Object(std::string_view id) { return *contenttest::Find(e, id); }
  template <class C>
  C& Hub() {
    return *Object("#hub").GetComponent<C>();
  }
  game::DataManager& data() { return *Object("#data").GetComponent<game::DataManager>(); }
  float timeScale() { return e.time().timeScale; }
};

// One named call together with the check that runs on the level one frame after it.
struct FrameCallCase {
  ContentCall call;
  std::function<void(HubLevel&)> effect;
};

TEST(FrameContentCalls, every_operation_a_button_reaches_on_the_hub_is_bound_and_acts) {
  const FrameCallCase cases[] = {
      {{"#hub", "GameStart", nullptr}, [](HubLevel& l) { EXPECT_TRUE(l.Object("#inGame").ActiveSelf()); }},
      {{"#hub", "ShowSetting", nullptr},
       [](HubLevel& l) {
         EXPECT_TRUE(l.Object("#settings").ActiveSelf());
         // Opening the settings freezes game time; the row for HideSetting expects it to run at 1
         // again.
         EXPECT_FLOAT_EQ(l.timeScale(), 0.0f);
       }},
      {{"#hub", "HideSetting", nullptr},
       [](HubLevel& l) {
         EXPECT_FALSE(l.Object("#settings").ActiveSelf());
         EXPECT_FLOAT_EQ(l.timeScale(), 1.0f);
       }},
      {{"#hub", "CloseOfflineMenu", nullptr}, [](HubLevel& l) { EXPECT_FALSE(l.Object("#offlineIncome").ActiveSelf()); }},
      {{"#hub", "ShowNoInternetPanel", nullptr},
       [](HubLevel& l) {
         EXPECT_TRUE(l.Hub<game::GameManager>().isCheckingInternet);
         EXPECT_TRUE(l.Object("#noInternet").ActiveSelf());
       }},
      {{"#hub", "SoundBtnToggle", nullptr}, [](HubLevel& l) { EXPECT_TRUE(l.data().m_isSoundOff); }},
      {{"#hub", "VibrationBtnToggle", nullptr}, [](HubLevel& l) { EXPECT_TRUE(l.data().m_isVibrationOff); }},
      {{"#soundButton", "Click", nullptr}, [](HubLevel& l) { EXPECT_TRUE(l.data().m_isSoundOff) << "through the button"; }},
      {{"#hub", "BtnHide", nullptr}, [](HubLevel& l) { EXPECT_FALSE(l.Object("#debugMenu").ActiveSelf()); }},
      {{"#hub", "AddMoney", 25}, [](HubLevel& l) { EXPECT_EQ(l.Hub<game::MoneyManager>().currentMoney, 25); }},
      {{"#hub", "SpeedUp", nullptr},
       [](HubLevel& l) {
         // One press moves the speed by 0.25 from 1. The row for SpeedDown starts on a fresh hub,
         // so it expects 0.75 rather than a return to 1.
         EXPECT_FLOAT_EQ(l.Hub<game::DebugControl>().gameSpeed, 1.25f);
         EXPECT_FLOAT_EQ(l.timeScale(), 1.25f);
       }},
      {{"#hub", "SpeedDown", nullptr}, [](HubLevel& l) { EXPECT_FLOAT_EQ(l.Hub<game::DebugControl>().gameSpeed, 0.75f); }},
      {{"#hub", "StopCountTime", nullptr},
       [](HubLevel& l) {
         // Read after the stop has taken effect, so the following 150 frames must leave the count
         // exactly here.
         const int counted = l.Hub<game::DebugControl>().currentTime;
         RunFrames(l.e, 150);
         EXPECT_EQ(l.Hub<game::DebugControl>().currentTime, counted);
       }},
  };
  for (const FrameCallCase& c : cases) {
    // Names the target and operation in each failure, since all rows share the same assertions
    // below.
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // A new level for each row, because the effects last: a second sound toggle on the same hub
    // would switch the sound back on, and the row that presses the button would fail.
    HubLevel l;
    ASSERT_TRUE(contenttest::LoadScene(l.e, kHub, "hub.json"));
    // Lets the loaded components run before an operation reaches them.
    RunFrames(l.e, 2);
    // Fails on an operation that cannot be called, apart from one that runs with the wrong effect,
    // and skips the effect check in that case.
    ASSERT_TRUE(contenttest::Call(l.e, c.call));
    // Gives changes that take hold during a frame the chance to do so before the check.
    RunFrames(l.e, 1);
    c.effect(l);
  }
}

}  // namespace
