/*
 * Feeds script text, one JSON object per line, to the script parser and checks the commands and
 * error messages it produces; nothing is executed. Parsing returns the usable commands and adds a
 * message with a line number for each bad line, so the tests look at both results together. Good
 * scripts cover order, times, holding and unrolled repeats, and a table of bad lines covers the
 * refusals. The last tests go through real files and a named pipe, to check the rules that apply
 * only on loading.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::InputScript;
using app::ScriptCommand;

namespace {

TEST(InputScript, reads_timed_commands_in_file_order) {
  std::vector<std::string> errors;
  // The text mixes in what real files contain: an empty line, a Windows line ending and a last
  // line without a newline. The seven lines give six commands, since the empty one yields none.
  const InputScript s = InputScript::Parse(
      "{\"t\": 2, \"call\": \"Farm/Pen\", \"op\": \"Open\", \"component\": \"Pen\"}\n"
      "\n"
      "{\"t\": 1.5, \"joystick\": [0.5, -1]}\r\n"
      "{\"t\": 2, \"tag\": \"Player\", \"op\": \"Jump\"}\n"
      "{\"t\": 3, \"walkTo\": \"#gate\", \"within\": 0.25}\n"
      "{\"t\": 0, \"dump\": \"start.json\"}\n"
      "{\"walkTo\": [-7.5, 1]}",
      errors);
  // The first error is read only if the check fails, so an empty list is not indexed.
  ASSERT_TRUE(errors.empty()) << errors[0];
  const auto& c = s.Commands();
  ASSERT_EQ(c.size(), 6u);
  // File order, whatever the times: a time only says "not before".
  EXPECT_EQ(c[0].target, "Farm/Pen");
  EXPECT_EQ(c[0].component, "Pen");
  EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Joystick);
  EXPECT_FLOAT_EQ(c[1].joystick.x, 0.5f);
  EXPECT_FLOAT_EQ(c[1].joystick.y, -1.0f);
  EXPECT_EQ(c[2].tag, "Player");
  EXPECT_EQ(c[2].op, "Jump");
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::WalkTo);
  EXPECT_FLOAT_EQ(c[3].within, 0.25f);
  EXPECT_FALSE(c[3].Holds());  // a timed walk does not hold the script
  EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Dump);
  EXPECT_EQ(c[4].file, "start.json");
  EXPECT_EQ(c[4].line, 6);
  EXPECT_FALSE(c[3].point) << "an object, not a spot";
  ASSERT_TRUE(c[5].point);
  EXPECT_FLOAT_EQ(c[5].point->x, -7.5f);
  // A spot is written [x, z], so the y of this two-part point holds the z coordinate on the
  // ground.
  EXPECT_FLOAT_EQ(c[5].point->y, 1.0f);
  EXPECT_TRUE(c[5].target.empty());
}

TEST(InputScript, reads_the_apps_events_and_calendar_jumps_as_steps_that_do_not_hold) {
  std::vector<std::string> errors;
  // Only the first line has a time. The second jump is negative and fractional, as the calendar
  // may also be set back.
  const InputScript s = InputScript::Parse(
      "{\"t\": 2, \"app\": \"background\"}\n{\"clock\": 7200}\n{\"app\": \"foreground\"}\n"
      "{\"clock\": -30.5}\n{\"app\": \"quit\"}\n",
      errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const auto& c = s.Commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::App);
  EXPECT_EQ(c[0].app, engine::AppEvent::Background);
  EXPECT_TRUE(c[0].timed);
  EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Clock);
  EXPECT_DOUBLE_EQ(c[1].clockSeconds, 7200.0);
  EXPECT_EQ(c[2].app, engine::AppEvent::Foreground);
  EXPECT_DOUBLE_EQ(c[3].clockSeconds, -30.5);
  EXPECT_EQ(c[4].app, engine::AppEvent::Quit);
  // These steps act at once, so the next line never has to wait for them.
  for (const ScriptCommand& command : c) EXPECT_FALSE(command.Holds());
}

TEST(InputScript, reads_untimed_steps_and_which_of_them_hold_the_script) {
  std::vector<std::string> errors;
  const InputScript s = InputScript::Parse(
      "{\"walkTo\": \"#pen\", \"timeout\": 20}\n"
      "{\"wait\": 1.5}\n"
      "{\"waitUntil\": \"store:coins >= 10\", \"timeout\": 30}\n"
      "{\"expect\": \"#gate:active == false\"}\n"
      "{\"log\": \"paid\"}\n"
      "{\"call\": \"#bank\", \"op\": \"AddMoney\", \"arg\": 25}\n"
      "{\"end\": true}\n",
      errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const auto& c = s.Commands();
  ASSERT_EQ(c.size(), 7u);
  // One entry per command, in script order. The walk, the wait and the waitUntil hold the lines
  // after them, as they take time to finish; the other four are done as soon as they run. The walk
  // holds only because it has no time, unlike the timed one in the first test.
  const bool holds[] = {true, true, true, false, false, false, false};
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_FALSE(c[i].timed) << i;
    EXPECT_EQ(c[i].Holds(), holds[i]) << i;
  }
  EXPECT_DOUBLE_EQ(c[0].timeout, 20.0);
  EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
  EXPECT_EQ(c[2].text, "store:coins >= 10");
  EXPECT_DOUBLE_EQ(c[2].timeout, 30.0);
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Expect);
  EXPECT_EQ(c[4].text, "paid");
  EXPECT_EQ(c[5].arg, 25);
  EXPECT_EQ(c[6].kind, ScriptCommand::Kind::End);
}

// One row of the table of refused lines.
struct BadLine {
  // Becomes part of the test's name, so it has to be unique and use only letters, digits and
  // underscores.
  const char* what;
  const char* line;
  // A part of the expected error, not the whole text.
  const char* message;
};

const BadLine kBadLines[] = {
    {"stick_out_of_range", "{\"t\": 1, \"joystick\": [2, 0]}", "each in [-1, 1]"},
    {"stick_with_one_axis", "{\"t\": 1, \"joystick\": [0]}", "\"joystick\" expects [x, y]"},
    {"wait_zero", "{\"wait\": 0}", "\"wait\" expects seconds"},
    {"wait_until_not_a_condition", "{\"waitUntil\": \"coins >=\"}", "\"waitUntil\": --until: \"coins >=\" needs a value"},
    {"expect_empty", "{\"expect\": \"\"}", "\"expect\" expects a non-empty string"},
    {"timeout_on_a_stick", "{\"joystick\": [0, 1], \"timeout\": 3}", "\"timeout\" does not belong"},
    {"end_false", "{\"end\": false}", "\"end\" expects true"},
    {"arg_as_list", "{\"call\": \"A\", \"op\": \"X\", \"arg\": [1]}", "\"arg\" expects a number"},
    {"negative_time", "{\"t\": -1, \"joystick\": [0, 1]}", "\"t\" expects the time"},
    {"time_as_text", "{\"t\": \"soon\", \"joystick\": [0, 1]}", "\"t\" expects the time"},
    {"no_command", "{\"t\": 1}", "expected exactly one of"},
    {"two_commands", "{\"t\": 1, \"joystick\": [0, 1], \"dump\": \"a.json\"}", "expected exactly one of"},
    {"call_without_op", "{\"t\": 1, \"call\": \"A\"}", "\"op\" expects the name"},
    {"call_and_tag", "{\"t\": 1, \"call\": \"A\", \"tag\": \"B\", \"op\": \"X\"}", "not both"},
    {"call_not_a_string", "{\"t\": 1, \"call\": 3, \"op\": \"X\"}", "\"call\" expects a non-empty string"},
    {"within_zero", "{\"t\": 1, \"walkTo\": \"A\", \"within\": 0}", "\"within\" expects a distance"},
    {"walk_to_a_spot_of_three", "{\"walkTo\": [1, 2, 3]}", "or a spot [x, z]"},
    {"walk_to_a_spot_of_words", "{\"walkTo\": [\"x\", 2]}", "or a spot [x, z]"},
    {"op_with_walk", "{\"t\": 1, \"walkTo\": \"A\", \"op\": \"X\"}", "\"op\" does not belong"},
    {"unknown_key", "{\"t\": 1, \"jump\": true}", "unknown key \"jump\""},
    {"not_an_object", "[1, 2]", "expected an object"},
    {"broken_json", "{\"t\": 1, \"joystick\": [0, 1]", "not valid JSON"},
    {"app_event_unknown", "{\"app\": \"sleep\"}", "\"app\" expects \"quit\", \"background\" or \"foreground\""},
    {"clock_as_text", "{\"clock\": \"2h\"}", "\"clock\" expects the seconds"},
    {"clock_beyond_a_century", "{\"clock\": 4e9}", "within a century"},
    {"if_not_a_condition", "{\"log\": \"x\", \"if\": \"money >\"}", "\"if\": --until"},
    {"repeat_zero_times", "{\"repeat\": 0}", "a whole number from 1"},
    {"repeat_with_a_command", "{\"repeat\": 2, \"log\": \"x\"}", "stand alone"},
    {"repeat_while_not_a_condition", "{\"repeat\": 2, \"while\": \"#a:x >\"}", "\"while\": --until"},
    {"end_repeat_alone", "{\"endRepeat\": true}", "without a \"repeat\""},
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, is_reported_with_its_line_number_and_what_is_wrong) {
  std::vector<std::string> errors;
  const std::string text = std::string("{\"t\": 0, \"joystick\": [0, 0]}\n\n") + GetParam().line + "\n";
  const InputScript s = InputScript::Parse(text, errors);
  // Exactly one error also means that a refused "repeat" does not add a second complaint about its
  // missing "endRepeat".
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  EXPECT_EQ(s.Commands().size(), 1u);  // the good line is kept
}

// Names each case after its row, so a failure shows which line was involved instead of an index.
INSTANTIATE_TEST_SUITE_P(Script, BadScriptLine, ::testing::ValuesIn(kBadLines),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(InputScript, repeats_unroll_in_place_nested_and_keep_each_command_s_line_and_condition) {
  std::vector<std::string> errors;
  const InputScript s = InputScript::Parse(
      "{\"log\": \"start\"}\n"
      "{\"repeat\": 2, \"while\": \"time < 50\"}\n"
      "{\"log\": \"round\"}\n"
      "{\"repeat\": 3}\n"
      "{\"walkTo\": \"#pen\", \"if\": \"#pen:active == true\"}\n"
      "{\"endRepeat\": true}\n"
      "{\"endRepeat\": true}\n"
      "{\"end\": true}\n",
      errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  std::vector<int> lines;
  for (const ScriptCommand& c : s.Commands()) lines.push_back(c.line);
  // The copies keep the line they were written on, so a message about any round points to the
  // right place in the file.
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 5, 3, 5, 5, 5, 8}));
  EXPECT_EQ(s.Commands()[2].ifText, "#pen:active == true");
  EXPECT_TRUE(s.Commands()[2].Holds()) << "a walk that runs holds the script as ever";
  EXPECT_TRUE(s.Commands()[1].ifText.empty());
  EXPECT_EQ(s.Commands()[1].onlyIf.size(), 1u) << "the outer repeat's while";
  EXPECT_EQ(s.Commands()[2].onlyIf.size(), 2u) << "its own if and the outer while";
  EXPECT_TRUE(s.Commands()[0].onlyIf.empty() && s.Commands()[9].onlyIf.empty()) << "outside the repeat";

  // Emptied before each parse, so the counts below cover that call alone.
  errors.clear();
  (void)InputScript::Parse("{\"repeat\": 2}\n{\"log\": \"x\"}\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 1: \"repeat\" has no \"endRepeat\"");
  errors.clear();
  (void)InputScript::Parse("{\"repeat\": 100000}\n{\"repeat\": 100000}\n{\"log\": \"x\"}\n"
                           "{\"endRepeat\": true}\n{\"endRepeat\": true}\n",
                           errors);
  // Two nested repeats of 100000 would make 10 billion commands, so the limit has to act before
  // the copies are made. This is an ASSERT because back() needs a list that is not empty.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("unroll to more than"), std::string::npos) << errors.back();
}

TEST(InputScript, every_bad_line_is_reported_and_a_missing_file_is_named) {
  std::vector<std::string> errors;
  (void)InputScript::Parse("nope\n{\"t\": 1, \"joystick\": [0, 0]}\n{}\n", errors);
  // The good line in the middle adds no error, and the first bad line does not stop the parser
  // from reaching the third.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("line 1: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("line 3: ", 0), 0u);
  errors.clear();
  (void)InputScript::Load("/nonexistent/script.jsonl", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/script.jsonl: cannot be opened"), std::string::npos);
}

// Both front ends load a run's script this way: a dump over the save file would destroy it.
TEST(InputScript, a_run_refuses_a_dump_line_that_names_its_save_file_however_spelt) {
  // The process id keeps test programs that run at the same time out of each other's folders.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("haystack-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path script = folder / "run.jsonl";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before it is loaded. The extra "." in the path names the same file with different text, which
  // a plain string comparison would miss.
  std::ofstream(script) << "{\"wait\": 1}\n{\"dump\": \"" << (folder / "." / "save.db").string() << "\"}\n"
                        << "{\"dump\": \"" << (folder / "end.json").string() << "\"}\n";
  std::vector<std::string> errors;
  (void)InputScript::LoadForRun(script, folder / "save.db", errors);
  // The dump to end.json is accepted. The test never creates save.db, so the check has to work for
  // a save file that does not exist yet.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("run.jsonl line 2: \"dump\" names the --save file"), std::string::npos) << errors[0];
  std::filesystem::remove_all(folder);
}

// An endless stream (a pipe that never closes) is read up to the cap and refused there.
TEST(InputScript, a_stream_longer_than_a_script_may_be_is_refused_once_the_cap_is_read) {
  const std::filesystem::path pipe =
      std::filesystem::temp_directory_path() / ("haystack-endless-" + std::to_string(::getpid()) + ".jsonl");
  // Opening a pipe blocks until the other end is opened as well, so the writer needs its own
  // thread while Load reads on this one.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The writer learns the reader is gone from a failed write, not from a signal.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    std::ofstream out(pipe, std::ios::binary);
    // Every line is a valid command, so only the length can be the reason for the refusal.
    const std::string line = "{\"wait\": 1}\n";
    // Twice the cap: more than the reader takes; it stops writing once the reader is gone.
    for (std::uintmax_t written = 0; written < 2 * InputScript::kMaxBytes && out; written += line.size()) out << line;
  });
  std::vector<std::string> errors;
  const InputScript script = InputScript::Load(pipe, errors);
  // Removes only the name; ends that are already open keep working, and the writer can still
  // finish.
  std::filesystem::remove(pipe);
  writer.join();
  // Restored after the join, because until then the writer may still hit the closed pipe.
  std::signal(SIGPIPE, previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("longer than 16777216 bytes"), std::string::npos) << errors[0];
  // The lines read before the cap are thrown away too: a script that is too long gives no commands
  // instead of a shortened run.
  EXPECT_TRUE(script.Commands().empty());
}

}  // namespace
