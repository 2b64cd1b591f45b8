// What the upgrades, the end of the level, the stations' scheduled calls and level content
// reach by name on the player and its carried stack, called on a player read from content,
// so an operation they need cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimationTypes.h"
#include "engine/content/ContentCalls.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "frame/DataManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/PlayerScene.h"

using contenttest::ContentCall;

namespace {

// Small enough to leave just what the calls touch: the data the upgrades read, a player whose
// collected field refers to its child stack, and one item to drop. The ids are what the cases
// address with a leading #.
constexpr std::string_view kPlayerLevel = R"({
  "objects": [
    {"id": "data", "name": "DataManager", "components": [{"type": "DataManager", "isDebug": true}]},
    {"id": "player", "name": "Player", "tag": "Player", "components": [
      {"type": "Player", "collected": {"ref": "#stack", "component": "CollectedResources"}, "delayTime": 0.1}],
     "children": [{"id": "stack", "name": "Stack", "components": [{"type": "CollectedResources", "capacity": 5}]}]},
    {"id": "corn", "name": "Corn", "position": [3, 0, 0], "components": [
      {"type": "ResourcesItem", "resourcesType": "Corn"}]}
  ]
})";

// An engine that knows the types the level uses. It starts without a scene, so the accessors below
// may be called only after one is loaded, as they dereference what they find.
struct PlayerLevel {
  engine::Engine e;

  PlayerLevel() {
    engine::RegisterPhysicsTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    engine::RegisterPresentationTypes(e.types());
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
  }
  void Run(double seconds) {
    // Half a frame is added before cutting to a whole number, so a quotient just under 10 still
    // gives 10 frames for 0.2 s.
    for (int i = 0; i < static_cast<int>(seconds / playertest::kFrame + 0.5); ++i) e.RunFrame(playertest::kFrame);
  }
  game::Player& player() { return *contenttest::Find(e, "#player")->GetComponent<game::Player>(); }
  game::CollectedResources& stack() { return *contenttest::Find(e, "#stack")->GetComponent<game::CollectedResources>(); }
  game::DataManager& data() { return *contenttest::Find(e, "#data")->GetComponent<game::DataManager>(); }
};

// One call with its preparation and its check. arrange may be null, but effect is called without a
// test and must be set.
struct PlayerCallCase {
  ContentCall call;
  std::function<void(PlayerLevel&)> arrange;
  std::function<void(PlayerLevel&)> effect;
};

TEST(PlayerContentCalls, every_operation_reached_by_name_on_the_player_is_bound_and_acts) {
  // UpdateCapacity and UpdateLightCpacity both end up in the stack's capacity but read different
  // data fields. The rows use 9 and 11, neither of them the level's 5, so each shows its own
  // source.
  const PlayerCallCase cases[] = {
      {{"#player", "UpdateSpeed", nullptr}, [](PlayerLevel& l) { l.data().walkingSpeed = 7.0f; },
       [](PlayerLevel& l) { EXPECT_FLOAT_EQ(l.player().speed, 7.0f); }},
      {{"#player", "UpdateCapacity", nullptr}, [](PlayerLevel& l) { l.data().capacity = 9; },
       [](PlayerLevel& l) { EXPECT_EQ(l.stack().capacity, 9); }},
      {{"#player", "UpdateLightCpacity", nullptr}, [](PlayerLevel& l) { l.data().lightCapacity = 11; },
       [](PlayerLevel& l) { EXPECT_EQ(l.stack().capacity, 11); }},
      {{"#player", "UpdateHeavyCapacity", nullptr}, [](PlayerLevel& l) { l.data().heavyCapacity = 3; },
       [](PlayerLevel& l) { EXPECT_EQ(l.stack().heavyCapacity, 3); }},
      {{"#player", "Delay", nullptr}, nullptr,
       [](PlayerLevel& l) {
         // One frame has passed since the call, and delayTime is 0.1 s, so the flag is still set.
         // The 0.2 s that follow outlast it.
         EXPECT_TRUE(l.player().InDropDelay);
         l.Run(0.2);
         EXPECT_FALSE(l.player().InDropDelay) << "the scheduled UnDelay came";
       }},
      {{"#player", "Win", nullptr}, nullptr,
       [](PlayerLevel& l) {
         EXPECT_TRUE(l.player().isGameFinish);
         l.Run(1.1);
         // Facing is read after the wait because the turn belongs to the scheduled dance, not to
         // Win itself.
         const engine::Vec3 facing = l.player().transform().Forward();
         EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "the scheduled WinDance turned it round";
       }},
      {{"#stack", "ObjectFall", nullptr},
       [](PlayerLevel& l) { l.stack().AddResouces(*contenttest::Find(l.e, "#corn"), false); },
       [](PlayerLevel& l) {
         EXPECT_TRUE(l.stack().collectedResources.empty());
         EXPECT_EQ(contenttest::Find(l.e, "#corn")->transform().Parent(), nullptr) << "loose in the level";
       }},
  };
  for (const PlayerCallCase& c : cases) {
    // Names the target and operation in each failure, since all rows share the same checks.
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // Each case gets a new level, so values or a finished game from one row cannot affect the
    // next.
    PlayerLevel l;
    ASSERT_TRUE(contenttest::LoadScene(l.e, kPlayerLevel, "player.json"));
    // Two frames let the level start up before arrange changes the data, so those first frames
    // work with the level's own values.
    l.Run(0.04);
    if (c.arrange) c.arrange(l);
    // Has to succeed before the effect is checked. A failed call ends the whole test, so later
    // rows are not tried.
    ASSERT_TRUE(contenttest::Call(l.e, c.call));
    l.Run(0.02);
    c.effect(l);
  }
}

}  // namespace
