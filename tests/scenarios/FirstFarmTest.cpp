// The first farm played from a fresh install by the shipped script: the whole first loop up
// to the factory, the steady round after it, stopping half way and coming back to the same
// save, and a damaged save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "engine/Math.h"
#include "engine/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

// The script of the whole first loop. One test plays it unchanged, another puts more commands
// after it, and ScriptWhile cuts it down, so a change to its repeat header or its logged
// milestones has to be matched in this file.
fs::path ShippedScript() { return scenario::ShippedContent() / "scripts" / "FirstFarm.jsonl"; }
// The steady round is not played alone here: a test appends it twice behind the first loop, where
// the factory is already bought.
fs::path ShippedRound() { return scenario::ShippedContent() / "scripts" / "FirstFarmLoop.jsonl"; }

// The shipped script with its rounds played only while `condition` holds (instead of until
// the factory is bought), and `after` once they end.
std::string ScriptWhile(const std::string& condition, const std::string& after) {
  // The text is edited in memory, so the shipped script on disk stays as it is and the caller
  // writes the result to its own scratch file.
  std::string text = scenario::ReadText(ShippedScript());
  // This has to match the shipped script character for character, spaces included, because it is
  // searched as plain text and not as parsed JSON.
  const std::string rounds = "\"while\": \"#factory:active == false\"";
  const std::size_t at = text.find(rounds);
  if (at == std::string::npos) {
    // ADD_FAILURE marks the test as failed but does not leave the function, so the unedited text
    // is returned to give the caller something to run.
    ADD_FAILURE() << "the shipped script's rounds do not run while the factory is unbought";
    return text;
  }
  text.replace(at, rounds.size(), "\"while\": \"" + condition + "\"");
  // The search runs after the replacement, since a condition of another length moves everything
  // behind it. The text is cut at the first endRepeat line, which is then put back before `after`,
  // so whatever the shipped script does after its rounds is dropped.
  const std::size_t end = text.find("{\"endRepeat\": true}\n");
  return text.substr(0, end) + "{\"endRepeat\": true}\n" + after;
}

// An object that is absent from the dump reads as inactive, so a false result covers both a
// switched-off object and an unknown id.
bool Active(const Json& dump, const std::string& id) {
  const Json* o = scenario::Object(dump, id);
  return o != nullptr && (*o)["active"].get<bool>();
}

// A missing or non-numeric field gives -1, which keeps the test running and lets the expectation
// report the wrong value.
int IntField(const Json& dump, const std::string& id, const std::string& component, const std::string& field) {
  const Json value = scenario::Field(dump, id, component, field);
  return value.is_number() ? value.get<int>() : -1;
}

int Money(const Json& dump) { return IntField(dump, "#gm", "MoneyManager", "currentMoney"); }

// Counts the entries of the pen's Chickens list. An empty pen gives 0, while -1 means the list
// itself could not be found.
int Flock(const Json& dump, const std::string& pen) {
  const Json chickens = scenario::Field(dump, pen, "ChickenField", "Chickens");
  return chickens.is_array() ? static_cast<int>(chickens.size()) : -1;
}

// A store record is dumped as an object around its value, so the first member is read whatever its
// name is. A key that was never saved gives -1, which differs from a saved 0.
int Saved(const Json& dump, const std::string& key) {
  if (!dump.contains("store") || !dump["store"].contains(key)) return -1;
  return dump["store"][key].begin().value().get<int>();
}

// Counts the times the clip was played over the whole run, so tests can ask for exact numbers as
// well as lower bounds.
int SoundsHeard(const scenario::Result& run, const std::string& clip) {
  return static_cast<int>(std::count_if(run.sounds.begin(), run.sounds.end(), [&](const auto& s) { return s.clip == clip; }));
}

