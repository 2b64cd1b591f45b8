// The helpers' sample yard played headless: a farm hand and a waiter hired through buy zones
// at work, then a second run on the same save file, where both are still hired.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

namespace {

std::filesystem::path YardFolder() { return scenario::ShippedContent() / "samples" / "workers"; }

scenario::Options YardRun(const scenario::Files& files, const char* script) {
  return {.content = YardFolder(),
          .save = files.Path("yard.db"),
          .scene = "yard",
          .seconds = 300,
          .script = YardFolder() / "scripts" / script};
}

}  // namespace

TEST(HelpersYard, hired_helpers_carry_corn_and_eggs_and_serve_the_table_and_stay_hired_after_a_restart) {
  scenario::Files files;
  const auto first = scenario::Run(YardRun(files, "hire.jsonl"));
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  for (const char* step : {"farm hand hired", "waiter hired", "corn in the trough", "eggs in the egg stack",
                           "the waiter served the table"}) {
    EXPECT_GE(scenario::LoggedAt(first.out, step), 0.0) << step;
  }
  EXPECT_LE(scenario::Field(first.dump, "#eggStack", "Receiver", "firstInputs").size(), 4u)
      << "the egg stack never holds more than its capacity";

  // The store file is closed and opened again by the second run.
  const auto second = scenario::Run(YardRun(files, "again.jsonl"));
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  EXPECT_EQ(scenario::LoggedAt(second.out, "helpers still hired"), 0.0);
  EXPECT_GE(scenario::LoggedAt(second.out, "the waiter served the table again"), 0.0);
}
