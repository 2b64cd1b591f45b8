// Walking up to the first farm's stations as a player does: from a few steps out on the side
// a player comes from, the stick held straight at the station, no aiming for a spot. Each
// station hands over (or takes) soon after the farmer steps onto its marking, and the diners'
// table stops the farmer instead of being walked over.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "engine/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

// Enough to buy the second pen and the kitchen at once, so every station is open.
constexpr int kStartingMoney = 200;
// A handover may take this long after the farmer steps onto the marking.
constexpr double kHandoverSeconds = 1.5;

constexpr const char* kStack = "#stack:CollectedResources.collectedResources.count";

std::string Line(const std::string& json) { return json + "\n"; }

std::string WaitFor(const std::string& condition, double timeout) {
  std::ostringstream line;
  line << R"({"waitUntil": ")" << condition << R"(", "timeout": )" << timeout << "}";
  return Line(line.str());
}

std::string WalkTo(double x, double z) {
  std::ostringstream line;
  line << R"({"walkTo": [)" << x << ", " << z << R"(], "within": 0.25, "timeout": 60})";
  return Line(line.str());
}

std::string Log(const std::string& text) { return Line(R"({"log": ")" + text + R"("})"); }

std::string Stick(double x, double y) {
  std::ostringstream line;
  line << R"({"t": 0, "joystick": [)" << x << ", " << y << "]}";
  return Line(line.str());
}

std::string Harvest(const std::vector<std::string>& plots) {
  std::string lines;
  for (const std::string& plot : plots) lines += Line(R"({"walkTo": ")" + plot + R"(", "within": 0.5, "timeout": 40})");
  return lines;
}

// Walks into the first pen and catches a hen.
std::string CatchHen() {
  return WalkTo(-5.0, 1.0) + Line(R"({"t": 0, "walkTo": "ChickenPen/WhiteChicken", "within": 0.05})") +
         Line(R"({"wait": 3})") + Stick(0, 0) + WalkTo(-5.0, 1.0);
}

// No camera visit holds the farmer still.
std::string Free() { return WaitFor("Player:Player.isZooming == false", 30); }

struct Approach {
  std::string station;          // as the log names it
  std::string ready;            // script lines that give the station something to do
  std::vector<double> via;      // spots (x, z pairs) on the way to the start, round obstacles
  double fromX, fromZ;          // where the walk up starts
  double stickX, stickY;        // held straight at the station
  std::string onMarking;        // the farmer's middle is on the marking's edge
  std::string handed;           // the handover happened
};