// When `clip` was first heard; -1 when never.
double FirstHeardAt(const scenario::Result& run, const std::string& clip) {
  // The first match in list order is returned, which is the earliest one as long as the run lists
  // its sounds in the order they were played.
  for (const auto& s : run.sounds) {
    if (s.clip == clip) return s.seconds;
  }
  return -1.0;
}

// The shipped script's first rounds, which pay for the second pen, up to its opening (it
// waits on the zone for the pen to open when the money covers it).
std::string FirstPenScript() {
  // The logged line gives the tests a time to compare with the unlock sound, and the end command
  // stops the run there, so no later purchase adds sounds or changes the money.
  return ScriptWhile("#pen2:active == false", "{\"log\": \"pen open\"}\n{\"end\": true}\n");
}

// Where a dumped object stands on a portrait (9:16) screen from the dumped main camera: x and
// y from the centre, in shares of the half width and half height (within 1 is on screen). The
// farm's camera looks north, tilted down, neither turned nor rolled.
engine::Vec2 OnPortraitScreen(const Json& dump, const std::string& id) {
  // Both objects are dereferenced without a check, so the camera and `id` must be in the dump.
  const Json& camera = *scenario::Object(dump, "#camera");
  const Json& p = (*scenario::Object(dump, id))["position"];
  // The dump holds angles in degrees, while the sine and cosine below take radians.
  const float pitch = glm::radians(camera["rotation"][0].get<float>());
  // The orthographic size is half the height of the view in world units. A size of 16 on a 9:16
  // screen gives a half width of 9, so an object 4.5 to the right of the camera comes out at x =
  // 0.5.
  const float size = scenario::Field(dump, "#camera", "Camera", "orthographicSize").get<float>();
  const engine::Vec3 from = engine::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()) -
                            engine::Vec3(camera["position"][0].get<float>(), camera["position"][1].get<float>(),
                                         camera["position"][2].get<float>());
  // This is the camera's up axis after tilting by `pitch`. At 0 degrees it is world up, and at 90
  // degrees, looking straight down, it is north, so distance along the ground becomes height on
  // the screen. Depth plays no part because the projection is orthographic.
  const engine::Vec3 up(0.0f, std::cos(pitch), std::sin(pitch));
  return {from.x / (size * 9.0f / 16.0f), glm::dot(from, up) / size};
}

// Height is dropped: the y of the returned vector is the world's z, so distances between two of
// these are distances walked on the ground.
engine::Vec2 Ground(const Json& dump, const std::string& id) {
  const Json& p = (*scenario::Object(dump, id))["position"];
  return {p[0].get<float>(), p[2].get<float>()};
}

// How close the straight walk from `from` to `to` comes to `point`, on the ground.
float PassesWithin(engine::Vec2 from, engine::Vec2 to, engine::Vec2 point) {
  // The two ends must differ, since the squared length of this leg is the divisor below.
  const engine::Vec2 leg = to - from;
  // `t` is the share of the leg at which the point is nearest, clamped so that the ends count as
  // the nearest places beyond them. For a walk from (0, 0) to (10, 0) and a point at (12, 3), the
  // raw 1.2 becomes 1 and the distance is taken from (10, 0), about 3.6.
  const float t = engine::Clamp01(glm::dot(point - from, leg) / glm::dot(leg, leg));
  return glm::distance(from + t * leg, point);
}

