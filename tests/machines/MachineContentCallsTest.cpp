// What level content calls on the machines (upgrades, the product's arrival event, editor
// set-up, the pan's burn events, the tool's pose), called by name on machines read from
// content, so an operation the content needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentCalls.h"
#include "machines/HoneyCakeMachine.h"
#include "machines/MachineScene.h"
#include "machines/MachineStations.h"
#include "machines/ToolControl.h"

using contenttest::ContentCall;
using machinetest::MachineStations;

namespace {

// The starting values are picked so that a call has something to change: the cooker takes eggs but
// its stack says Corn, its output kind is None, and the pan is already burning and burnable. The
// effects below depend on these numbers, so a cap or interval changed here must be changed there
// too.
constexpr std::string_view kMachineRoom = R"({
  "objects": [
    {"id": "cooker", "name": "FriedEggCooker", "components": [{
      "type": "FriedEggCooker", "receiver": {"ref": "#cookerInput"}, "finishProduct": {"ref": "#cookerOutput"},
      "firstInputType": "Egg", "productionInterval": 0.5, "OutputObject": {"ref": "#friedEgg"},
      "productFirstAppearPoint": {"ref": "#cookerAppear"}}],
     "children": [
      {"id": "cookerInput", "name": "Input", "components": [
        {"type": "Receiver", "firstType": "Corn", "numOfInput": 1, "firstInputCap": 6}]},
      {"id": "cookerOutput", "name": "Output", "components": [
        {"type": "FinishProduct", "Capacity": 9, "finishProductType": "None"}]},
      {"id": "cookerAppear", "name": "Appear", "position": [0, 1, 0]}
     ]},
    {"id": "friedEgg", "name": "FriedEggItem", "active": false, "components": [
      {"type": "ResourcesItem", "resourcesType": "FriedEgg"}]},
    {"id": "oven", "name": "HoneyCakeMachine", "position": [5, 0, 0], "components": [{
      "type": "HoneyCakeMachine", "ResourcesReceiver": {"ref": "#ovenInput"}, "HoneyCakeOutput": {"ref": "#ovenOutput"},
      "HoneyCakeAppearPoint": {"ref": "#ovenAppear"}, "productionInterval": 2}],
     "children": [
      {"id": "ovenInput", "name": "Input", "components": [
        {"type": "Receiver", "firstType": "Honey", "secondType": "Egg", "numOfInput": 2,
         "firstInputCap": 4, "secondInputCap": 4}]},
      {"id": "ovenOutput", "name": "Output", "components": [
        {"type": "FinishProduct", "Capacity": 4, "finishProductType": "HoneyCake"}]},
      {"id": "ovenAppear", "name": "Appear", "position": [0, 1, 0]}
     ]},
    {"id": "pan", "name": "Pan", "components": [
      {"type": "FriedEgg", "isBurnable": true, "isBurning": true}]},
    {"id": "hand", "name": "Hand"},
    {"id": "back", "name": "Back"},
    {"id": "tool", "name": "Umbrella", "components": [
      {"type": "ToolControl", "handParent": {"ref": "#hand"}, "backParent": {"ref": "#back"}}]}
  ]
})";

// Finds a component by the id of its object in the scene text, written with a leading #. The
// reference belongs to the engine inside s and must not outlive that scene.
template <class C>
C& MachinePart(MachineStations& s, std::string_view id) {
  return contenttest::Part<C>(s.engine, id);
}

// Pairs one call with the check of what it did. The check receives the scene as an argument
// because the table is built before any scene exists.
struct MachineCallCase {
  ContentCall call;
  std::function<void(MachineStations&)> effect;
};

