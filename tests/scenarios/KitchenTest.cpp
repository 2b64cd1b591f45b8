// The kitchen sample played by its own script: corn from the plots into the pen's trough,
// eggs from the shelf into the cooker, fried eggs onto the player's stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using scenario::Json;

// The full tree path of the player's stack in the dump, as ItemsUnder expects it. Renaming one of
// these objects in the sample breaks the lookups.
const char* const kStack = "Player/Collected_Normal/Stack";

std::filesystem::path KitchenFolder() { return scenario::ShippedContent() / "samples" / "kitchen"; }

std::filesystem::path KitchenScript() { return KitchenFolder() / "scripts" / "kitchen.jsonl"; }

// The save lies in the caller's scratch folder, so two runs with the same `files` share one save
// and two with different ones do not. A fixed frame time of 1/50 makes the 60 seconds at most 3000
// frames, independent of the machine's speed.
scenario::Options KitchenRun(const scenario::Files& files, const std::filesystem::path& script) {
  return {.content = KitchenFolder(),
          .save = files.Path("save.db"),
          .scene = "kitchen",
          .seconds = 60,
          .script = script,
          .extra = {"--frame-time", "1/50"}};
}

// The shipped script with a state dump written after each of its log lines, so every step
// can be checked from the state it left behind. Keyed by the log text.
struct StepRun {
  scenario::Result result;
  // Kept beside the map because the map sorts by text and would lose the order of the script.
  std::vector<std::string> steps;
  // A step whose dump file was not written has no entry here, so look it up with contains before
  // using at().
  std::map<std::string, Json> dumps;
};

// Copies the shipped script line by line and adds a dump command after each log command, then runs
// the copy and reads the files back. The script stays the only source of the steps.
StepRun PlayWithStepDumps(const scenario::Files& files) {
  std::ifstream in(KitchenScript());
  std::ostringstream script;
  std::vector<std::pair<std::string, std::filesystem::path>> planned;
  for (std::string line; std::getline(in, line);) {
    script << line << "\n";
    // Blank lines are copied but not parsed, since parsing an empty text would throw.
    if (line.empty()) continue;
    const Json command = Json::parse(line);
    if (!command.contains("log")) continue;
    // Files are numbered step0.json, step1.json and so on, because the log texts contain spaces
    // and are no good file names.
    const auto file = files.Path("step" + std::to_string(planned.size()) + ".json");
    planned.emplace_back(command["log"].get<std::string>(), file);
    // Writing the command through Json escapes the path, which matters where it contains
    // backslashes.
    script << Json{{"dump", file.string()}}.dump() << "\n";
  }
  files.Write("steps.jsonl", script.str());

  StepRun run;
  run.result = scenario::Run(KitchenRun(files, files.Path("steps.jsonl")));
  for (const auto& [step, file] : planned) {
    run.steps.push_back(step);
    std::ifstream dumped(file);
    // A broken file becomes a discarded value instead of an exception, so the test checks for
    // "objects" before it uses a dump.
    if (dumped) run.dumps[step] = Json::parse(dumped, nullptr, false);
  }
  return run;
}

// The resource kinds of the items directly under `parent`, in dump (tree) order.
std::vector<std::string> ItemsUnder(const Json& dump, const std::string& parent) {
  std::vector<std::string> kinds;
  for (const Json& o : dump["objects"]) {
    const std::string path = o["path"];
    // The slash after the parent keeps a name that merely starts the same from matching, and a
    // second slash means a deeper level. Under "ChickenPen", an item at "ChickenPen/Trough/Corn"
    // is left out, so corn in the trough is not counted with the pen's own items.
    if (path.rfind(parent + "/", 0) != 0 || path.find('/', parent.size() + 1) != std::string::npos) continue;
    for (const Json& c : o["components"]) {
      if (c["type"] == "ResourcesItem") kinds.push_back(c["fields"]["resourcesType"]);
    }
  }
  return kinds;
}

// Null entries are free slots, so a list of two references with a null between them counts as 2.
std::size_t LiveRefs(const Json& list) {
  std::size_t live = 0;
  for (const Json& entry : list) live += entry.is_null() ? 0 : 1;
  return live;
}

std::vector<std::string> Three(const char* kind) { return {kind, kind, kind}; }

std::size_t CountOf(const std::vector<std::string>& kinds, const char* kind) {
  return static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), kind));
}