TEST(FirstFarm, the_labelled_trash_can_stands_clear_of_the_walks_between_the_stations) {
  scenario::Files files;
  // The script ends as soon as the level is the current scene, so the farmer is still where the
  // level puts it, which the first walk in the list starts from.
  files.Write("look.jsonl", "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), files.Path("look.jsonl"), 10);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const Json& dump = result.dump;
  EXPECT_EQ(scenario::Field(dump, "Trash/Label", "WorldText", "text"), "TRASH");
  const engine::Vec2 trash = Ground(dump, "#trash");
  // Each pair is one leg of a round, taken as a straight line between two objects. A station that
  // is moved in the level is picked up from the dump, but a new station needs its own pair here.
  const std::vector<std::pair<std::string, std::string>> walks{
      {"#player", "#plot4"}, {"#plot3", "#pen1Trough"}, {"#plot7", "#pen1Trough"}, {"#pen1Trough", "#pen1Shelf"},
      {"#pen1Shelf", "#desk"}, {"#desk", "#deskMoney"}, {"#deskMoney", "#zonePen"}, {"#deskMoney", "#zoneKitchen"},
      {"#pen1Shelf", "#upgradeRoom"}};
  // The two reaches add up to 1.15 m, so asking for more than 2 m leaves about 0.85 m for a walk
  // that is not quite straight.
  for (const auto& [from, to] : walks) {
    // The can's trigger reaches 0.8 m round it, the farmer 0.35 m round the walk.
    EXPECT_GT(PassesWithin(Ground(dump, from), Ground(dump, to), trash), 2.0f) << from << " to " << to;
  }
}

TEST(FirstFarm, a_fresh_game_frames_the_corn_and_the_first_stations_and_points_at_the_corn_with_the_first_line) {
  scenario::Files files;
  // The extra second lets the arrow and the tutorial line come up before the state is read.
  files.Write("look.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n"
              "{\"wait\": 1.0}\n"
              "{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), files.Path("look.jsonl"), 10);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const Json& dump = result.dump;

  // Only the centre of each object is tested, so a large one may still reach over the edge of the
  // screen.
  for (const char* id : {"#plot0", "#plot3", "#plot4", "#plot7", "#pen1Trough", "#pen1Shelf", "#desk", "#trash"}) {
    const engine::Vec2 at = OnPortraitScreen(dump, id);
    EXPECT_LT(std::abs(at.x), 1.0f) << id << " is off the side of the screen";
    EXPECT_LT(std::abs(at.y), 1.0f) << id << " is off the top or bottom";
  }
  const engine::Vec2 farmer = OnPortraitScreen(dump, "#player");
  // The centre of the screen is 0 and down is negative, so this asks for at least 15 percent of
  // the half height below the middle.
  EXPECT_LT(farmer.y, -0.15f) << "the farmer stands in the lower half, the farm ahead in view";

  EXPECT_TRUE(Active(dump, "#hintArrow")) << "the arrow shows from the start";
  const Json& arrow = (*scenario::Object(dump, "#hintArrow"))["position"];
  const Json& plot = (*scenario::Object(dump, "#plot6"))["position"];
  // Only x and z are compared, each within 1.5 m, since the arrow floats at a height of its own.
  EXPECT_NEAR(arrow[0].get<float>(), plot[0].get<float>(), 1.5f);
  EXPECT_NEAR(arrow[2].get<float>(), plot[2].get<float>(), 1.5f) << "over the corn";
  ASSERT_TRUE(Active(dump, "#tutorialLine"));
  const Json lines = scenario::Field(dump, "#tutorial", "Tutorial", "stepLines");
  // The count is asserted before lines[0] is read. It also ties in with the finished tutorial,
  // whose step is 7 in the full playthrough: the lines have indexes 0 to 6, so 7 lies past the
  // last one.
  ASSERT_TRUE(lines.is_array() && lines.size() == 7) << lines.dump();
  EXPECT_EQ(scenario::Field(dump, "#tutorialLine", "Text", "text"), lines[0]);
  for (const Json& line : lines) EXPECT_FALSE(line.get<std::string>().empty()) << "every step says what to do";
}

TEST(FirstFarm, a_new_player_harvests_feeds_sells_and_buys_everything_up_to_the_factory) {
  scenario::Files files;
  // Real time is measured only to be recorded as a test property. The limits that can fail the
  // test use the game's own clock, so a slow machine does not break it.
  const auto began = std::chrono::steady_clock::now();
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), ShippedScript(), 900);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;

  // The milestones and every step of the tutorial come in order, and the loop fits a short
  // session.
  const std::vector<std::string> milestones{
      "start",
      "tutorial step 1: money to spend, the arrow shows the first zone",
      "second pen bought",
      "tutorial step 2: the first machine is bought, the camera shows the buyers' desk",
      "tutorial step 3: bills pile up on the money zone",
      "tutorial step 4: money collected, the arrow shows the second zone",
      "tutorial step 5: the second machine is bought",
      "tutorial step 6: the money covered the factory, the arrow showed its zone",
      "factory bought",
      "tutorial step 7: the tutorial is over"};
  double last = 0.0;
  for (const std::string& m : milestones) {
    const double at = scenario::LoggedAt(result.out, m);
    // Equal times are accepted because two milestones can be logged in the same frame. Printing
    // the whole output with a failure shows which line came early or is missing.
    EXPECT_GE(at, last) << m << "\n" << result.out;
    last = at;
  }
  // The kitchen may come before the desk's bills were collected; the tutorial's step for it
  // comes once they were.
  const double kitchen = scenario::LoggedAt(result.out, "kitchen bought");
  EXPECT_GT(kitchen, scenario::LoggedAt(result.out, "second pen bought"));
  EXPECT_LE(kitchen, scenario::LoggedAt(result.out, "tutorial step 5: the second machine is bought"));
  // 660 seconds are 11 minutes of game time, well inside the 900 seconds the run is allowed.
  EXPECT_LT(scenario::LoggedAt(result.out, "factory bought"), 660.0) << result.out;

  const Json& dump = result.dump;
  // The factory's zone opens last: the hen truck, both helpers and the corn come before it.
  // (The hen truck may be away with a full load: its zone's record says it was bought.)
  for (const char* bought : {"#pen2", "#kitchen", "#farmHand", "#waiter", "#morePlots", "#factory"})
    EXPECT_TRUE(Active(dump, bought)) << bought;
  // The zone records tell two states apart: 2 stands for completed and 1 for unlocked, as the
  // factory's pair of records further down shows.
  EXPECT_EQ(Saved(dump, "Level1unlockindex6"), 2) << "the hen truck bay is recorded as completed";
  for (const char* paid : {"#zonePen", "#zoneKitchen", "#zoneChickenTruck", "#zoneFarmHand", "#zoneWaiter", "#zoneCorn",
                           "#zoneFactory"})
    EXPECT_FALSE(Active(dump, paid)) << paid;
  EXPECT_EQ(IntField(dump, "#tutorial", "Tutorial", "step"), 7);
  EXPECT_FALSE(Active(dump, "#hintArrow")) << "the finished tutorial hides its arrow";
  EXPECT_EQ(Saved(dump, "Level1unlockindex4"), 2) << "the factory zone is recorded as completed";
  EXPECT_EQ(Saved(dump, "Level1unlockindex5"), 1) << "and the factory as unlocked";
  // Money and Saved both give -1 for a missing value, so this check keeps two missing values from
  // passing as equal in the next one.
  EXPECT_GE(Money(dump), 0);
  EXPECT_EQ(Saved(dump, "currentMoney"), Money(dump));
  // Selling hens never empties a pen: the nests refill them.
  EXPECT_GE(Flock(dump, "#pen1"), 2);
  EXPECT_GE(Flock(dump, "#pen2"), 2);
  RecordProperty("wall_seconds", std::to_string(wall));
}

