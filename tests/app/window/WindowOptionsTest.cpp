/*
 * Checks how the window's command line becomes a WindowOptions value or a refusal. The tests go
 * through the local Parse helper, which gives the parser a string stream for its errors and hands
 * back the optional result. Accepted input is compared field by field, while the table of bad
 * input expects an empty result and a message of exactly one line.
 */
#include "app/window/WindowOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using app::WindowOptions;

// The message is copied out on success too, so a caller that passes a pointer gets whatever was
// written, possibly an empty string.
std::optional<WindowOptions> Parse(std::vector<std::string> args, std::string* message = nullptr) {
  std::ostringstream err;
  auto o = WindowOptions::Parse(args, err);
  if (message != nullptr) *message = err.str();
  return o;
}

TEST(WindowOptions, defaults_to_a_portrait_phone_window_on_the_first_scene) {
  const auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 540);
  EXPECT_EQ(o->height, 960);
  // The -1 marks that no scene was asked for; it cannot come from the command line, because a
  // negative --scene is refused.
  EXPECT_EQ(o->scene, -1);
  EXPECT_TRUE(o->screenshot.empty());
  EXPECT_EQ(o->frames, 0);
}

TEST(WindowOptions, reads_every_argument) {
  // --script and --until are accepted here only because --screenshot is given as well.
  const auto o = Parse({"--content", "c", "--save", "s.db", "--scene", "2", "--screenshot", "out.png", "--frames",
                        "12", "--size", "300x600", "--script", "farm.jsonl", "--until", "money >= 10"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->content, "c");
  EXPECT_EQ(o->save, "s.db");
  EXPECT_EQ(o->scene, 2);
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->width, 300);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->script, "farm.jsonl");
  EXPECT_EQ(o->until, "money >= 10");
}

TEST(WindowOptions, a_screenshot_without_a_frame_count_takes_the_default) {
  const auto o = Parse({"--screenshot", "out.png"});
  ASSERT_TRUE(o);
  // The frame count is 0 without a screenshot, so asking for one is what brings in the default.
  EXPECT_EQ(o->frames, WindowOptions::kDefaultScreenshotFrames);
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* mentions;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class WindowOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(WindowOptionsBad, bad_arguments_are_refused_with_one_line_naming_them) {
  std::string message;
  EXPECT_FALSE(Parse(GetParam().args, &message));
  EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
  // The first newline must also be the last character. An empty message would match too, since
  // npos equals size_t 0 - 1, but the check above has already failed it.
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

// Numbers must be consumed to the end, so '10x' is refused although it starts with a valid 10, and
// '10x10' has the right form but is below the accepted size.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOptionsBad,
    ::testing::Values(BadCase{"missing_value", {"--scene"}, "--scene needs a value"},
                      BadCase{"scene_not_a_number", {"--scene", "two"}, "'two'"},
                      BadCase{"negative_scene", {"--scene", "-1"}, "'-1'"},
                      BadCase{"zero_frames", {"--frames", "0"}, "--frames"},
                      BadCase{"frames_with_junk", {"--frames", "10x"}, "'10x'"},
                      BadCase{"size_without_x", {"--size", "540"}, "WIDTHxHEIGHT"},
                      BadCase{"size_too_small", {"--size", "10x10"}, "'10x10'"},
                      BadCase{"empty_path", {"--content", ""}, "non-empty path"},
                      BadCase{"script_without_screenshot", {"--script", "farm.jsonl"}, "--script needs --screenshot"},
                      BadCase{"until_without_screenshot", {"--until", "frame > 3"}, "--until needs --screenshot"},
                      BadCase{"unknown_flag", {"--fullscreen"}, "unknown argument '--fullscreen'"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
