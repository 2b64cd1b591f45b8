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

// Enough to buy the second pen and the kitchen at once, so every station is open. The start
// scene reads it from the save and opens the farm, as a game that was played before.
constexpr int kStartingMoney = 240;
// A handover may take this long after the farmer steps onto the marking.
constexpr double kHandoverSeconds = 1.5;

constexpr const char* kCarried = "#stack:CollectedResources.collectedResources.count";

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

// Drops whatever the farmer still carries into the trash can, so a pick-up has room.
std::string EmptyHands() { return WalkTo(-11.0, 2.9) + WalkTo(-11.0, 4.8) + WaitFor(std::string(kCarried) + " == 0", 20); }

// No camera visit holds the farmer still.
std::string Free() { return WaitFor("Player:Player.isZooming == false", 30); }

struct Approach {
  std::string station;      // as the log names it
  std::string id;           // the object with the trigger and its marking
  std::string ready;        // script lines that give the station something to do
  std::vector<double> via;  // spots (x, z pairs) on the way to the start, round obstacles
  double fromX, fromZ;      // where the walk up starts
  double stickX, stickY;    // held straight at the station, along x or along z
  double edge;              // where the marking begins on that line (checked against the trigger)
  std::string handed;       // the handover happened

  [[nodiscard]] bool AlongX() const { return stickX != 0.0; }
  [[nodiscard]] bool Forward() const { return (AlongX() ? stickX : stickY) > 0.0; }
  // The farmer's middle is on the marking's near edge.
  [[nodiscard]] std::string OnMarking() const {
    std::ostringstream c;
    c << "Player:position." << (AlongX() ? "x" : "z") << (Forward() ? " >= " : " <= ") << edge;
    return c.str();
  }
};

// The near edge of a station's trigger on the line of the approach, from the run's dump: the
// marking is drawn from the same volume.
double TriggerEdge(const Json& dump, const Approach& a) {
  const Json* o = scenario::Object(dump, "#" + a.id);
  if (o == nullptr) return 1e9;
  const int axis = a.AlongX() ? 0 : 2;
  const double at = (*o)["position"][axis].get<double>();
  for (const Json& c : (*o)["components"]) {
    const Json& f = c["fields"];
    if (!f.value("isTrigger", false)) continue;
    const double reach =
        c["type"] == "SphereCollider" ? f["radius"].get<double>() : 0.5 * f["size"][axis].get<double>();
    const double middle = at + f["center"][axis].get<double>();
    return a.Forward() ? middle - reach : middle + reach;
  }
  return 1e9;
}

std::vector<Approach> FirstFarmStations() {
  const std::string shelfLoad = "#pen1Shelf:FinishProduct.currentLoad";
  // Feeds the first pen and takes its eggs, by walking into the trough's and the shelf's
  // volumes (the way there is not what these rows look at).
  const std::string eggs = Harvest({"#plot0", "#plot1", "#plot2"}) + WalkTo(-7.5, 1.6) + Line(R"({"wait": 1})") +
                           WaitFor(shelfLoad + " >= 3", 60) + WalkTo(-1.3, 2.7) + Line(R"({"wait": 1.5})");
  // Station, its object, what readies it, spots on the way, the start, the stick, where the
  // marking begins on that line, and what shows the handover.
  return {
      {"the first trough", "pen1Trough", Harvest({"#plot3", "#plot4", "#plot5", "#plot6", "#plot7"}), {},
       -7.5, -1.5, 0, 1, 1.2, "#pen1Trough:Receiver.firstInputs.count >= 1"},
      {"the first egg shelf", "pen1Shelf", WaitFor(shelfLoad + " >= 4", 60), {},
       -2.5, -1.5, 0, 1, 1.2, "#pen1Shelf:FinishProduct.blocking == true"},
      {"the buyers' desk", "desk", CatchHen() + WaitFor("#desk:CustomerPoint.isAvailable == true", 60), {-2.5, -3.0},
       4.0, -3.0, 0, 1, 0, "#desk:CustomerPoint.firstMats.count >= 1"},
      {"the desk's money", "deskMoney", WaitFor("#deskMoney:MoneyZone.targetAmount >= 1", 60), {},
       7.0, -3.5, 0, 1, -0.8, "#deskMoney:MoneyZone.targetAmount == 0"},
      {"the cooker's egg pad", "cookerIn", eggs, {-1.0, -3.0},
       10.35, -5.5, 0, 1, -2.65, "#cookerIn:Receiver.firstInputs.count >= 1"},
      {"the trash can", "trash", Harvest({"#plot7"}), {},
       -11.0, 2.9, 0, 1, 4.4, "#trash:Trash.isCollecting == true"},
      {"the baker's hen pad", "bakerIn", CatchHen(), {-5.0, -3.0},
       14.85, -5.5, 0, 1, -2.65, "#bakerIn:Receiver.firstInputs.count >= 1"},
      {"the baker's chicken pad", "bakerOut", WaitFor("#bakerOut:FinishProduct.currentLoad >= 1", 60), {},
       16.15, -5.5, 0, 1, -2.65, "#bakerOut:FinishProduct.blocking == true"},
      {"the cooker's fried egg pad", "cookerOut", WaitFor("#cookerOut:FinishProduct.currentLoad >= 2", 60), {},
       11.65, -5.5, 0, 1, -2.65, "#cookerOut:FinishProduct.blocking == true"},
      {"the diners' table", "table", WaitFor("#table:CustomerPoint.isAvailable == true", 90), {},
       13.0, 2.2, 0, 1, 3.9, "#table:CustomerPoint.PendingToEatFood.count >= 1"},
      {"the diners' money", "tableMoney", WaitFor("#tableMoney:MoneyZone.targetAmount >= 1", 90), {},
       13.0, 3.0, 1, 0, 15.2, "#tableMoney:MoneyZone.targetAmount == 0"},
      {"the second trough", "pen2Trough", EmptyHands() + Harvest({"#plot0", "#plot1"}), {-10.0, -3.0},
       -11.5, 11.7, 1, 0, -9, "#pen2Trough:Receiver.firstInputs.count >= 1"},
      {"the second egg shelf", "pen2Shelf", WaitFor("#pen2Shelf:FinishProduct.currentLoad >= 1", 90),
       {-5.0, 10.9, 1.5, 10.9}, 1.5, 11.7, -1, 0, -1, "#pen2Shelf:FinishProduct.blocking == true"},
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
    script += Stick(a.stickX, a.stickY) + WaitFor(a.OnMarking(), 10) + Log(a.station + " on the marking");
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
  return scenario::PlayShippedGame(save, files.Path("script.jsonl"), seconds);
}

}  // namespace

TEST(StationApproach, every_station_of_the_first_farm_hands_over_soon_after_the_farmer_steps_onto_its_marking) {
  scenario::Files files;
  const std::vector<Approach> stations = FirstFarmStations();
  const auto result = PlayWithMoney(files, ScriptFor(stations), 900);
  EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
  for (const Approach& a : stations) {
    EXPECT_NEAR(TriggerEdge(result.dump, a), a.edge, 0.01)
        << a.station << ": the walk is timed from where its marking begins";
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