// Once the first loop is bought out nothing earns by itself: a player who stops (the first
// loop's script ends) leaves the money where it is. The steady round keeps it growing and
// also serves the kitchen's diners, whose cooker otherwise fills its output and stops.
TEST(FirstFarm, after_the_first_loop_the_steady_round_keeps_earning_and_keeps_the_cooker_going) {
  scenario::Files files;
  const std::string firstLoop = scenario::ReadText(ShippedScript());
  const std::string round = scenario::ReadText(ShippedRound());
  // The dump command between the loop and the rounds writes the state at the moment the shopping
  // is over, which gives the earnings a starting point within the same run.
  files.Write("farm.jsonl", firstLoop + "{\"dump\": \"" + files.Path("bought.json").string() + "\"}\n" + round +
                                round + "{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), files.Path("farm.jsonl"), 900);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  std::ifstream boughtFile(files.Path("bought.json"));
  // With exceptions switched off, a missing or broken file parses to a discarded value, which is
  // no object and fails the assertion with a clear message.
  const Json bought = Json::parse(boughtFile, nullptr, false);
  ASSERT_TRUE(bought.is_object()) << "no dump after the first loop";

  // Four rounds of eggs, hens and fried eggs sold.
  EXPECT_GE(Money(result.dump), Money(bought) + 80) << "before " << Money(bought) << ", after " << Money(result.dump);
  // The cooker's output has to be at most half full at the end, with integer division rounding the
  // limit down: a capacity of 9 would allow 4.
  const int cooked = IntField(result.dump, "#cookerOut", "FinishProduct", "currentLoad");
  EXPECT_LE(cooked, IntField(result.dump, "#cookerOut", "FinishProduct", "Capacity") / 2)
      << "the fried eggs pile up at the cooker";
  EXPECT_EQ(Saved(result.dump, "currentMoney"), Money(result.dump));
  EXPECT_GT(SoundsHeard(result, "machine_done"), 0) << "the cooker's bell";
}

TEST(FirstFarm, the_first_round_is_heard_a_pick_up_per_item_then_the_hand_over_the_cash_and_the_unlock) {
  scenario::Files files;
  files.Write("pen.jsonl", FirstPenScript());
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), files.Path("pen.jsonl"), 200);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const double pickUp = FirstHeardAt(result, "pick_up");
  const double drop = FirstHeardAt(result, "drop");
  const double cash = FirstHeardAt(result, "cash");
  // A clip that was not heard reads as -1, so this rejects a missing pick-up. Each later time must
  // exceed the one before it, which rejects a missing drop, cash or unlock too.
  EXPECT_GT(pickUp, 0.0);
  EXPECT_GT(drop, pickUp) << "eggs reach the desk after they were picked up";
  EXPECT_GT(cash, drop) << "the desk pays for what it was handed";
  const double open = scenario::LoggedAt(result.out, "pen open");
  const double unlock = FirstHeardAt(result, "unlock");
  EXPECT_GT(unlock, cash) << "the pen is paid with that money";
  EXPECT_LE(unlock, open);
  // The script logs only once it sees the pen active, so the sound may come slightly earlier. With
  // the log at 60.0 the unlock has to fall between about 59.93 and 60.0.
  EXPECT_GE(unlock, open - 2.0 / 30.0) << "heard in the frame the pen opens, at " << open;
  EXPECT_EQ(SoundsHeard(result, "unlock"), 1);
  EXPECT_GE(SoundsHeard(result, "pick_up"), 10) << "one per item landing on the stack";
  EXPECT_GE(SoundsHeard(result, "drop"), 2);
  EXPECT_GE(SoundsHeard(result, "cash"), 1);
  // Counts cannot be negative, so a sum of 0 means that neither clip was played.
  EXPECT_EQ(SoundsHeard(result, "win") + SoundsHeard(result, "upgrade"), 0);
}

