/*
 * Puts small games through the option parser and the headless runner, then checks the exit code,
 * the frame count, the JSON dump of the final state and the text on the two output streams.
 * Content and a script of JSON lines are written to temporary folders first, the argument list is
 * parsed into options, and a setup callback registers component types on the engine. The fixture
 * tests share one helper for this path, while the standalone tests build their own content because
 * they need other component types or a start-up hook. Expected positions and times follow from 60
 * frames a second and a walking speed of 2 m/s.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Strider.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/content/TempContent.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/store/SaveStore.h"
#include "player/Joystick.h"
#include "player/RegisterPlayerTypes.h"

using app::HeadlessRunner;
using app::RunOptions;
using Json = nlohmann::json;

namespace {

// GoogleTest builds a new fixture object for each test, so the constructor writes its files again
// and a scene that one test replaces does not carry over to the next. A test that wants other
// content overwrites a file before it calls Run.
class HeadlessRun : public ::testing::Test {
 protected:
  // The tests lean on this layout: Strider is the Hero's component 0, the Hero starts at the
  // origin because it has no position, and the Well is 5 m away on the ground (3 along x, 4 along
  // z). Changing the speed or the Well's place shifts the expected times and distances below.
  HeadlessRun() {
    content_.Write("build.json", R"({"scenes": ["scenes/Menu.json", "scenes/Field.json"]})");
    content_.Write("scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
    content_.Write("scenes/Field.json", R"({"objects": [
      {"name": "Hero", "tag": "Player", "components": [{"type": "Strider", "speed": 2}]},
      {"name": "Well", "id": "well", "position": [3, 0, 4]}
    ]})");
  }

  // Writes the script, builds the arguments and runs the Field scene for 2 s unless told
  // otherwise. The extra arguments go last because a repeated option must override the default
  // before it: with {"--seconds", "5"} the list holds both 2 and 5, and the walking test needs the
  // 5 to win.
  HeadlessRunner::Report Run(const std::string& script, std::initializer_list<std::string> extra = {}) {
    content_.Write("script.jsonl", script);
    // Each run gets its own save file (save0.db, save1.db and so on), so values stored by one run
    // cannot leak into the next run of the same test.
    std::vector<std::string> args = {"--content", content_.Root().string(), "--save",
                                     files_.Path("save" + std::to_string(runs_++) + ".db").string(),
                                     "--scene",   "Field",
                                     "--seconds", "2",
                                     "--script",  content_.Path("script.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto parsed = RunOptions::Parse(args);
    // The message is streamed only when the check fails, which is when the variant holds the error
    // string. The check does not return from here, so bad arguments then make the std::get below
    // throw, and that fails the test too.
    EXPECT_TRUE(std::holds_alternative<RunOptions>(parsed)) << std::get<std::string>(parsed);
    // Cleared on every call, so after two runs the streams describe only the second one. Check the
    // text of a run before starting another.
    out_.str("");
    err_.str("");
    const auto setup = [](engine::Engine& e) {
      apptest::RegisterStrider(e);
      engine::RegisterNavigationTypes(e.types());
    };
    // The runner writes into the fixture's streams, while the dump travels back by value inside
    // the report.
    return HeadlessRunner::Run(std::get<RunOptions>(parsed), setup, out_, err_);
  }

  // Finds the Hero by its path rather than by its index, so scenes may list it after other
  // objects. The result refers into the dump passed in, so the caller has to keep the report alive
  // while using it.
  static const Json& Hero(const Json& dump) {
    for (const Json& o : dump["objects"]) {
      if (o["path"] == "Hero") return o;
    }
    // Static, so the returned reference stays valid after the call. The value is null and const,
    // so looking up a key in it throws instead of quietly adding one, and a missing Hero fails the
    // test.
    static const Json none;
    return none;
  }

  // Holds what the game reads: the build list, the scenes and the script.
  contenttest::TempContent content_;
  // Holds what the runs write, such as save files and dumps, apart from the content.
  contenttest::TempContent files_;
  std::ostringstream out_;
  std::ostringstream err_;
  // Numbers the save files; see Run.
  int runs_ = 0;
};

TEST_F(HeadlessRun, the_dump_shows_the_scripted_movement) {
  // The last two commands reach the same object in different ways, one by its path and one by its
  // tag with the component named, so the press count further down proves both.
  const auto report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n{\"t\": 1, \"joystick\": [0, -1]}\n"
                          "{\"t\": 1.5, \"joystick\": [0, 0]}\n{\"t\": 1.5, \"call\": \"Hero\", \"op\": \"Press\"}\n"
                          "{\"t\": 1.75, \"tag\": \"Player\", \"op\": \"Press\", \"component\": \"Strider\"}\n");
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  // 2 s at 60 frames a second.
  EXPECT_EQ(report.frames, 120);
  const Json& hero = Hero(report.dump);
  // One second right at 2 m/s, then half a second back along -Z.
  EXPECT_NEAR(hero["position"][0].get<double>(), 2.0, 0.05);
  // At 2 m/s one frame covers 2 / 60 = 0.033 m, so the 0.05 tolerance forgives a single frame of
  // difference but not two.
  EXPECT_NEAR(hero["position"][2].get<double>(), -1.0, 0.05);
  EXPECT_EQ(hero["components"][0]["fields"]["presses"], 2);
  EXPECT_EQ(report.dump["scene"]["name"], "Field");
  EXPECT_NE(out_.str().find("ran 120 frames"), std::string::npos);
}

TEST_F(HeadlessRun, the_same_seed_content_and_script_give_the_same_dump) {
  // The walk starts at 0.9 s while the stick is still deflected, so the comparison covers both
  // kinds of steering.
  const std::string script = "{\"t\": 0, \"joystick\": [0.3, 0.7]}\n{\"t\": 0.9, \"walkTo\": \"#well\"}\n";
  const auto a = Run(script, {"--seed", "5"});
  const auto b = Run(script, {"--seed", "5"});
  ASSERT_EQ(a.exitCode, 0) << err_.str();
  // Compares the serialised text, so the smallest difference in a number counts. The two runs use
  // different save files, which means the dump must not contain the save path.
  EXPECT_EQ(a.dump.dump(), b.dump.dump());
  const auto c = Run(script, {"--seed", "6"});
  // Guards against a seed that is ignored: the comparison of the two equal seeds would pass even
  // then.
  EXPECT_NE(Hero(a.dump)["components"][0]["fields"]["luck"], Hero(c.dump)["components"][0]["fields"]["luck"]);
}

TEST_F(HeadlessRun, script_lines_send_the_apps_events_and_move_the_calendar_as_real_time_away) {
  // The lines without a time run as soon as the line before them is done, so the jump of 7200 s
  // falls between the two events at 0.5 s, and quit follows the jump at 1.0 s.
  auto report = Run(
      "{\"t\": 0.5, \"app\": \"background\"}\n"
      "{\"clock\": 7200}\n"
      "{\"app\": \"foreground\"}\n"
      "{\"t\": 1.0, \"clock\": -600}\n"
      "{\"app\": \"quit\"}\n");
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  const Json& fields = Hero(report.dump)["components"][0]["fields"];
  // One string holds all three events, so their order is checked as well as their arrival. Quit is
  // only an event to the game here: it comes at 1.0 s, yet the clock below still shows the full 2
  // s of play.
  EXPECT_EQ(fields["appEvents"], "background foreground quit ");
  // 120 frames of play plus two hours away, less the ten minutes it was set back.
  EXPECT_NEAR(fields["clockSeconds"].get<double>(), 119.0 / 60.0 + 7200.0 - 600.0, 1e-6);
}

TEST_F(HeadlessRun, the_local_clock_starts_at_the_given_moment_and_follows_simulated_time) {
  auto report = Run("");
  // An empty script is valid; the run just plays out its 2 s.
  const Json& fields = Hero(report.dump)["components"][0]["fields"];
  EXPECT_EQ(fields["startedAt"], "2025-06-01T09:00:00.000000+00:00");
  // 120 frames: the last one saw the clock 119 frames after the start.
  EXPECT_NEAR(fields["clockSeconds"].get<double>(), 119.0 / 60.0, 1e-6);
  // The offset is folded into UTC: 03:04:05 at +02:00 is 01:04:05 at +00:00.
  report = Run("", {"--now", "2030-01-02T03:04:05+02:00"});
  EXPECT_EQ(Hero(report.dump)["components"][0]["fields"]["startedAt"], "2030-01-02T01:04:05.000000+00:00");
}

TEST_F(HeadlessRun, walk_to_steers_the_player_until_it_is_within_reach_of_an_object_or_a_spot) {
  // The well stands at (3, 0, 4); the spot is the ground under it.
  for (const char* goal : {"\"#well\"", "[3, 4]"}) {
    SCOPED_TRACE(goal);
    // The walk covers 5 - 0.3 = 4.7 m, which takes 2.35 s at 2 m/s, so the default of 2 s would
    // end the run too early.
    const auto report = Run(std::string("{\"t\": 0, \"walkTo\": ") + goal + ", \"within\": 0.3}\n", {"--seconds", "5"});
    ASSERT_EQ(report.exitCode, 0) << err_.str();
    const Json& hero = Hero(report.dump);
    const double dx = 3.0 - hero["position"][0].get<double>();
    const double dz = 4.0 - hero["position"][2].get<double>();
    // Measured on the ground plane only; height plays no part in arriving.
    const double distance = std::sqrt(dx * dx + dz * dz);
    // A frame's step is 0.033 m, so the first position inside the reach lies roughly between 0.267
    // and 0.3 m from the goal. The lower bound of 0.2 leaves slack for the time it takes to stop.
    EXPECT_LE(distance, 0.3);
    EXPECT_GT(distance, 0.2);  // it stops on arrival rather than walking on
  }
}

TEST_F(HeadlessRun, until_ends_the_run_when_the_condition_holds_and_fails_it_when_it_never_does) {
  // At 2 m/s the Hero passes x = 1 after about 0.5 s, or 30 frames, by which time the frame part
  // has long been true. A bound of 40 therefore separates stopping on the condition from running
  // all 120 frames.
  auto report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n", {"--until", "Hero:position.x >= 1 && frame > 10"});
  EXPECT_EQ(report.exitCode, 0) << err_.str();
  EXPECT_TRUE(report.untilMet);
  EXPECT_LT(report.frames, 40);
  // Nothing in this script presses, so the count stays at 0 and the run uses up its time. Reaching
  // the end with the condition unmet counts as a failure, not as a normal finish.
  report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n", {"--until", "Hero:Strider.presses >= 1"});
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_FALSE(report.untilMet);
  EXPECT_NE(out_.str().find("--until never held"), std::string::npos);
}

TEST_F(HeadlessRun, script_dumps_are_written_at_their_time) {
  const std::string early = files_.Path("early.json").string();
  // One file is asked for by a script line and one by the command line, which shows that the early
  // dump does not replace the final one.
  const auto report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n{\"t\": 0.5, \"dump\": \"" + early + "\"}\n",
                          {"--dump", files_.Path("final.json").string()});
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  const Json atHalf = Json::parse(std::ifstream(early));
  // Half a second at 2 m/s is 1 m; a dump taken at the end of the run would show about 4 m.
  EXPECT_NEAR(Hero(atHalf)["position"][0].get<double>(), 1.0, 0.05);
  const Json final = Json::parse(std::ifstream(files_.Path("final.json")));
  // The file and the report must hold the same JSON value, whatever the layout of the text.
  EXPECT_EQ(final, report.dump);
}

TEST_F(HeadlessRun, a_script_command_that_cannot_run_is_reported_with_its_line_and_fails_the_run) {
  // Three different failures: an object that does not exist, an operation the component lacks, and
  // a time beyond the 2 s run. The first two must not stop the script, or the later lines would
  // not be reported as they are.
  const auto report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n{\"t\": 0.1, \"call\": \"Nobody\", \"op\": \"Press\"}\n"
                          "{\"t\": 0.2, \"call\": \"Hero\", \"op\": \"Fly\"}\n{\"t\": 9, \"joystick\": [0, 0]}\n");
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("script line 2: no object at \"Nobody\""), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("script line 3: \"Hero\" has no component with the operation \"Fly\""), std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("script line 4 (t = 9) comes after the run ended"), std::string::npos) << err_.str();
  // The run still went to its end.
  EXPECT_EQ(report.frames, 120);
}

TEST_F(HeadlessRun, bad_script_lines_stop_the_run_before_it_starts) {
  // The first line is valid, yet it must not run either: the whole script is parsed before any
  // frame, so one value outside [-1, 1] leaves the frame count at 0.
  const auto report = Run("{\"t\": 0, \"joystick\": [1, 0]}\n{\"t\": 1, \"joystick\": [5, 0]}\n");
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_EQ(report.frames, 0);
  EXPECT_NE(err_.str().find("script.jsonl line 2: \"joystick\" expects [x, y]"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRun, bad_content_or_an_unknown_scene_is_reported) {
  // Replaces the fixture's scene with one whose component type the setup does not register. The
  // message has to give the file and the JSON path to the entry.
  content_.Write("scenes/Field.json", R"({"objects": [{"name": "Hero", "components": [{"type": "Flyer"}]}]})");
  auto report = Run("");
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("scenes/Field.json /objects/0/components/0/type: unknown component type \"Flyer\""),
            std::string::npos)
      << err_.str();
  // A scene can be given by number as well as by name, and 7 lies beyond the two entries of the
  // build list.
  report = Run("", {"--scene", "7"});
  EXPECT_NE(err_.str().find("no scene \"7\" in the build list (2 scenes)"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRun, saved_values_appear_in_the_dump_and_stay_in_the_save_file) {
  const std::string save = files_.Path("kept.db").string();
  {
    // The inner block ends the store's lifetime before the run opens the same file.
    auto opened = engine::SaveStore::Open(save);
    opened.store.SetInt("coins", 12);
    opened.store.SetString("hat", "straw");
  }
  const auto report = Run("", {"--save", save, "--until", "store:coins >= 12 && store:hat == straw"});
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  // The values are there from the start, so the condition already holds the first time it is
  // tested and one frame is enough.
  EXPECT_EQ(report.frames, 1);
  // A stored value is dumped under the name of its type, so 12 appears as {"int": 12}. The extra
  // parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(report.dump["store"]["coins"], (Json{{"int", 12}}));
  EXPECT_EQ(report.dump["store"]["hat"], (Json{{"string", "straw"}}));
}

}  // namespace

namespace {

// Copies what the on-screen stick reads into fields, so the dump shows it.
class StickReader : public engine::Component {
  HAYSTACK_COMPONENT(StickReader)
 public:
  float horizontal = 0.0f;
  float vertical = 0.0f;
  // The names given here become the keys under "fields" in the dump, which the test below looks
  // up.
  template <class B>
  static void Reflect(B& b) {
    b.Field("horizontal", &StickReader::horizontal);
    b.Field("vertical", &StickReader::vertical);
  }
  void OnStep() override {
    // The content has to put a Joystick beside this component, as the pointer is used without a
    // test for null.
    const auto* stick = GetComponent<game::Joystick>();
    horizontal = stick->Horizontal();
    vertical = stick->Vertical();
  }
};

TEST(HeadlessRunStick, the_scripted_deflection_reaches_the_on_screen_joystick_the_player_reads) {
  contenttest::TempContent content;
  contenttest::TempContent files;
  content.Write("build.json", R"({"scenes": ["Stick.json"]})");
  content.Write("Stick.json", R"({"objects": [{"name": "Stick", "tag": "Joystick",
    "components": [{"type": "Joystick"}, {"type": "StickReader"}]}]})");
  // The deflection has length 1 (0.36 + 0.64), so it lies on the rim of the stick's circle and a
  // limit on length would leave both axes unchanged.
  content.Write("script.jsonl", "{\"t\": 0, \"joystick\": [0.6, -0.8]}\n");
  auto parsed = RunOptions::Parse(std::vector<std::string>{
      "--content", content.Root().string(), "--save", files.Path("s.db").string(), "--scene", "0", "--seconds", "0.1",
      "--script", content.Path("script.jsonl").string()});
  ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed));
  std::ostringstream out;
  std::ostringstream err;
  const auto report = HeadlessRunner::Run(std::get<RunOptions>(parsed), [](engine::Engine& e) {
    game::RegisterPlayerTypes(e.types());
    e.types().Register<StickReader>();
  }, out, err);
  ASSERT_EQ(report.exitCode, 0) << err.str();
  // Index 1 is StickReader, because the dump is expected to keep the order of the components in
  // the scene file.
  const Json& fields = report.dump["objects"][0]["components"][1]["fields"];
  EXPECT_FLOAT_EQ(fields["horizontal"].get<float>(), 0.6f);
  EXPECT_FLOAT_EQ(fields["vertical"].get<float>(), -0.8f);
}

}  // namespace

namespace {

// The simulated time a "t=12.34 text" line of the run's output gives, or -1.
double LoggedAt(const std::string& out, const std::string& text) {
  // Matching the space before and the newline after means the text must end its line, so a longer
  // message that merely starts with the same words does not match.
  const std::size_t at = out.find(" " + text + "\n");
  if (at == std::string::npos) return -1.0;
  // Searches backwards from the text for the nearest time. For "t=2.35 at the well" the text's
  // space is at index 6 and "t=" at 0, so the four characters from index 2 give 2.35.
  const std::size_t start = out.rfind("t=", at);
  return start == std::string::npos ? -1.0 : std::stod(out.substr(start + 2, at - start - 2));
}

TEST_F(HeadlessRun, untimed_steps_run_in_order_each_once_the_one_before_is_done) {
  // Only the walk and the wait take time. The waitUntil is already true when it is reached,
  // because the press before it has run, and the last press is there to prove that the end cuts
  // the script off.
  const auto report = Run(
      "{\"walkTo\": \"#well\", \"within\": 0.3}\n"
      "{\"log\": \"at the well\"}\n"
      "{\"call\": \"Hero\", \"op\": \"Press\"}\n"
      "{\"waitUntil\": \"Hero:Strider.presses >= 1\"}\n"
      "{\"wait\": 0.5}\n"
      "{\"expect\": \"Hero:Strider.presses == 1\"}\n"
      "{\"log\": \"done\"}\n"
      "{\"end\": true}\n"
      "{\"call\": \"Hero\", \"op\": \"Press\"}\n",
      {"--seconds", "20"});
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  // 5 m at 2 m/s, less the reach.
  EXPECT_NEAR(LoggedAt(out_.str(), "at the well"), 2.35, 0.1) << out_.str();
  // Measured from the arrival, so an error in the walking time cannot hide one in the wait.
  EXPECT_NEAR(LoggedAt(out_.str(), "done") - LoggedAt(out_.str(), "at the well"), 0.5, 0.05) << out_.str();
  // The end stopped the run long before its 20 s, and nothing after it ran.
  EXPECT_LT(report.seconds, 3.5);
  EXPECT_EQ(Hero(report.dump)["components"][0]["fields"]["presses"], 1);
  // Lines left over after an end are only noted: the exit code above is still 0.
  EXPECT_NE(err_.str().find("note: script line 9 comes after the run ended"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRun, a_step_whose_condition_does_not_hold_is_skipped_and_holds_nothing) {
  // The three rounds press at counts 0 and 1 and skip at 2, leaving 2. The conditions on the wait
  // and the walk are false each time, and the final condition is true, so the run ends before the
  // last press.
  const auto report = Run(
      "{\"repeat\": 3}\n"
      "{\"call\": \"Hero\", \"op\": \"Press\", \"if\": \"Hero:Strider.presses < 2\"}\n"
      "{\"wait\": 5, \"if\": \"Hero:Strider.presses > 5\"}\n"
      "{\"walkTo\": \"#well\", \"if\": \"Hero:Strider.presses > 5\"}\n"
      "{\"endRepeat\": true}\n"
      "{\"log\": \"done\"}\n"
      "{\"log\": \"read\", \"show\": \"Hero:Strider.presses && #well:position.x\"}\n"
      "{\"end\": true, \"if\": \"Hero:Strider.presses == 2\"}\n"
      "{\"call\": \"Hero\", \"op\": \"Press\"}\n",
      {"--seconds", "20"});
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  EXPECT_NEAR(LoggedAt(out_.str(), "done"), 0.0, 0.05) << "the skipped wait and walk held nothing\n" << out_.str();
  EXPECT_EQ(Hero(report.dump)["components"][0]["fields"]["presses"], 2) << "pressed while fewer than 2, then ended";
  // A condition joined with && is shown as one reading per part. The text searched for stops after
  // the 3, so the number may be printed with further digits.
  EXPECT_NE(out_.str().find("read (Hero:Strider.presses = 2, #well:position.x = 3"), std::string::npos) << out_.str();

  // A repeat "while" a condition holds stops its round once it does not; what follows runs.
  const auto rounds = Run(
      "{\"repeat\": 50, \"while\": \"Hero:Strider.presses < 3\"}\n"
      "{\"call\": \"Hero\", \"op\": \"Press\"}\n"
      "{\"wait\": 0.5}\n"
      "{\"endRepeat\": true}\n"
      "{\"log\": \"after the rounds\"}\n"
      "{\"end\": true}\n",
      {"--seconds", "40"});
  ASSERT_EQ(rounds.exitCode, 0) << err_.str();
  // The condition is tested before every command of the round, not just at its start. Presses fall
  // at about 0, 0.5 and 1.0 s, and the third makes it false, so the count stops at 3 out of a
  // possible 50.
  EXPECT_EQ(Hero(rounds.dump)["components"][0]["fields"]["presses"], 3);
  // The third press ends the round at once: its wait is skipped.
  EXPECT_NEAR(LoggedAt(out_.str(), "after the rounds"), 1.0, 0.05) << out_.str();

  // A condition naming what its object lacks is a broken script, skipped or not.
  const auto broken = Run("{\"log\": \"x\", \"if\": \"Hero:Strider.nothing == 1\"}\n{\"log\": \"after\"}\n");
  // Unlike a condition that is merely false, one that cannot be read fails the run and keeps the
  // next line from running.
  EXPECT_EQ(broken.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("script line 1:"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str().find("after"), std::string::npos) << out_.str();
}

TEST_F(HeadlessRun, a_step_that_never_finishes_fails_the_run_naming_its_line_and_what_it_read) {
  auto report = Run("{\"waitUntil\": \"Hero:Strider.presses >= 1\", \"timeout\": 0.5}\n{\"log\": \"after\"}\n");
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("script line 1: waitUntil Hero:Strider.presses >= 1 did not hold within 0.5 s "
                            "(Hero:Strider.presses = 0)"),
            std::string::npos)
      << err_.str();
  // A timed-out step lets the script go on.
  EXPECT_NEAR(LoggedAt(out_.str(), "after"), 0.5, 0.02) << out_.str();

  // A failed expect is recorded but does not stop the script, so the second line still runs and
  // fails by itself: in 1 s the Hero covers 2 m of the 5.
  report = Run("{\"expect\": \"#well:position.x == 4\"}\n{\"walkTo\": \"#well\", \"timeout\": 1}\n");
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("script line 1: expected #well:position.x == 4 (#well:position.x = 3"), std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("script line 2: walkTo \"#well\" did not arrive within 1 s"), std::string::npos)
      << err_.str();

  // The wait has no timeout and outlasts the run, which must count as a failure, or a script cut
  // short would look like one that passed.
  report = Run("{\"wait\": 5}\n", {"--seconds", "1"});
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err_.str().find("script line 1: was still waiting when the run ended"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRun, engine_messages_are_printed_with_their_frame_as_they_come_and_kept_in_the_dump) {
  // Sets up two messages at different moments: the Barn's surface causes one while loading, and
  // the Hero's Hop schedules a call to an operation that Strider does not have.
  content_.Write("scenes/Field.json", R"({"objects": [
    {"name": "Barn", "components": [{"type": "NavMeshSurface", "shape": "RendererBounds"}]},
    {"name": "Hero", "tag": "Player", "components": [{"type": "Strider"}]}
  ]})");
  const auto report = Run("{\"t\": 0.5, \"call\": \"Hero\", \"op\": \"Hop\"}\n");
  // Content mistakes the engine lives with do not fail the run.
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  const std::string err = err_.str();
  // Messages from loading carry frame 0. The hop is asked for at 0.5 s, which is 30 frames, and
  // its scheduled call is reported on frame 31.
  const std::size_t atLoad = err.find("frame 0: navigation: ");
  const std::size_t hop =
      err.find("frame 31: scheduling: scheduled call \"Land\" on \"Hero\": Strider has no operation of that name");
  ASSERT_NE(atLoad, std::string::npos) << err;
  ASSERT_NE(hop, std::string::npos) << err;
  EXPECT_LT(atLoad, hop);
  const Json& messages = report.dump["messages"];
  // Exactly two, so a repeated message would fail here. It is an ASSERT because the lines below
  // index into the list.
  ASSERT_EQ(messages.size(), 2u) << messages.dump(2);
  EXPECT_EQ(messages[1]["frame"], 31);
  EXPECT_EQ(messages[1]["category"], "scheduling");
  EXPECT_EQ(messages[1]["text"], "scheduled call \"Land\" on \"Hero\": Strider has no operation of that name");
  EXPECT_EQ(report.dump["messagesDropped"], 0);
}

TEST_F(HeadlessRun, a_condition_naming_a_missing_field_stops_the_run_at_its_line) {
  // Both kinds of step are tried because a readable condition treats them differently: one waits
  // for it, the other tests it once. An unreadable one has to stop either at once.
  for (const std::string step : {"{\"waitUntil\": \"Hero:Strider.jumps >= 1\"}", "{\"expect\": \"Hero:Strider.jumps == 1\"}"}) {
    const auto report = Run("{\"call\": \"Hero\", \"op\": \"Press\"}\n" + step +
                            "\n{\"call\": \"Hero\", \"op\": \"Press\"}\n{\"t\": 1, \"joystick\": [1, 0]}\n");
    EXPECT_EQ(report.exitCode, app::CommandLine::kFailed) << step;
    EXPECT_NE(err_.str().find("script line 2: --until: Strider of Hero has no field \"jumps\"; the script stops here"),
              std::string::npos)
        << err_.str();
    // Nothing after the broken line acted, and the run ended there.
    EXPECT_EQ(Hero(report.dump)["components"][0]["fields"]["presses"], 1) << step;
    // The press and the broken step are both handled before the first frame is counted.
    EXPECT_EQ(report.frames, 0) << step;
    EXPECT_NE(err_.str().find("note: script line 3 comes after the run ended"), std::string::npos) << err_.str();
  }
}

TEST_F(HeadlessRun, walk_to_follows_the_navigation_mesh_around_a_wall) {
  // The wall spans x from -3 to 3 and z from 2.5 to 3.5, right across the straight line from the
  // Hero to the Well.
  content_.Write("scenes/Field.json", R"({"objects": [
    {"name": "Ground", "components": [{"type": "NavMeshSurface", "size": [20, 0.2, 20], "area": 1}]},
    {"name": "Wall", "position": [0, 0.5, 3], "components": [{"type": "NavMeshSurface", "size": [6, 1, 1], "area": 0}]},
    {"name": "Hero", "tag": "Player", "components": [{"type": "Strider", "speed": 2}]},
    {"name": "Well", "id": "well", "position": [0, 0, 6]}
  ]})");
  // Straight ahead is 6 - 0.3 = 5.7 m, or 2.85 s. Round a wall corner it is about 3.9 + 1 + 3.9 -
  // 0.3 = 8.5 m, or 4.25 s, so the limit of 4 s below tells the two routes apart.
  const auto report = Run("{\"walkTo\": \"#well\", \"within\": 0.3}\n{\"log\": \"arrived\"}\n{\"end\": true}\n",
                          {"--seconds", "20"});
  ASSERT_EQ(report.exitCode, 0) << err_.str();
  // Straight through the wall would take under 3 s; around its end takes longer.
  EXPECT_GT(LoggedAt(out_.str(), "arrived"), 4.0) << out_.str();
  // The reach of 0.3 m plus a little slack, which shows that the Hero came out on the far side of
  // the wall.
  EXPECT_NEAR(Hero(report.dump)["position"][2].get<double>(), 6.0, 0.35);
}

}  // namespace

namespace {

TEST(HeadlessRunStartup, start_up_hooks_run_once_after_the_content_loads_and_before_the_first_scene) {
  contenttest::TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/Field.json"]})");
  content.Write("scenes/Field.json", R"({"objects": [{"name": "Well"}]})");
  std::vector<std::string> seen;
  // The setup only registers the hook; the runner decides when it is called. Both lambdas capture
  // the list by reference, so it has to outlive the run.
  const auto setup = [&seen](engine::Engine& e) {
    e.types().AddStartupHook([&seen](engine::Engine& hooked) {
      seen.push_back("scenes=" + std::to_string(hooked.scenes().SceneCount()) + " active=" +
                     hooked.scenes().ActiveSceneName());
    });
  };
  auto parsed = RunOptions::Parse(std::vector<std::string>{"--content", content.Root().string(), "--save",
                                                           content.Path("s.db").string(), "--scene", "0",
                                                           "--seconds", "0.1"});
  std::ostringstream out;
  std::ostringstream err;
  const auto report = HeadlessRunner::Run(std::get<RunOptions>(parsed), setup, out, err);
  EXPECT_EQ(report.exitCode, 0) << err.str();
  ASSERT_EQ(seen.size(), 1u);
  // One scene in the count means the build list was already loaded, and the empty name means no
  // scene was active yet.
  EXPECT_EQ(seen[0], "scenes=1 active=");
}

// Opens the next scene as soon as it starts, as the game data opens the last level played.
class SceneOpener : public engine::Component {
  HAYSTACK_COMPONENT(SceneOpener)
 public:
  // Nothing to reflect: the component has no fields.
  template <class B>
  static void Reflect(B&) {}
  // Index 1 is the second entry of the build list. The result is dropped on purpose, so the
  // failure has to reach the report through the runner and not through this component.
  void OnStart() override { static_cast<void>(engine().scenes().LoadScene(1)); }
};

TEST(HeadlessRunSwitch, a_scene_the_game_opens_that_cannot_load_fails_the_run_naming_the_problem) {
  contenttest::TempContent content;
  contenttest::TempContent files;
  content.Write("build.json", R"({"scenes": ["scenes/Start.json", "scenes/Level.json"]})");
  content.Write("scenes/Start.json", R"({"objects": [{"name": "Opener", "components": [{"type": "SceneOpener"}]}]})");
  content.Write("scenes/Level.json", R"({"objects": [{"name": "Hero", "components": [{"type": "Flyer"}]}]})");
  const std::vector<std::string> args = {"--content", content.Root().string(), "--save", files.Path("s.db").string(),
                                         "--scene",   "Start",                 "--seconds", "1"};
  auto parsed = RunOptions::Parse(args);
  ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed));
  std::ostringstream out;
  std::ostringstream err;
  // Flyer is left unregistered, so Start.json loads and Level.json cannot.
  const auto setup = [](engine::Engine& e) { e.types().Register<SceneOpener>(); };
  const auto report = HeadlessRunner::Run(std::get<RunOptions>(parsed), setup, out, err);
  EXPECT_EQ(report.exitCode, app::CommandLine::kFailed);
  EXPECT_NE(err.str().find("scenes/Level.json /objects/0/components/0/type: unknown component type \"Flyer\""),
            std::string::npos)
      << err.str();
  // A full run would be 60 frames.
  EXPECT_LT(report.frames, 5) << "the run stops at the failed switch";
}

}  // namespace