TEST(Kitchen, the_scripted_player_takes_corn_to_the_pen_and_eggs_to_the_cooker_and_carries_fried_eggs) {
  scenario::Files files;
  const StepRun run = PlayWithStepDumps(files);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err << run.result.out;
  EXPECT_TRUE(run.result.err.empty()) << run.result.err;
  EXPECT_LT(run.result.seconds, 45.0) << "the script ends the run after its last step";

  const std::vector<std::string> expected = {"start",
                                             "corn in the stack",
                                             "feed in the pen",
                                             "eggs on the shelf",
                                             "eggs in the stack",
                                             "eggs in the cooker",
                                             "fried eggs on the counter",
                                             "fried eggs in the stack"};
  // The steps come from the shipped script, so a log line added or reworded there has to be
  // changed here as well.
  ASSERT_EQ(run.steps, expected);
  // Starting below zero lets the first step be logged at time 0, while every later step needs a
  // strictly later time.
  double last = -1.0;
  for (const std::string& step : expected) {
    const double at = scenario::LoggedAt(run.result.out, step);
    EXPECT_GT(at, last) << step << " logged in order\n" << run.result.out;
    last = at;
    // This stops the test before the blocks below call at(), which throws for a missing step.
    ASSERT_TRUE(run.dumps.contains(step) && run.dumps.at(step).contains("objects")) << step;
  }

  {
    const Json& d = run.dumps.at("corn in the stack");
    EXPECT_EQ(ItemsUnder(d, kStack), Three("Corn"));
    for (const char* plot : {"#corn1", "#corn2", "#corn3"}) {
      EXPECT_EQ(scenario::Field(d, plot, "CornControl", "isAvailable"), false) << plot << " harvested";
    }
  }
  {
    const Json& d = run.dumps.at("feed in the pen");
    EXPECT_TRUE(ItemsUnder(d, kStack).empty());
    EXPECT_EQ(ItemsUnder(d, "ChickenPen/Trough"), Three("Corn"));
    EXPECT_EQ(LiveRefs(scenario::Field(d, "#trough", "Receiver", "firstInputs")), 3u);
    EXPECT_EQ(scenario::Field(d, "#troughCount", "WorldText", "text"), "3/10");
    EXPECT_EQ(scenario::Field(d, "#pen", "ChickenField", "isInProduction"), true);
  }
  {
    const Json& d = run.dumps.at("eggs on the shelf");
    EXPECT_EQ(scenario::Field(d, "#eggShelf", "FinishProduct", "currentLoad"), 3);
    EXPECT_EQ(LiveRefs(scenario::Field(d, "#eggShelf", "FinishProduct", "Outputs")), 3u);
    const auto penItems = ItemsUnder(d, "ChickenPen");
    EXPECT_EQ(CountOf(penItems, "Egg"), 3u) << "eggs stay children of the pen";
    EXPECT_EQ(CountOf(penItems, "Chicken"), 6u);
    // Three corn were delivered and three eggs came out, so the trough has to be empty again.
    EXPECT_EQ(LiveRefs(scenario::Field(d, "#trough", "Receiver", "firstInputs")), 0u) << "one corn per egg";
    EXPECT_EQ(scenario::Field(d, "#pen", "ChickenField", "Chickens").size(), 6u);
  }
  {
    const Json& d = run.dumps.at("eggs in the stack");
    EXPECT_EQ(ItemsUnder(d, kStack), Three("Egg"));
    EXPECT_EQ(scenario::Field(d, "#eggShelf", "FinishProduct", "currentLoad"), 0);
  }
  {
    const Json& d = run.dumps.at("eggs in the cooker");
    EXPECT_TRUE(ItemsUnder(d, kStack).empty());
    // Every egg is somewhere in the cooker: waiting in the input, cooking, or done.
    const auto waiting = LiveRefs(scenario::Field(d, "#fryInput", "Receiver", "firstInputs"));
    const int cooking = scenario::Field(d, "#cooker", "FriedEggCooker", "currentLoad").get<int>();
    const int done = scenario::Field(d, "#fryOutput", "FinishProduct", "currentLoad").get<int>();
    // How the eggs are split depends on the moment of the dump, for example 1 waiting, 1 cooking
    // and 1 done, so only the sum is fixed.
    EXPECT_EQ(static_cast<int>(waiting) + cooking + done, 3);
    EXPECT_EQ(scenario::Field(d, "#cooker", "FriedEggCooker", "isProductionEffectOn"), true);
    EXPECT_EQ(scenario::Field(d, "#chef", "Chef", "isWorking"), true);
  }
  {
    const Json& d = run.dumps.at("fried eggs on the counter");
    EXPECT_EQ(scenario::Field(d, "#fryOutput", "FinishProduct", "currentLoad"), 3);
    EXPECT_EQ(ItemsUnder(d, "FriedEggCooker"), Three("FriedEgg"));
  }
  {
    const Json& d = run.dumps.at("fried eggs in the stack");
    EXPECT_EQ(ItemsUnder(d, kStack), Three("FriedEgg"));
    EXPECT_EQ(scenario::Field(d, "#stack", "CollectedResources", "isFull"), true);
    EXPECT_EQ(scenario::Field(d, "#fryOutput", "FinishProduct", "currentLoad"), 0);
    EXPECT_EQ(scenario::Field(d, "#cooker", "FriedEggCooker", "isProductionEffectOn"), false);
    EXPECT_EQ(scenario::Field(d, "#chef", "Chef", "isWorking"), false);
    // The whole state is compared, so nothing may change between the last dump and the end of the
    // run.
    EXPECT_EQ(d, run.result.dump) << "the run ends with that step";
  }
}