TEST(MachineContentCalls, every_operation_level_content_calls_on_a_machine_is_bound_and_acts) {
  // The third value of a call is its argument: an upgrade level, a flag, or nullptr for an
  // operation that takes none. Speed levels each take a fifth off the base interval, so level 2
  // turns 0.5 into 0.5 * 0.6 = 0.3 and level 1 turns 2 into 2 * 0.8 = 1.6.
  const MachineCallCase cases[] = {
      {{"#cooker", "UpdateSpeed", 2},
       [](MachineStations& s) { EXPECT_FLOAT_EQ(MachinePart<game::FriedEggCooker>(s, "#cooker").productionInterval_Adj, 0.3f); }},
      {{"#cooker", "UpdateCapacity", 1},
       [](MachineStations& s) {
         // Each capacity level adds 2 to the stack's cap: 6 + 1 * 2 = 8.
         EXPECT_EQ(MachinePart<game::Receiver>(s, "#cookerInput").firstInputCap, 8);
         // Reads 6 and not 8 after the upgrade, so the raised cap is not written back into this
         // value.
         EXPECT_EQ(MachinePart<game::FriedEggCooker>(s, "#cooker").capacity_Orignal, 6);
       }},
      {{"#cooker", "SetReceiver", nullptr},
       [](MachineStations& s) { EXPECT_EQ(MachinePart<game::Receiver>(s, "#cookerInput").firstType, game::ResourcesType::Egg); }},
      {{"#cooker", "SetFinishProduction", nullptr},
       [](MachineStations& s) {
         // The kind comes from the machine and replaces the None given in the scene text.
         EXPECT_EQ(MachinePart<game::FinishProduct>(s, "#cookerOutput").finishProductType, game::ResourcesType::FriedEgg);
       }},
      {{"#cooker", "ProductionFinishPositioning", nullptr},
       [](MachineStations& s) { EXPECT_EQ(MachinePart<game::FinishProduct>(s, "#cookerOutput").currentLoad, 0) << "nothing made yet"; }},
      {{"#oven", "UpdateSpeed", 1},
       [](MachineStations& s) { EXPECT_FLOAT_EQ(MachinePart<game::HoneyCakeMachine>(s, "#oven").productionInterval_Adj, 1.6f); }},
      {{"#oven", "UpdateCapacity", 2},
       [](MachineStations& s) {
         // An oven upgrade has to raise both stacks, since it takes two kinds of input: 4 + 2 * 2
         // = 8 for each.
         const auto& input = MachinePart<game::Receiver>(s, "#ovenInput");
         EXPECT_EQ(input.firstInputCap, 8);
         EXPECT_EQ(input.secondInputCap, 8);
       }},
      {{"#oven", "StartProduction", nullptr},
       [](MachineStations& s) { EXPECT_FALSE(MachinePart<game::HoneyCakeMachine>(s, "#oven").isInProduction) << "no inputs"; }},
      {{"#pan", "StopBurning", nullptr},
       [](MachineStations& s) { EXPECT_FALSE(MachinePart<game::FriedEgg>(s, "#pan").isBurning); }},
      {{"#pan", "FinishBurn", nullptr},
       [](MachineStations& s) {
         // Finishing sets one flag and clears the other. The scene starts the pan burning, so the
         // second check sees a real change.
         EXPECT_TRUE(MachinePart<game::FriedEgg>(s, "#pan").isBurnt);
         EXPECT_FALSE(MachinePart<game::FriedEgg>(s, "#pan").isBurning);
       }},
      {{"#tool", "SetToBack", true},
       [](MachineStations& s) {
         EXPECT_TRUE(MachinePart<game::ToolControl>(s, "#tool").IsOnBack);
         // The flag alone could change while the tool stays where it was, so the parent transform
         // is checked as well.
         EXPECT_EQ(contenttest::Find(s.engine, "#tool")->transform().Parent(), &contenttest::Find(s.engine, "#back")->transform());
       }},
  };
  for (const MachineCallCase& c : cases) {
    // Names the object and operation in any failure, which is needed because all rows share one
    // loop.
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // Every row gets a scene of its own, so an upgrade made by one row cannot shift the numbers
    // the next one expects.
    MachineStations s;
    // Types have to be registered before the load can create components by name. The
    // MachineStations constructor has already added the machines' types, and this adds the
    // engine's.
    machinetest::RegisterEngineTypes(s.engine);
    ASSERT_TRUE(contenttest::LoadScene(s.engine, kMachineRoom, "machines.json"));
    s.Run(2);
    // This is the check that the operation is bound. Two rows rely on it, the cooker's
    // ProductionFinishPositioning and the oven's StartProduction, because the state they check
    // would be the same without the call. A failed assertion ends the whole test, so later rows do
    // not run.
    ASSERT_TRUE(contenttest::Call(s.engine, c.call));
    // The effect is read one frame later, so it must also survive the machine's own update.
    s.Run(1);
    c.effect(s);
  }
}

}  // namespace
