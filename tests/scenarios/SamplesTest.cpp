// The sample content's real player, played step by step.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

namespace {

// Writes a short step script into a fresh folder, plays the samples' player scene headless with
// it, then checks the exit code, log times and final dump.
TEST(SamplePlayer, walks_to_the_barn_step_by_step_and_the_run_ends_with_the_script) {
  scenario::Files files;
  files.Write("steps.jsonl",
              "{\"log\": \"start\"}\n"
              "{\"walkTo\": \"#barn\", \"within\": 0.75, \"timeout\": 10}\n"
              "{\"log\": \"at the barn\"}\n"
              "{\"expect\": \"Player:position.x > 4 && Player:position.z > 4\"}\n"
              "{\"end\": true}\n");
  const auto result = scenario::Run({.content = scenario::ShippedContent() / "samples",
                                     .save = files.Path("save.db"),
                                     .scene = "player",
                                     .seconds = 30,
                                     .script = files.Path("steps.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // LoggedAt gives -1 for a missing line, so this also fails when the barn was never reached.
  EXPECT_GT(scenario::LoggedAt(result.out, "at the barn"), 0.5) << result.out;
  // Well under the 30 seconds allowed, so the end step stopped the run.
  EXPECT_LT(result.seconds, 10.0);
  ASSERT_NE(scenario::Object(result.dump, "Player"), nullptr);
}

}  // namespace
