// The bee farm's swarm through the shipped level: the steady player's first trip catches
// more bees than the trip's own steps expect, gives up on the hatcher and empties its hands
// into the trash on the next round. Bees are never rubbish: they fly home.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

int ListedIn(const scenario::Json& dump, const std::string& id, const std::string& component, const std::string& field) {
  const scenario::Json list = scenario::Field(dump, id, component, field);
  return list.is_array() ? static_cast<int>(list.size()) : 0;
}

TEST(BeeCount, bees_the_player_drops_into_the_trash_on_the_first_rounds_go_back_to_the_swarm) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  scenario::SeedSave(save, {{"passed1", 1}, {"passed2", 1}, {"levelunlock2", 1}, {"levelunlock3", 1}, {"unlock_3", 1},
                            {"lastbuildindex", 3}, {"currentMoney", 0}});
  // Past the first hatcher trip (about 250 s) and the rounds after it.
  const auto run = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "BeeFarm.jsonl", 340);
  // The run ends in the middle of the script, so only a step that failed counts.
  EXPECT_EQ(run.err.find("did not"), std::string::npos) << run.err;
  ASSERT_NE(run.out.find("bought: hatchery"), std::string::npos) << run.out;
  const int swarm = ListedIn(run.dump, "#beeField", "BeeField", "Bees");
  const int carried = ListedIn(run.dump, "#stack", "CollectedResources", "collectedResources");
  const int queued = ListedIn(run.dump, "#hatcher", "BeeHatcher", "QueuingBees");
  EXPECT_EQ(carried, 0) << "the round after the trip empties the hands";
  EXPECT_GE(swarm + carried + queued, 6) << "swarm " << swarm << ", carried " << carried << ", queued " << queued;
  EXPECT_GE(scenario::SavedInt(run.dump, "Beenum0"), 6 - carried - queued);
}

}  // namespace
