/*
 * Checks the program's command line from single options up to whole runs. The first test parses a
 * full set of options, and a table of bad command lines then goes through RunHeadless, which has
 * to refuse each one quickly with the right exit code and reason. Further tests cover how
 * CommandLine picks a mode, prints its usage and takes a mode added by a front end. The last one
 * validates the real content and plays two sample scenes from start to end, for which it needs the
 * HAYSTACK_CONTENT environment variable.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ContentModes.h"
#include "app/RunOptions.h"

using app::CommandLine;
using app::RunOptions;

namespace {

// Copies the literals into strings, so the result does not depend on the list it was made from.
std::vector<std::string> Args(std::initializer_list<const char*> a) { return {a.begin(), a.end()}; }

TEST(RunOptions, reads_every_option) {
  const auto parsed = RunOptions::Parse(Args({"--content", "c", "--save", "s.db", "--scene", "Farm", "--seconds",
                                              "2.5", "--until", "time > 1", "--frame-time", "1/30", "--script",
                                              "in.jsonl", "--dump", "out.json", "--seed", "77"}));
  // Parse returns either the options or an error text. The assertion stops the test before the
  // next line would throw on an error, and the text is fetched only when the assertion fails.
  ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed)) << std::get<std::string>(parsed);
  const RunOptions& o = std::get<RunOptions>(parsed);
  EXPECT_EQ(o.content, "c");
  EXPECT_EQ(o.save, "s.db");
  EXPECT_EQ(o.scene, "Farm");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.until, "time > 1");
  // The option takes a fraction as well as a decimal, so "1/30" has to come out as the same double
  // as the division.
  EXPECT_DOUBLE_EQ(o.frameTime, 1.0 / 30.0);
  EXPECT_EQ(o.script, "in.jsonl");
  EXPECT_EQ(o.dump, "out.json");
  EXPECT_EQ(o.seed, 77u);
}

// Files some bad command lines name: a folder, a save and two other spellings of it, and a
// script whose dump would land on the save.
std::filesystem::path BadLineFolder() {
  // The process id keeps test programs that run side by side apart, while repeated calls within
  // one process give the same path. The table below relies on that, because it names files that
  // SetUpTestSuite creates later.
  return std::filesystem::temp_directory_path() / ("haystack-bad-lines-" + std::to_string(::getpid()));
}
std::string InFolder(const char* name) { return (BadLineFolder() / name).string(); }

// `message` is a piece of the expected error text, not the whole of it, and `what` becomes the
// last part of the test's name.
struct BadCommandLine {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

class BadRunCommandLine : public ::testing::TestWithParam<BadCommandLine> {
 public:
  // Runs once before the first case, and the cases share these files. A case must therefore leave
  // them as they are, which holds as long as each command line is refused.
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    // The folder "sub" has to exist, since the system can follow a path such as "sub/../s.db" only
    // through a real folder.
    fs::create_directories(BadLineFolder() / "sub");
    std::ofstream(BadLineFolder() / "s.db") << "";
    std::error_code ec;
    // Passing an error code makes a failure to create the link come back in `ec` instead of as an
    // exception.
    fs::create_symlink(BadLineFolder() / "s.db", BadLineFolder() / "link.db", ec);
    // Writes one script line that asks at time 0 for a dump to "sub/../s.db", which is the save
    // file under another spelling.
    std::ofstream(BadLineFolder() / "dumps.jsonl") << R"({"t": 0, "dump": ")" << InFolder("sub/../s.db") << "\"}\n";
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // With an error code, a failed clean-up does not throw out of the teardown.
    std::filesystem::remove_all(BadLineFolder(), ec);
  }
};

TEST_P(BadRunCommandLine, is_refused_promptly_with_its_exit_code_and_the_reason) {
  std::ostringstream out;
  std::ostringstream err;
  const auto started = std::chrono::steady_clock::now();
  const int code = app::RunHeadless(GetParam().args, {}, out, err);
  // The bound shows that a bad line is turned down before any long work begins. Reading /dev/zero
  // to its end or stepping through a huge number of frames would never finish in 5 s. The steady
  // clock is used because it does not jump when the system time is set.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(code, GetParam().exitCode) << err.str();
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
  // The usage text is expected only for mistakes in the arguments themselves. A script that fails
  // on its own content ends with kFailed and is not held to this.
  if (code == CommandLine::kUsage) {
    EXPECT_NE(err.str().find("usage: haystack run --content DIR"), std::string::npos);
  }
}

// Complete but for --seconds, so it serves as the "no_seconds" case as it stands, and the other
// cases add their own value through With.
const std::vector<std::string> kBase = {"--content", "c", "--save", "s.db", "--scene", "0"};
std::vector<std::string> With(std::initializer_list<std::string> more) {
  std::vector<std::string> a = kBase;
  a.insert(a.end(), more.begin(), more.end());
  return a;
}
// Has all the required options including --seconds, so the clash between the files is the one
// thing left to refuse. It takes the save path as a parameter because the clash depends on it.
std::vector<std::string> SavingTo(const std::string& save, std::initializer_list<std::string> more) {
  std::vector<std::string> a = {"--content", "c", "--save", save, "--scene", "0", "--seconds", "1"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

constexpr int kUsage = CommandLine::kUsage;

// Each case has one mistake, so its message cannot come from another. For the frame limit, 86400 s
// at 1/1000 s a frame makes 86400000 frames, ten times the 8640000 allowed. The dump cases reach
// the save by the same path, through "sub/..", through a link, and before the save exists, so
// comparing the texts of the paths is not enough. The last case shows up only once the script is
// read, hence kFailed and a line number. GoogleTest needs the names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadRunCommandLine,
    ::testing::Values(
        BadCommandLine{"no_seconds", kBase, kUsage, "--seconds is required"},
        BadCommandLine{"no_content", Args({"--save", "s", "--scene", "0", "--seconds", "1"}), kUsage, "--content is required"},
        BadCommandLine{"no_save", Args({"--content", "c", "--scene", "0", "--seconds", "1"}), kUsage, "--save is required"},
        BadCommandLine{"no_scene", Args({"--content", "c", "--save", "s", "--seconds", "1"}), kUsage, "--scene is required"},
        BadCommandLine{"negative_seconds", With({"--seconds", "-1"}), kUsage, "--seconds expects a positive number"},
        BadCommandLine{"seconds_as_text", With({"--seconds", "soon"}), kUsage, "--seconds expects a positive number"},
        BadCommandLine{"frame_time_over_zero", With({"--seconds", "1", "--frame-time", "1/0"}), kUsage, "--frame-time expects"},
        BadCommandLine{"frame_time_too_long", With({"--seconds", "1", "--frame-time", "2"}), kUsage, "--frame-time expects"},
        BadCommandLine{"frame_time_of_a_tenth_of_a_microsecond",
                       With({"--seconds", "600", "--frame-time", "0.0000001"}), kUsage, "from 1/10000 to 1"},
        BadCommandLine{"frame_time_too_small_to_make_a_frame", With({"--seconds", "600", "--frame-time", "1e-300"}),
                       kUsage, "from 1/10000 to 1"},
        BadCommandLine{"more_frames_than_a_run_may_have", With({"--seconds", "86400", "--frame-time", "1/1000"}),
                       kUsage, "is 86400000 frames; a run may have at most 8640000"},
        BadCommandLine{"negative_seed", With({"--seconds", "1", "--seed", "-3"}), kUsage, "--seed expects a whole number"},
        BadCommandLine{"unknown_option", With({"--seconds", "1", "--speed", "3"}), kUsage, "unknown option --speed"},
        BadCommandLine{"stray_argument", With({"--seconds", "1", "extra"}), kUsage, "unexpected argument \"extra\""},
        BadCommandLine{"missing_value", With({"--seconds"}), kUsage, "--seconds needs a value"},
        BadCommandLine{"bad_until", With({"--seconds", "1", "--until", "time >"}), kUsage, "needs a value on both sides"},
        BadCommandLine{"script_naming_a_folder", With({"--seconds", "1", "--script", BadLineFolder().string()}), kUsage,
                       "is a folder; expected a script file"},
        BadCommandLine{"script_naming_a_device", With({"--seconds", "1", "--script", "/dev/zero"}), kUsage,
                       "--script /dev/zero is not a regular file"},
        BadCommandLine{"dump_over_the_save", SavingTo(InFolder("s.db"), {"--dump", InFolder("s.db")}), kUsage,
                       "is the --save file"},
        BadCommandLine{"dump_over_the_save_spelt_otherwise", SavingTo(InFolder("s.db"), {"--dump", InFolder("sub/../s.db")}),
                       kUsage, "is the --save file"},
        BadCommandLine{"dump_over_the_save_through_a_symlink", SavingTo(InFolder("link.db"), {"--dump", InFolder("s.db")}),
                       kUsage, "is the --save file"},
        BadCommandLine{"dump_over_a_save_not_made_yet", SavingTo(InFolder("new.db"), {"--dump", InFolder("sub/../new.db")}),
                       kUsage, "is the --save file"},
        BadCommandLine{"dump_over_the_script", SavingTo(InFolder("s.db"), {"--script", InFolder("dumps.jsonl"), "--dump",
                                                                           InFolder("dumps.jsonl")}),
                       kUsage, "is the --script file"},
        BadCommandLine{"script_dumping_over_the_save", SavingTo(InFolder("s.db"), {"--script", InFolder("dumps.jsonl")}),
                       CommandLine::kFailed, "line 1: \"dump\" names the --save file"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CommandLine, an_unknown_or_missing_mode_prints_usage_and_a_front_end_can_add_its_own) {
  CommandLine cli;
  app::AddContentModes(cli, {});
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli.Run(Args({}), out, err), CommandLine::kUsage);
  EXPECT_NE(err.str().find("haystack validate CONTENT_DIR"), std::string::npos);
  // Empties the stream so that the next search cannot match text left from the call before.
  err.str("");
  EXPECT_EQ(cli.Run(Args({"fly"}), out, err), CommandLine::kUsage);
  EXPECT_NE(err.str().find("unknown mode \"fly\""), std::string::npos);
  // The mode is known here, but its folder is missing, which also counts as a usage mistake.
  EXPECT_EQ(cli.Run(Args({"validate"}), out, err), CommandLine::kUsage);

  int played = 0;
  cli.AddMode({"play", "[--scene N]", "open the window",
               [&](std::span<const std::string> a, std::ostream&, std::ostream&) {
                 // The handler gets the arguments after the mode's name, so "play --scene 1" gives
                 // it two. Its return value becomes the exit code of Run.
                 played = static_cast<int>(a.size());
                 return 0;
               }});
  EXPECT_EQ(cli.Run(Args({"play", "--scene", "1"}), out, err), 0);
  EXPECT_EQ(played, 2);
  // Help that was asked for goes to `out` with exit code 0, while the usage shown after a mistake
  // goes to `err`. The text also lists the mode added a moment ago.
  EXPECT_EQ(cli.Run(Args({"--help"}), out, err), 0);
  EXPECT_NE(out.str().find("haystack play [--scene N]"), std::string::npos);
}

TEST(CommandLine, validate_prints_every_problem_and_fails) {
  std::ostringstream out;
  std::ostringstream err;
  // The command line itself is well formed and the content is what fails, so the code is kFailed
  // and not kUsage.
  EXPECT_EQ(app::ValidateContent(Args({"/nonexistent/content"}), {}, out, err), CommandLine::kFailed);
  EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("1 problem in /nonexistent/content"), std::string::npos) << err.str();
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "app/GameCommandLine.h"

namespace {

TEST(GameCommandLine, validates_the_shipped_content_and_runs_the_walk_sample_with_every_game_type) {
  const char* content = std::getenv("HAYSTACK_CONTENT");
  // Without the variable `content` is null, and building a string from it on the next line would
  // be undefined, so the test has to stop here.
  ASSERT_NE(content, nullptr);
  const std::string samples = std::string(content) + "/samples";
  const CommandLine cli = app::GameCommandLine();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli.Run(Args({"validate", content}), out, err), 0) << err.str();
  EXPECT_EQ(cli.Run(std::vector<std::string>{"validate", samples}, out, err), 0) << err.str();
  // Both runs below use this one save file, and the process id keeps it apart from those of other
  // test programs.
  const auto save = std::filesystem::temp_directory_path() / ("haystack-walk-" + std::to_string(::getpid()) + ".db");
  // The run may last 6 s, and the condition asks for a count of exactly 1 at 4.5 s or later. A
  // counter that had already gone past 1 by then would not meet it, so the test also catches a
  // step that is counted twice.
  const int code = cli.Run(std::vector<std::string>{"run", "--content", samples, "--save", save.string(), "--scene", "walk",
                                                    "--seconds", "6", "--script", samples + "/scripts/walk.jsonl",
                                                    "--until", "Well:DebugCounter.count == 1 && time >= 4.5"},
                           out, err);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_NE(out.str().find("--until held"), std::string::npos) << out.str();
  // The real player, steered through its on-screen joystick, walks up to the barn.
  out.str("");
  const int walked = cli.Run(std::vector<std::string>{"run", "--content", samples, "--save", save.string(), "--scene",
                                                      "player", "--seconds", "6", "--script",
                                                      samples + "/scripts/player.jsonl", "--until",
                                                      "Player:position.x > 4.4 && Player:position.z > 4.4"},
                             out, err);
  // The save is removed before the checks on the second run. A file that is not there is no error
  // for this call.
  std::filesystem::remove(save);
  EXPECT_EQ(walked, 0) << err.str();
  EXPECT_NE(out.str().find("--until held"), std::string::npos) << out.str();
}

}  // namespace