TEST(FirstFarm, with_sound_switched_off_in_the_save_the_same_round_is_silent_and_plays_out_the_same) {
  scenario::Files files;
  const fs::path save = files.Path("off.db");
  {
    // The setting is written in a scope of its own and the store is closed before the game run
    // opens the same file.
    auto opened = engine::SaveStore::Open(save);
    // In this record 1 is the switched-off state, and the second run starts without the record to
    // serve as the audible comparison.
    opened.store.SetInt("Sound", 1);
    ASSERT_EQ(opened.store.Close(), "");
  }
  files.Write("pen.jsonl", FirstPenScript());
  const auto off = scenario::PlayShippedGame(save, files.Path("pen.jsonl"), 200);
  const auto on = scenario::PlayShippedGame(files.Path("on.db"), files.Path("pen.jsonl"), 200);
  ASSERT_EQ(off.exitCode, 0) << off.err << off.out;
  ASSERT_EQ(on.exitCode, 0) << on.err << on.out;
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(off.sounds.empty()) << off.sounds.size() << " sounds, the first " << off.sounds.front().clip;
  EXPECT_FALSE(on.sounds.empty());
  // Sound draws no numbers from the game's own random sequence.
  EXPECT_EQ(scenario::LoggedAt(off.out, "pen open"), scenario::LoggedAt(on.out, "pen open"));
  EXPECT_EQ(Money(off.dump), Money(on.dump));
}

