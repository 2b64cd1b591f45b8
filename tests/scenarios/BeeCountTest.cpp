// The bee farm's swarm through the shipped level: the steady player's first hatcher trip
// loses no bee (what it drops into the trash afterwards is not a bee, and a bee would fly
// home), and bees in hand when the game is quit come back in the swarm.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioRun.h"
#include "engine/store/SaveStore.h"

namespace fs = std::filesystem;

namespace {

int ListedIn(const scenario::Json& dump, const std::string& id, const std::string& component, const std::string& field) {
  const scenario::Json list = scenario::Field(dump, id, component, field);
  return list.is_array() ? static_cast<int>(list.size()) : 0;
}

// Bees on the player's stack in the dump (whatever else it carries).
int BeesInHand(const scenario::Json& dump) {
  int bees = 0;
  for (const scenario::Json& o : dump["objects"]) bees += o["path"] == "Player/Collected_Normal/Stack/Bee" ? 1 : 0;
  return bees;
}

TEST(BeeCount, the_swarm_keeps_every_bee_through_the_steady_players_first_hatcher_trip) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  scenario::SeedSave(save, {{"passed1", 1}, {"passed2", 1}, {"levelunlock2", 1}, {"levelunlock3", 1}, {"unlock_3", 1},
                            {"lastbuildindex", 3}, {"currentMoney", 0}});
  // Just past the first hatcher trip (about 380 s) and the trash after it (about 390 s).
  const auto run = scenario::PlayShippedGame(save, scenario::ShippedContent() / "scripts" / "BeeFarm.jsonl", 392);
  // The run ends in the middle of the script, so only a step that failed counts.
  EXPECT_EQ(run.err.find("did not"), std::string::npos) << run.err;
  ASSERT_NE(run.out.find("bought: hatchery"), std::string::npos) << run.out;
  const int swarm = ListedIn(run.dump, "#beeField", "BeeField", "Bees");
  const int carried = BeesInHand(run.dump);
  const int queued = ListedIn(run.dump, "#hatcher", "BeeHatcher", "QueuingBees");
  EXPECT_EQ(carried, 0) << "the trip leaves no bee in hand";
  EXPECT_GE(swarm + carried + queued, 6) << "swarm " << swarm << ", carried " << carried << ", queued " << queued;
  EXPECT_GE(scenario::SavedInt(run.dump, "Beenum0"), 6 - carried - queued);
}

// The player walks into the bee field, catches what it can and quits with the bees in hand.
constexpr const char* kQuitWithBeesInHand =
    "{\"waitUntil\": \"scene == Level3\", \"timeout\": 10}\n"
    "{\"wait\": 0.5}\n"
    "{\"walkTo\": [-6, 3.0], \"within\": 0.3, \"timeout\": 40}\n"
    "{\"walkTo\": [-6, 5.2], \"within\": 0.4, \"timeout\": 40}\n"
    "{\"t\": 0, \"walkTo\": \"BeeField/Bee\", \"within\": 0.05}\n"
    "{\"wait\": 3.0}\n"
    "{\"t\": 0, \"joystick\": [0, 0]}\n"
    "{\"log\": \"in hand\"}\n"
    "{\"app\": \"quit\"}\n"
    "{\"end\": true}\n";

constexpr const char* kBackOnTheBeeFarm =
    "{\"waitUntil\": \"scene == Level3\", \"timeout\": 10}\n"
    "{\"wait\": 1}\n"
    "{\"log\": \"back\"}\n"
    "{\"end\": true}\n";

TEST(BeeCount, bees_in_hand_when_the_game_is_quit_are_back_in_the_swarm_when_it_is_opened_again) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  scenario::SeedSave(save, {{"passed1", 1}, {"passed2", 1}, {"levelunlock2", 1}, {"levelunlock3", 1}, {"unlock_3", 1},
                            {"lastbuildindex", 3}, {"currentMoney", 0}});
  files.Write("quit.jsonl", kQuitWithBeesInHand);
  const auto quit = scenario::PlayShippedGame(save, files.Path("quit.jsonl"), 60);
  ASSERT_EQ(quit.exitCode, 0) << quit.err << quit.out;
  const int carried = ListedIn(quit.dump, "#stack", "CollectedResources", "collectedResources");
  const int swarm = ListedIn(quit.dump, "#beeField", "BeeField", "Bees");
  ASSERT_GT(carried, 0) << "the walk through the field catches bees\n" << quit.out;
  {
    // The file itself, as the next start reads it.
    auto opened = engine::SaveStore::Open(save);
    EXPECT_EQ(opened.store.GetInt("Beenum0", -1), swarm + carried) << "swarm " << swarm << ", in hand " << carried;
    ASSERT_EQ(opened.store.Close(), "");
  }
  files.Write("again.jsonl", kBackOnTheBeeFarm);
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 20);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_EQ(ListedIn(again.dump, "#beeField", "BeeField", "Bees"), swarm + carried) << "none was lost";
  EXPECT_EQ(ListedIn(again.dump, "#stack", "CollectedResources", "collectedResources"), 0);
}

}  // namespace
