// What level content reaches on the fields and animals (a hatcher's chick, the fish's show
// and hide, a plot's regrowth, the pen's door and speed-up), called by name on a farm read
// from content, so an operation the content needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "animals/AnimalScene.h"
#include "animals/ChickField.h"
#include "animals/CornControl.h"
#include "animals/FishMovement.h"
#include "engine/content/ContentCalls.h"

using animaltest::AnimalScene;
using contenttest::ContentCall;

namespace {

// Parts point to one another by "#id". The plot and the pen start opposite to what their calls
// must bring about: the plot is unavailable with its stalk inactive, and Door is inactive while
// DoorWood and PathWay are not. A call that did nothing would therefore fail its checks.
constexpr std::string_view kFarm = R"({
  "objects": [
    {"id": "hatchery", "name": "ChickField", "components": [
      {"type": "ChickField", "bubble": {"ref": "#hatchBubble"}, "isBubbleShowing": true}],
     "children": [{"id": "hatchBubble", "name": "Bubble"}]},
    {"id": "fish", "name": "Fish", "position": [0, -1, 8], "components": [{"type": "FishMovement", "radius": 1}]},
    {"id": "plot", "name": "CornPlot", "position": [4, 0, 0], "components": [
      {"type": "CornControl", "Corn": {"ref": "#cornStalk"}, "isAvailable": false}],
     "children": [{"id": "cornStalk", "name": "Corn", "active": false}]},
    {"id": "pen", "name": "ChickenField", "position": [-6, 0, 0], "components": [
      {"type": "ChickenField", "DoorWood": {"ref": "#doorWood"}, "PathWay": {"ref": "#pathWay"}, "Door": {"ref": "#door"}}],
     "children": [
      {"id": "doorWood", "name": "DoorWood"}, {"id": "pathWay", "name": "PathWay"},
      {"id": "door", "name": "Door", "active": false}
     ]}
  ]
})";

template <class C>
C& FarmPart(AnimalScene& s, std::string_view id) {
  return contenttest::Part<C>(s.engine, id);
}

// Pairs a call with the checks to run after it; effect gets the scene the call was made in and may
// run it further.
struct AnimalCallCase {
  ContentCall call;
  std::function<void(AnimalScene&)> effect;
};

// Each case loads the farm anew, so no call sees what an earlier one changed and the order of the
// table does not matter.
TEST(AnimalContentCalls, every_operation_level_content_reaches_on_a_field_or_animal_is_bound_and_acts) {
  const AnimalCallCase cases[] = {
      {{"#hatchery", "BornChick", nullptr},
       [](AnimalScene& s) {
         EXPECT_EQ(FarmPart<game::ChickField>(s, "#hatchery").pendingChicks, 1);
         EXPECT_FALSE(contenttest::Find(s.engine, "#hatchBubble")->ActiveSelf());
       }},
      {{"#fish", "Disappear", nullptr},
       [](AnimalScene& s) {
         EXPECT_TRUE(FarmPart<game::FishMovement>(s, "#fish").isDisappear);
         // The flag is already set one frame after the call, but the scale takes time to shrink,
         // so the scene runs on before it is read.
         s.RunSeconds(3.0);
         EXPECT_NEAR(contenttest::Find(s.engine, "#fish")->transform().localScale.x, 0.0f, 1e-3f);
       }},
      {{"#fish", "Appear", nullptr}, [](AnimalScene& s) { EXPECT_FALSE(FarmPart<game::FishMovement>(s, "#fish").isDisappear); }},
      {{"#plot", "Reborn", nullptr},
       [](AnimalScene& s) {
         EXPECT_TRUE(FarmPart<game::CornControl>(s, "#plot").isAvailable);
         EXPECT_TRUE(contenttest::Find(s.engine, "#cornStalk")->ActiveSelf());
       }},
      {{"#pen", "SetCatchChickenAvaviable", nullptr},
       [](AnimalScene& s) {
         // The pen swaps its objects: the two that were active go and the inactive Door comes.
         EXPECT_FALSE(contenttest::Find(s.engine, "#doorWood")->ActiveSelf());
         EXPECT_FALSE(contenttest::Find(s.engine, "#pathWay")->ActiveSelf());
         EXPECT_TRUE(contenttest::Find(s.engine, "#door")->ActiveSelf());
       }},
      {{"#pen", "StartRVSpeedUp", nullptr}, [](AnimalScene& s) { EXPECT_TRUE(FarmPart<game::ChickenField>(s, "#pen").isInSpeedUp); }},
  };
  for (const AnimalCallCase& c : cases) {
    // Puts the target and operation into a failure message, since the cases share the lines below.
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    AnimalScene s;
    ASSERT_TRUE(contenttest::LoadScene(s.engine, kFarm, "farm.json"));
    s.Run(2);
    // A failed ASSERT in this loop ends the whole test, so later cases are not tried; a failed
    // EXPECT in an effect lets them go on.
    ASSERT_TRUE(contenttest::Call(s.engine, c.call));
    s.Run(1);
    c.effect(s);
  }
}

}  // namespace
