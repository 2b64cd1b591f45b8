// What level content reaches on the progression side (the upgrade menu's buy buttons, the
// upgrade centre's close-up, a buy zone's appear effect, the tutorial's money step, the
// level's reset), called by name on a level read from content, so an operation the content
// needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentCalls.h"
#include "engine/present/PresentationTypes.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/BuyZone.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/Tutorial.h"

using contenttest::ContentCall;

namespace {

// The ids are what the cases address, with a leading "#". Two values matter to the checks: the
// panel starts inactive, so cases that press its buttons open it first, and the zone starts at
// scale 0.2, so growing to full size can be seen.
constexpr std::string_view kUpgradeLevel = R"({
  "objects": [
    {"id": "data", "name": "DataManager", "components": [{"type": "DataManager", "isDebug": true}]},
    {"id": "hub", "name": "GameManager", "tag": "GameManager",
     "components": [{"type": "GameManager", "UpgradePanel": {"ref": "#panel"}}, {"type": "MoneyManager"}]},
    {"id": "player", "name": "Player", "tag": "Player", "components": [{"type": "Player"}]},
    {"id": "upgrades", "name": "UpgradeManager", "components": [{"type": "UpgradeManager"}]},
    {"id": "panel", "name": "UpgradePanel", "active": false, "components": [
      {"type": "UpgradeMenu", "upgradeManager": {"ref": "#upgrades", "component": "UpgradeManager"}}]},
    {"id": "room", "name": "UpgradeRoom", "components": [{"type": "UpgradeRoom"}]},
    {"id": "zone", "name": "PenZone", "scale": [0.2, 0.2, 0.2], "components": [{"type": "BuyZone", "requiredNum_First": 20}]},
    {"id": "level", "name": "LevelManager", "components": [{"type": "LevelManger"}]},
    {"id": "tutorial", "name": "Tutorial", "components": [{"type": "Tutorial"}]}
  ]
})";

constexpr int kSavedMoney = 1000;

struct UpgradeLevel {
  engine::Engine e;

  // Every component type named in the content has to be registered before the scene is read. The
  // money is also stored before loading, so that the MoneyManager finds it when it starts.
  UpgradeLevel() {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterProgressionTypes(e.types());
    game::RegisterBuyZoneTypes(e.types());
    game::RegisterPresentationTypes(e.types());
    for (int i = 0; i < 3; ++i)
      e.scenes().AddScene({"scene" + std::to_string(i), [](engine::Engine&) { return std::nullopt; }});
    e.scenes().LoadSceneImmediately(1);
    // The reset case depends on this key as well: had it never been written, finding it gone would
    // prove nothing.
    e.store().SetInt("currentMoney", kSavedMoney);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(0.02);
  }
  // The result is used without a null check, so the id must be one of those in kUpgradeLevel.
  engine::GameObject& Object(std::string_view id) { return *contenttest::Find(e, id); }
  int money() { return Object("#hub").GetComponent<game::MoneyManager>()->currentMoney; }
};

// A case runs as arrange, one frame, the call, one frame, then effect. The first step may be left
// null when the loaded level is already in the right state, but effect must be set.
struct ProgressionCallCase {
  ContentCall call;
  std::function<void(UpgradeLevel&)> arrange;
  std::function<void(UpgradeLevel&)> effect;
};

TEST(ProgressionContentCalls, every_operation_level_content_reaches_on_the_progression_side_is_bound_and_acts) {
  const ProgressionCallCase cases[] = {
      {{"#panel", "UpgradeButtonPressed2", nullptr}, [](UpgradeLevel& l) { l.Object("#panel").SetActive(true); },
       [](UpgradeLevel& l) {
         // This operation takes no argument and buys light capacity. The next case passes the
         // button's number instead, where 0 stands for speed.
         EXPECT_EQ(l.e.store().GetInt("lightcapacitykey", 0), 1);
         EXPECT_LT(l.money(), kSavedMoney);
       }},
      {{"#panel", "UpgradeButtonPressed", 0}, [](UpgradeLevel& l) { l.Object("#panel").SetActive(true); },
       [](UpgradeLevel& l) { EXPECT_EQ(l.e.store().GetInt("speedKey", 0), 1); }},
      {{"#room", "PanToPlayer", nullptr}, nullptr,
       [](UpgradeLevel& l) {
         // The menu must not open with the call itself, only after the camera has had time to
         // move.
         EXPECT_FALSE(l.Object("#panel").ActiveSelf());
         // 55 frames of 0.02 s are 1.1 s, which has to cover the delay of the scheduled call. A
         // longer delay in the room needs more frames here.
         l.Run(55);
         EXPECT_TRUE(l.Object("#panel").ActiveSelf()) << "the scheduled ShowUpgradeMenu came";
       }},
      {{"#zone", "Appear", nullptr}, nullptr,
       [](UpgradeLevel& l) {
         // 0.4 s of frames, enough for the effect to bring the zone from 0.2 to its full scale.
         l.Run(20);
         EXPECT_FLOAT_EQ(l.Object("#zone").transform().localScale.x, 1.0f);
       }},
      {{"#tutorial", "CollectedMoney", nullptr},
       [](UpgradeLevel& l) { l.Object("#tutorial").GetComponent<game::Tutorial>()->step = 2; },
       [](UpgradeLevel& l) {
         // Arrange puts the tutorial on step 2, where it waits for money. Only a higher number is
         // asked for, so the step it moves to may change.
         EXPECT_GT(l.Object("#tutorial").GetComponent<game::Tutorial>()->step, 2) << "past the money step";
       }},
      {{"#level", "ResetLevel", nullptr}, nullptr,
       [](UpgradeLevel& l) { EXPECT_FALSE(l.e.store().HasKey("currentMoney")) << "every saved key goes"; }},
  };
  for (const ProgressionCallCase& c : cases) {
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // A new level for each case, so purchases, a moved tutorial or a wiped store do not carry over
    // to the next.
    UpgradeLevel l;
    ASSERT_TRUE(contenttest::LoadScene(l.e, kUpgradeLevel, "upgrades.json"));
    // Lets the loaded components start before anything is arranged or called.
    l.Run(2);
    if (c.arrange) {
      c.arrange(l);
      l.Run(1);
    }
    // Fails when the operation is not bound to the target, before its effect is looked at.
    ASSERT_TRUE(contenttest::Call(l.e, c.call));
    l.Run(1);
    c.effect(l);
  }
}

}  // namespace
