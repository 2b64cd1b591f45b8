// The first farm's economy as a steady player meets it: the shipped steady script plays every
// open station each round and buys the next thing in its list as soon as the money covers it.
// What it buys when is the README's economy table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"

namespace {

std::filesystem::path SteadyScript() { return scenario::ShippedContent() / "scripts" / "FirstFarmSteady.jsonl"; }

TEST(FirstFarmSteady, a_steady_player_always_has_a_next_purchase_within_about_two_minutes_up_to_the_factory) {
  scenario::Files files;
  const auto result = scenario::PlayShippedGame(files.Path("save.db"), SteadyScript(), 960);
  // The run ends on its time in the middle of a round; no step before that got stuck.
  EXPECT_EQ(result.err.find("did not"), std::string::npos) << result.err;

  // In the order the farm offers them: the trucks and the helpers come between the second pen
  // and the factory, and the first upgrades with them.
  const std::vector<std::string> purchases{"second pen",  "kitchen",    "hen truck bay", "farm hand",
                                           "small-item capacity level 2", "waiter", "skateboard",
                                           "speed level 2", "more corn plots", "factory"};
  const double last = scenario::ExpectBoughtInOrder(result.out, purchases, 160.0);
  ASSERT_GT(last, 0.0);
  const double factory = scenario::LoggedAt(result.out, "bought: factory");
  EXPECT_GT(factory, 11 * 60.0) << "the farm's last item is not bought in a rush";
  EXPECT_LT(factory, 16 * 60.0) << "and comes at about a quarter of an hour";
  EXPECT_EQ(scenario::SavedInt(result.dump, "levelunlock2"), 1) << "the factory opens the second farm";
}

}  // namespace