std::vector<Approach> FirstFarmStations() {
  const std::string shelfLoad = "#pen1Shelf:FinishProduct.currentLoad";
  return {
      {"the first trough", Harvest({"#plot4", "#plot5", "#plot6"}), {}, -7.5, -1.5, 0, 1,
       "Player:position.z >= 1.2", std::string(kStack) + " == 0"},
      {"the first egg shelf", WaitFor(shelfLoad + " >= 2", 90), {}, -2.5, -1.5, 0, 1, "Player:position.z >= 1.2",
       std::string(kStack) + " >= 1"},
      {"the buyers' desk", CatchHen() + WaitFor("#desk:CustomerPoint.isAvailable == true", 60), {-2.5, -3.0}, 4.0,
       -3.0, 0, 1, "Player:position.z >= 0", "#desk:CustomerPoint.firstMats.count >= 1"},
      {"the desk's money", Line(R"({"call": "#deskMoney", "op": "Add1dollar"})") +
                               WaitFor("#deskMoney:MoneyZone.targetAmount >= 1", 5),
       {}, 7.0, -3.5, 0, 1, "Player:position.z >= -0.8", "#deskMoney:MoneyZone.targetAmount == 0"},
      {"the cooker's egg pad", WaitFor(shelfLoad + " >= 2", 90) + WalkTo(-2.5, -2.0) + WalkTo(-2.5, 1.4) +
                                   Line(R"({"wait": 1.5})"),
       {-2.5, -3.0}, 10.35, -5.5, 0, 1, "Player:position.z >= -2.65", "#cookerIn:Receiver.firstInputs.count >= 1"},
      {"the cooker's fried egg pad", WaitFor("#cookerOut:FinishProduct.currentLoad >= 1", 30), {}, 11.65, -5.5, 0, 1,
       "Player:position.z >= -2.65", "#cookerOut:FinishProduct.currentLoad == 0"},
      {"the baker's hen pad", CatchHen(), {-5.0, -3.0}, 14.85, -5.5, 0, 1, "Player:position.z >= -2.65",
       "#bakerIn:Receiver.firstInputs.count >= 1"},
      {"the baker's chicken pad", WaitFor("#bakerOut:FinishProduct.currentLoad >= 1", 30), {}, 16.15, -5.5, 0, 1,
       "Player:position.z >= -2.65", "#bakerOut:FinishProduct.currentLoad == 0"},
      {"the diners' table", WaitFor("#table:CustomerPoint.isAvailable == true", 90), {}, 13.0, 2.2, 0, 1,
       "Player:position.z >= 3.9", "#table:CustomerPoint.firstMats.count >= 1"},
      {"the diners' money", Line(R"({"call": "#tableMoney", "op": "Add1dollar"})") +
                                WaitFor("#tableMoney:MoneyZone.targetAmount >= 1", 5),
       {}, 13.0, 3.0, 1, 0, "Player:position.x >= 15.2", "#tableMoney:MoneyZone.targetAmount == 0"},
      {"the trash can", Harvest({"#plot7"}), {}, 1.0, -2.5, 0, 1, "Player:position.z >= 0.2",
       "#trash:Trash.isCollecting == true"},
      {"the second trough", WaitFor(std::string(kStack) + " == 0", 20) + Harvest({"#plot0", "#plot1"}), {}, -11.5,
       11.7, 1, 0, "Player:position.x >= -9", std::string(kStack) + " == 0"},
      {"the second egg shelf", WaitFor("#pen2Shelf:FinishProduct.currentLoad >= 1", 90), {-5.0, 10.9, 1.5, 10.9}, 1.5,
       11.7, -1, 0, "Player:position.x <= -1", std::string(kStack) + " >= 1"},
  };
}

std::string ScriptFor(const std::vector<Approach>& stations) {
  std::string script = WaitFor("scene == Level1", 5) +
                       // Buy the second pen and the kitchen, and let the kitchen finish appearing.
                       Line(R"({"walkTo": "#zonePen", "within": 0.4, "timeout": 40})") +
                       WaitFor("#pen2:active == true", 20) +
                       Line(R"({"walkTo": "#zoneKitchen", "within": 0.4, "timeout": 40})") +
                       WaitFor("#kitchen:active == true", 20) + Line(R"({"wait": 3})");
  for (const Approach& a : stations) {
    script += a.ready + Free();
    for (std::size_t i = 0; i + 1 < a.via.size(); i += 2) script += WalkTo(a.via[i], a.via[i + 1]);
    script += WalkTo(a.fromX, a.fromZ) + Free();
    script += Stick(a.stickX, a.stickY) + WaitFor(a.onMarking, 10) + Log(a.station + " on the marking");
    script += WaitFor(a.handed, 20) + Log(a.station + " handed over");
    // Held a moment longer, as a player waits for the rest of a stack.
    script += Line(R"({"wait": 1})") + Stick(0, 0);
  }
  return script + Line(R"({"end": true})");
}

scenario::Result PlayWithMoney(scenario::Files& files, const std::string& script, double seconds) {
  const fs::path save = files.Path("save.db");
  {
    auto opened = engine::SaveStore::Open(save);
    opened.store.SetInt("currentMoney", kStartingMoney);
    opened.store.Close();
  }
  files.Write("script.jsonl", script);
  return scenario::Run({.content = scenario::ShippedContent(),
                        .save = save,
                        .scene = "Level1",
                        .seconds = seconds,
                        .script = files.Path("script.jsonl"),
                        .extra = {"--frame-time", "1/30"}});
}

}  // namespace

TEST(StationApproach, every_station_of_the_first_farm_hands_over_soon_after_the_farmer_steps_onto_its_marking) {
  scenario::Files files;
  const std::vector<Approach> stations = FirstFarmStations();
  const auto result = PlayWithMoney(files, ScriptFor(stations), 900);
  EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
  for (const Approach& a : stations) {
    const double on = scenario::LoggedAt(result.out, a.station + " on the marking");
    const double handed = scenario::LoggedAt(result.out, a.station + " handed over");
    ASSERT_GE(on, 0.0) << a.station << " was never reached\n" << result.err << result.out;
    ASSERT_GE(handed, 0.0) << a.station << " never handed over\n" << result.err << result.out;
    EXPECT_LE(handed - on, kHandoverSeconds) << a.station << "\n" << result.out;
    RecordProperty(a.station, std::to_string(handed - on));
  }
}

TEST(StationApproach, the_farmer_walks_round_the_diners_table_never_over_its_top) {
  scenario::Files files;
  // The table's top is 2.2 wide round (13, 6.3); the farmer is 0.35 round its middle.
  std::string script = WaitFor("scene == Level1", 5) +
                       Line(R"({"walkTo": "#zonePen", "within": 0.4, "timeout": 40})") +
                       WaitFor("#pen2:active == true", 20) +
                       Line(R"({"walkTo": "#zoneKitchen", "within": 0.4, "timeout": 40})") +
                       WaitFor("#kitchen:active == true", 20) + Line(R"({"wait": 3})") + Free();
  // Straight at its middle from the south, then from the north.
  script += WalkTo(13.0, 2.5) + Free() + Stick(0, 1);
  for (int i = 0; i < 6; ++i) script += Line(R"({"wait": 0.5})") + Line(R"({"expect": "Player:position.z <= 4.9"})");
  script += Stick(0, 0) + WalkTo(17.5, 9.5) + WalkTo(13.0, 10.0) + Free() + Stick(0, -1);
  for (int i = 0; i < 6; ++i) script += Line(R"({"wait": 0.5})") + Line(R"({"expect": "Player:position.z >= 7.7"})");
  script += Log("pushed from both sides") + Line(R"({"end": true})");
  const auto result = PlayWithMoney(files, script, 200);
  EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_GT(scenario::LoggedAt(result.out, "pushed from both sides"), 0.0) << result.err << result.out;
}
