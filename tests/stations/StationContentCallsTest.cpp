// What level content and the stations' own scheduled calls reach by name (blocking a stack
// for a moment and the Unblock that follows, the trash lid, a pre-filled pile), called on
// stations read from content, so an operation the content needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentCalls.h"
#include "stations/RegisterShelfTypes.h"
#include "stations/StationScene.h"
#include "stations/Trash.h"

using contenttest::ContentCall;
using stationtest::StationScene;

namespace {

// Each object starts in a state its call must visibly change: one can is closed and the other
// open, and the pile's stack has type None until SetFinishProduction makes it Corn. The corn item
// is inactive because it serves as the pile's OutputObject.
constexpr std::string_view kStationRow = R"({
  "objects": [
    {"id": "feed", "name": "Feed", "components": [
      {"type": "Receiver", "firstType": "Corn", "numOfInput": 1, "interval": 0.1}]},
    {"id": "shelf", "name": "EggShelf", "position": [3, 0, 0], "components": [
      {"type": "FinishProduct", "Capacity": 6, "finishProductType": "Egg", "interval": 0.1}]},
    {"id": "trash", "name": "Trash", "position": [6, 0, 0], "components": [{"type": "Trash"}]},
    {"id": "openTrash", "name": "OpenTrash", "position": [6, 0, 3], "components": [{"type": "Trash", "isOpen": true}]},
    {"id": "corn", "name": "CornItem", "active": false, "components": [
      {"type": "ResourcesItem", "resourcesType": "Corn"}]},
    {"id": "pile", "name": "CornPile", "position": [9, 0, 0], "components": [
      {"type": "BulkResources", "outputType": "Corn", "amount": 2, "OutputObject": {"ref": "#corn"},
       "finishProduct": {"ref": "#pileStack"}}],
     "children": [{"id": "pileStack", "name": "Stack", "components": [
      {"type": "FinishProduct", "Capacity": 6, "finishProductType": "None"}]}]}
  ]
})";

// Finds a loaded object by its "#id" and returns its component of type C, which the caller must
// name since no argument carries it. The streamed id tells which object a failed lookup was after.
template <class C>
C& StationPart(StationScene& s, std::string_view id) {
  engine::GameObject* object = contenttest::Find(s.engine, id);
  EXPECT_NE(object, nullptr) << id;
  C* component = object == nullptr ? nullptr : object->GetComponent<C>();
  EXPECT_NE(component, nullptr) << id;
  return *component;
}

// Pairs a call with a check of what it changed. The check gets the live scene, so it can run more
// frames before looking again.
struct StationCallCase {
  ContentCall call;
  std::function<void(StationScene&)> effect;
};

TEST(StationContentCalls, every_operation_content_or_a_scheduled_call_reaches_on_a_station_is_bound_and_acts) {
  const StationCallCase cases[] = {
      {{"#feed", "Block", nullptr},
       [](StationScene& s) {
         EXPECT_TRUE(StationPart<game::Receiver>(s, "#feed").blocking);
         // Long enough for the scheduled Unblock; the content sets an interval of 0.1 s.
         s.RunSeconds(0.2);
         EXPECT_FALSE(StationPart<game::Receiver>(s, "#feed").blocking) << "the scheduled Unblock came";
       }},
      {{"#shelf", "Block", nullptr},
       [](StationScene& s) {
         EXPECT_TRUE(StationPart<game::FinishProduct>(s, "#shelf").blocking);
         s.RunSeconds(0.2);
         EXPECT_FALSE(StationPart<game::FinishProduct>(s, "#shelf").blocking) << "the scheduled Unblock came";
       }},
      {{"#trash", "OpenTrash", nullptr}, [](StationScene& s) { EXPECT_TRUE(StationPart<game::Trash>(s, "#trash").isOpen); }},
      {{"#openTrash", "CloseTrash", nullptr},
       [](StationScene& s) { EXPECT_FALSE(StationPart<game::Trash>(s, "#openTrash").isOpen); }},
      {{"#pile", "GenProduct", nullptr},
       [](StationScene& s) { EXPECT_EQ(StationPart<game::FinishProduct>(s, "#pileStack").currentLoad, 4) << "two at start, two more"; }},
      {{"#pile", "SetFinishProduction", nullptr},
       [](StationScene& s) {
         EXPECT_EQ(StationPart<game::FinishProduct>(s, "#pileStack").finishProductType, game::ResourcesType::Corn);
       }},
  };
  for (const StationCallCase& c : cases) {
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // A new scene for each case, so a blocked stack or an opened can does not carry over to the
    // next call.
    StationScene s;
    // The scene's constructor registers player and station types only, so the shelf types must be
    // added before the content that names its components is loaded.
    game::RegisterShelfTypes(s.engine.types());
    ASSERT_TRUE(contenttest::LoadScene(s.engine, kStationRow, "stations.json"));
    // Lets the stations start first. The pile makes its two initial items here, which is why
    // GenProduct is expected to bring the load to 2 + 2 = 4.
    s.Run(2);
    ASSERT_TRUE(contenttest::Call(s.engine, c.call));
    // One frame is 0.02 s, short enough that a blocked station is still blocked when the effect
    // looks.
    s.Run(1);
    c.effect(s);
  }
}

}  // namespace
