#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::InputScript;
using app::ScriptCommand;

namespace {

TEST(InputScript, reads_every_kind_of_command_in_time_order) {
  std::vector<std::string> errors;
  const InputScript s = InputScript::Parse(
      "{\"t\": 2, \"call\": \"Farm/Pen\", \"op\": \"Open\", \"component\": \"Pen\"}\n"
      "\n"
      "{\"t\": 1.5, \"joystick\": [0.5, -1]}\r\n"
      "{\"t\": 2, \"tag\": \"Player\", \"op\": \"Jump\"}\n"
      "{\"t\": 3, \"walkTo\": \"#gate\", \"within\": 0.25}\n"
      "{\"t\": 0, \"dump\": \"start.json\"}",
      errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const auto& c = s.Commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Dump);
  EXPECT_EQ(c[0].file, "start.json");
  EXPECT_EQ(c[0].line, 6);
  EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Joystick);
  EXPECT_FLOAT_EQ(c[1].joystick.x, 0.5f);
  EXPECT_FLOAT_EQ(c[1].joystick.y, -1.0f);
  // Same time: file order.
  EXPECT_EQ(c[2].target, "Farm/Pen");
  EXPECT_EQ(c[2].component, "Pen");
  EXPECT_EQ(c[3].tag, "Player");
  EXPECT_EQ(c[3].op, "Jump");
  EXPECT_EQ(c[4].kind, ScriptCommand::Kind::WalkTo);
  EXPECT_FLOAT_EQ(c[4].within, 0.25f);
}

struct BadLine {
  const char* what;
  const char* line;
  const char* message;
};

const BadLine kBadLines[] = {
    {"stick_out_of_range", "{\"t\": 1, \"joystick\": [2, 0]}", "each in [-1, 1]"},
    {"stick_with_one_axis", "{\"t\": 1, \"joystick\": [0]}", "\"joystick\" expects [x, y]"},
    {"no_time", "{\"joystick\": [0, 1]}", "\"t\" expects the time"},
    {"negative_time", "{\"t\": -1, \"joystick\": [0, 1]}", "\"t\" expects the time"},
    {"time_as_text", "{\"t\": \"soon\", \"joystick\": [0, 1]}", "\"t\" expects the time"},
    {"no_command", "{\"t\": 1}", "expected exactly one of"},
    {"two_commands", "{\"t\": 1, \"joystick\": [0, 1], \"dump\": \"a.json\"}", "expected exactly one of"},
    {"call_without_op", "{\"t\": 1, \"call\": \"A\"}", "\"op\" expects the name"},
    {"call_and_tag", "{\"t\": 1, \"call\": \"A\", \"tag\": \"B\", \"op\": \"X\"}", "not both"},
    {"call_not_a_string", "{\"t\": 1, \"call\": 3, \"op\": \"X\"}", "\"call\" expects a non-empty string"},
    {"within_zero", "{\"t\": 1, \"walkTo\": \"A\", \"within\": 0}", "\"within\" expects a distance"},
    {"op_with_walk", "{\"t\": 1, \"walkTo\": \"A\", \"op\": \"X\"}", "\"op\" does not belong"},
    {"unknown_key", "{\"t\": 1, \"jump\": true}", "unknown key \"jump\""},
    {"not_an_object", "[1, 2]", "expected an object"},
    {"broken_json", "{\"t\": 1, \"joystick\": [0, 1]", "not valid JSON"},
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, is_reported_with_its_line_number_and_what_is_wrong) {
  std::vector<std::string> errors;
  const std::string text = std::string("{\"t\": 0, \"joystick\": [0, 0]}\n\n") + GetParam().line + "\n";
  const InputScript s = InputScript::Parse(text, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  EXPECT_EQ(s.Commands().size(), 1u);  // the good line is kept
}

INSTANTIATE_TEST_SUITE_P(Script, BadScriptLine, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(InputScript, every_bad_line_is_reported_and_a_missing_file_is_named) {
  std::vector<std::string> errors;
  (void)InputScript::Parse("nope\n{\"t\": 1, \"joystick\": [0, 0]}\n{}\n", errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("line 1: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("line 3: ", 0), 0u);
  errors.clear();
  (void)InputScript::Load("/nonexistent/script.jsonl", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/script.jsonl: cannot be opened"), std::string::npos);
}

}  // namespace