TEST(FirstFarm, stopping_half_way_and_starting_again_brings_back_money_unlocks_the_part_paid_zone_and_the_flocks) {
  scenario::Files files;
  const fs::path save = files.Path("save.db");
  // Play the first rounds until the second pen is bought; then step onto the kitchen's zone,
  // walk off it half way through its payment (which saves what is owed) and quit.
  files.Write("first.jsonl",
              ScriptWhile("#pen2:active == false",
                          "{\"walkTo\": \"#zoneKitchen\", \"within\": 0.4, \"timeout\": 40}\n"
                          "{\"wait\": 1.6}\n"
                          "{\"walkTo\": \"#plot4\", \"within\": 0.5, \"timeout\": 20}\n"
                          "{\"end\": true}\n"));
  const auto first = scenario::PlayShippedGame(save, files.Path("first.jsonl"), 300);
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  // The field holds what is still owed. Out of 200, a value of 120 would mean that 80 were paid,
  // and the second run has to show 120 again.
  const int owed = IntField(first.dump, "#zoneKitchen", "BuyZone", "requiredNum_First");
  ASSERT_GT(owed, 0) << "the kitchen is not paid off yet";
  ASSERT_LT(owed, 200) << "but something was paid";
  ASSERT_TRUE(Active(first.dump, "#pen2"));
  // These values come from the end of the first run and are what the second run, on the same save,
  // has to bring back.
  const int money = Money(first.dump);
  const int whiteHens = Flock(first.dump, "#pen1");
  const int brownHens = Flock(first.dump, "#pen2");

  // The second script gives no input, so what the dump shows was loaded and not earned or bought
  // again.
  files.Write("again.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n"
              "{\"wait\": 0.5}\n"
              "{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 10);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  const Json& dump = again.dump;
  EXPECT_EQ(Money(dump), money);
  EXPECT_FALSE(Active(dump, "#zonePen")) << "the paid zone stays gone";
  EXPECT_TRUE(Active(dump, "#pen2")) << "the pen it bought is back";
  EXPECT_TRUE(Active(dump, "#zoneKitchen"));
  EXPECT_EQ(IntField(dump, "#zoneKitchen", "BuyZone", "requiredNum_First"), owed);
  EXPECT_FALSE(Active(dump, "#kitchen"));
  // The kitchen is still unpaid, so the factory's zone, which comes later, must not have been
  // opened by loading.
  EXPECT_FALSE(Active(dump, "#zoneFactory"));
  EXPECT_EQ(Flock(dump, "#pen1"), whiteHens);
  EXPECT_EQ(Flock(dump, "#pen2"), brownHens);
}

TEST(FirstFarm, the_upgrade_room_appears_with_its_red_dot_once_an_upgrade_is_affordable_and_opens_its_menu) {
  scenario::Files files;
  // The money is raised in two steps to find the exact threshold: a fresh game starts with 0, so
  // the room must still be hidden at 379 and appear at 380. The closing wait and log show that the
  // script's time moves on after the menu is closed.
  files.Write("upgrade.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n"
              "{\"expect\": \"#upgradePanel:active == false\"}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#upgradeRoom:active == false\"}\n"
              "{\"call\": \"#gm\", \"component\": \"MoneyManager\", \"op\": \"AddMoney\", \"arg\": 379}\n"
              "{\"wait\": 0.5}\n"
              "{\"expect\": \"#upgradeRoom:active == false\"}\n"
              "{\"call\": \"#gm\", \"component\": \"MoneyManager\", \"op\": \"AddMoney\", \"arg\": 1}\n"
              "{\"waitUntil\": \"#upgradeRoom:active == true\", \"timeout\": 1}\n"
              "{\"waitUntil\": \"#upgradeDot:activeInHierarchy == true\", \"timeout\": 6}\n"
              "{\"log\": \"room and dot shown\"}\n"
              "{\"walkTo\": \"#upgradeRoom\", \"within\": 0.3, \"timeout\": 10}\n"
              "{\"waitUntil\": \"#upgradePanel:active == true\", \"timeout\": 3}\n"
              "{\"log\": \"menu open\"}\n"
              "{\"call\": \"#gm\", \"component\": \"GameManager\", \"op\": \"CloseUpgradeMenu\"}\n"
              "{\"wait\": 1}\n"
              "{\"log\": \"farm goes on\"}\n"
              "{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), files.Path("upgrade.jsonl"), 30);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_GT(scenario::LoggedAt(result.out, "room and dot shown"), 0.0) << result.out;
  EXPECT_GT(scenario::LoggedAt(result.out, "menu open"), 0.0) << result.out;
  // The later log has to be strictly later, which it is only if time kept running after the menu
  // closed.
  EXPECT_GT(scenario::LoggedAt(result.out, "farm goes on"), scenario::LoggedAt(result.out, "menu open"));
  EXPECT_FALSE(Active(result.dump, "#upgradePanel"));
  // The record, and not the current money, is what keeps the room visible once the money has been
  // spent.
  EXPECT_EQ(Saved(result.dump, "upgradeRoomShown"), 1) << "the room stays in later runs";
}

TEST(FirstFarm, a_damaged_save_is_kept_aside_and_the_game_starts_fresh_with_a_message) {
  scenario::Files files;
  const fs::path save = files.Path("save.db");
  // The text takes the place of the save before the first start, so the game meets it when it
  // opens its store.
  files.Write("save.db", "this is no save file, just some damaged bytes\n");
  files.Write("look.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n"
              "{\"wait\": 0.5}\n"
              "{\"end\": true}\n");
  const auto result = scenario::PlayShippedGame(save, files.Path("look.jsonl"), 10);
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  // Both streams are joined so that the test does not depend on which one carries the message.
  const std::string said = result.err + result.out;
  EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
  EXPECT_NE(said.find("started a fresh save"), std::string::npos) << said;

  bool kept = false;
  for (const auto& entry : fs::directory_iterator(save.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The rest of the name is not known here, so only its beginning is compared. The journal and
    // write-ahead files that a database can leave beside it are skipped, as their content is not
    // the damaged text.
    if (name.rfind("save.db.damaged-", 0) == 0 && name.find("-journal") == std::string::npos &&
        name.find("-wal") == std::string::npos) {
      // The whole content is compared, including the line break, so a copy that was cut short or
      // rewritten does not count as kept.
      kept = scenario::ReadText(entry.path()) == "this is no save file, just some damaged bytes\n";
    }
  }
  EXPECT_TRUE(kept) << "the damaged file is kept next to the save";

  const Json& dump = result.dump;
  EXPECT_EQ(Money(dump), 0);
  EXPECT_TRUE(Active(dump, "#zonePen"));
  // 40 is the full price of the second pen, and with the 12 hens below it shows the values of a
  // new game, not leftovers of a partly read save.
  EXPECT_EQ(IntField(dump, "#zonePen", "BuyZone", "requiredNum_First"), 40);
  EXPECT_FALSE(Active(dump, "#pen2"));
  EXPECT_EQ(Flock(dump, "#pen1"), 12);
}

}  // namespace
