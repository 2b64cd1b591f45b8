// The benchmark's stress scene, played briefly: its load only means something while the pens,
// counters and the pile really work, so a content or game change that quietly idles one of
// them fails here rather than making the benchmark look fast.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace {

TEST(StressScene, pens_lay_counters_fill_their_lines_and_sell_from_the_busy_pile) {
  scenario::Files files;
  const auto stress = scenario::ShippedContent() / "samples" / "stress";
  const auto result = scenario::Run({.content = stress,
                                     .save = files.Path("save.db"),
                                     .scene = "Stress",
                                     .seconds = 12,
                                     .script = stress / "scripts" / "busy.jsonl"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (int p = 0; p < 6; ++p) {
    const std::string pen = "Pen" + std::to_string(p);
    EXPECT_EQ(scenario::Field(result.dump, pen, "ChickenField", "Chickens").size(), 30u) << pen;
    EXPECT_EQ(scenario::Field(result.dump, pen, "ChickenField", "isInProduction"), true) << pen;
    EXPECT_GT(scenario::Field(result.dump, pen + "/EggShelf", "FinishProduct", "currentLoad"), 0) << pen;
  }
  for (int d = 0; d < 4; ++d) {
    const std::string desk = "Desk" + std::to_string(d);
    // The zone tops its waiting crowd up to 20 a moment after the counter calls one away.
    const auto waiting = scenario::Field(result.dump, desk, "BuyerZone", "customers").size();
    EXPECT_GE(waiting, 18u) << desk;
    EXPECT_LE(waiting, 20u) << desk;
    EXPECT_GT(scenario::Field(result.dump, desk + "/MoneyZone", "MoneyZone", "targetAmount"), 0) << desk << " sold nothing";
  }
}

}  // namespace
