/*
 * Checks what conditions written as text mean when they are run against one small scene and two
 * saved values. The fixture builds a new engine for each test, so frames run in one are not seen
 * by another. Two kinds of failure are kept apart: a malformed text gives no condition at parsing,
 * while a well-formed one that names an unknown component or field fails later, in Evaluate.
 */
#include <gtest/gtest.h>

#include "app/UntilCondition.h"
#include "engine/content/ContentLoader.h"
#include "engine/run/DebugCounter.h"

using app::UntilCondition;
using namespace engine;

namespace {

class Until : public ::testing::Test {
 protected:
  Until() {
    // The scene text names DebugCounter, so its type is registered before the text is read.
    RegisterDebugComponents(e.types());
    const auto errors = ContentLoader::ReadSceneText(e, R"({"objects": [
      {"name": "Farm", "children": [{"name": "Gate", "id": "gate", "position": [4, 0, 1], "tag": "Door",
        "components": [{"type": "DebugCounter", "label": "gate", "count": 3, "thresholds": [0.5, 7]}]}]},
      {"name": "Shed", "active": false}
    ]})", "scenes/Until.json");
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    e.store().SetInt("coins", 10);
    e.store().SetString("hat", "straw");
  }

  // The condition's value now; fails the test on a parse or evaluation problem.
  bool Holds(const std::string& text) {
    std::string why;
    const auto c = UntilCondition::Parse(text, why);
    EXPECT_TRUE(c.has_value()) << text << ": " << why;
    // EXPECT_TRUE does not stop the test, and an empty optional must not be dereferenced below.
    if (!c) return false;
    const bool held = c->Evaluate(e, why);
    EXPECT_EQ(why, "") << text;
    return held;
  }

  Engine e;
};

TEST_F(Until, clauses_read_time_objects_fields_and_saved_values) {
  // List indexes count from zero: thresholds.1 is the 7 in [0.5, 7]. A path to no object is plain
  // false, without an error, and a missing saved value is false even under !=.
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"frame == 0", true},
      {"time >= 1", false},
      {"Farm/Gate", true},
      {"Farm/Nothing", false},
      {"#gate:position.x > 3.5", true},
      {"#gate:position.z == 1", true},
      {"#gate:tag == Door", true},
      {"Shed:active == false", true},
      {"Farm/Gate:DebugCounter.count >= 3 && Farm/Gate:DebugCounter.label == \"gate\"", true},
      {"Farm/Gate:DebugCounter.count >= 3 && Farm/Gate:DebugCounter.label == \"shed\"", false},
      {"Farm/Gate:DebugCounter.thresholds.1 == 7", true},
      {"Farm/Gate:DebugCounter.thresholds.y < 7", false},
      {"Farm/Gate:DebugCounter.thresholds.count == 2", true},
      {"Farm/Gate:DebugCounter.enabled", true},
      {"Farm/Gate:DebugCounter.enabled == false", false},
      {"store:coins >= 10", true},
      {"store:coins != 10", false},
      {"store:hat == straw", true},
      {"store:missing", false},
      {"store:missing != 3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Holds(c.text), c.holds) << c.text;
  // Four frames of 0.25 s add up to exactly 1 s, since 0.25 has no rounding in binary, so >= 1
  // holds on the fourth.
  for (int i = 0; i < 4; ++i) e.RunFrame(0.25);
  EXPECT_TRUE(Holds("time >= 1 && frame == 4"));
}

TEST_F(Until, a_malformed_condition_is_refused_when_parsed) {
  for (const char* text : {"", "time >", "&& time > 1", "time > 1 &&", "== 3", "Farm:position.x > big"}) {
    std::string why;
    EXPECT_FALSE(UntilCondition::Parse(text, why).has_value()) << text;
    // rfind from position 0 can match only at the very start, so this asks for a prefix.
    EXPECT_EQ(why.rfind("--until: ", 0), 0u) << text << ": " << why;
  }
}

TEST_F(Until, naming_what_an_object_does_not_have_is_an_error_not_a_silent_false) {
  // The last text is past the end of a list of two entries.
  for (const char* text : {"Farm/Gate:Pen.count > 1", "Farm/Gate:DebugCounter.cuont > 1",
                           "Farm/Gate:position.q > 1", "Farm/Gate:DebugCounter.thresholds.5 > 1"}) {
    std::string why;
    const auto c = UntilCondition::Parse(text, why);
    ASSERT_TRUE(c.has_value()) << text;
    EXPECT_FALSE(c->Evaluate(e, why));
    EXPECT_NE(why, "") << text;
  }
}

}  // namespace