// Chickens come off the pen only by being caught: the pen forgets them and saves its smaller
// flock, which is what the scene starts with next time on that save.
TEST(Kitchen, chickens_bumped_in_the_pen_are_caught_through_the_pen_and_the_flock_size_is_saved) {
  scenario::Files files;
  // After the walk to the middle of the pen the stick is held for half a second along each of two
  // directions to run into chickens. The last second without input lets the catches finish before
  // the dump.
  files.Write("chase.jsonl",
              "{\"wait\": 3.5}\n"
              "{\"walkTo\": \"#penCentre\", \"within\": 0.3, \"timeout\": 10}\n"
              "{\"joystick\": [1, 0]}\n"
              "{\"wait\": 0.5}\n"
              "{\"joystick\": [0, -1]}\n"
              "{\"wait\": 0.5}\n"
              "{\"joystick\": [0, 0]}\n"
              "{\"wait\": 1}\n"
              "{\"end\": true}\n");
  const auto chase = scenario::Run(KitchenRun(files, files.Path("chase.jsonl")));
  ASSERT_EQ(chase.exitCode, 0) << chase.err;
  const auto carried = ItemsUnder(chase.dump, kStack);
  const std::size_t flock = scenario::Field(chase.dump, "#pen", "ChickenField", "Chickens").size();
  ASSERT_FALSE(carried.empty()) << "the walk bumps into chickens";
  EXPECT_EQ(carried, std::vector<std::string>(carried.size(), "Chicken"));
  // The pen starts with 6, so 2 carried would leave 4. How many are caught is left open, because
  // the test needs only one.
  EXPECT_EQ(flock + carried.size(), 6u) << "every chicken carried has left the pen's flock";
  EXPECT_EQ(CountOf(ItemsUnder(chase.dump, "ChickenPen"), "Chicken"), flock);
  const Json saved = chase.dump["store"]["chickennum"];
  ASSERT_TRUE(saved.is_object()) << chase.dump["store"];
  EXPECT_EQ(saved.begin().value(), flock);

  // The same `files` gives the same save, and without a script nobody catches more chickens. At
  // 1/50 the 0.1 seconds are five frames, enough to load the flock.
  scenario::Options again = KitchenRun(files, {});
  again.seconds = 0.1;
  const auto next = scenario::Run(again);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(scenario::Field(next.dump, "#pen", "ChickenField", "Chickens").size(), flock);
}

TEST(Kitchen, the_same_run_twice_leaves_the_same_state) {
  std::vector<scenario::Result> results;
  for (int i = 0; i < 2; ++i) {
    // A new scratch folder for each pass keeps the second run from starting on the save of the
    // first.
    scenario::Files files;
    results.push_back(scenario::Run(KitchenRun(files, KitchenScript())));
    ASSERT_EQ(results.back().exitCode, 0) << results.back().err;
  }
  EXPECT_EQ(results[0].out, results[1].out);
  // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both dumps in
  // full.
  EXPECT_TRUE(results[0].dump == results[1].dump) << "the dumps differ";
}

}  // namespace
