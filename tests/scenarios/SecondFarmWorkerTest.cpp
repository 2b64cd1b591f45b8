// The pig and dairy farm's worker, hired on its zone by the scripted player, is back at work
// when the game starts again, and its zone stays paid.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

// Two runs share one save: the first buys the cow field and then the worker, the second starts the
// game again and checks that the hire was kept. Both scripts wait for Level2 first, because each
// run begins in the start scene.
const char* const kHireTheWorker =
    "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
    "{\"wait\": 3.5}\n"
    "{\"walkTo\": \"#zoneCowPen\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#cowPen:active == true\", \"timeout\": 20}\n"
    "{\"walkTo\": \"#zoneWorker\", \"within\": 0.4, \"timeout\": 40}\n"
    "{\"waitUntil\": \"#worker:active == true\", \"timeout\": 20}\n"
    "{\"log\": \"hired the worker\"}\n"
    "{\"walkTo\": \"#potato4\", \"within\": 0.5, \"timeout\": 40}\n"
    "{\"end\": true}\n";

// No step here walks to a zone, so the active worker has to come from the save.
const char* const kStartAgain =
    "{\"waitUntil\": \"scene == Level2\", \"timeout\": 10}\n"
    "{\"wait\": 0.5}\n"
    "{\"expect\": \"#worker:active == true && #zoneWorker:active == false\"}\n"
    "{\"wait\": 2.0}\n"
    "{\"end\": true}\n";

TEST(SecondFarmWorker, a_hired_worker_is_back_at_work_after_a_restart) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  // Must precede the first run: the start scene opens the saved level, here 2, and the money pays
  // for both zones.
  scenario::SeedSave(save, {{"lastbuildindex", 2}, {"currentMoney", 100}});
  files.Write("hire.jsonl", kHireTheWorker);
  const auto hired = scenario::PlayShippedGame(save, files.Path("hire.jsonl"), 200);
  ASSERT_EQ(hired.exitCode, 0) << hired.err << hired.out;
  ASSERT_GT(scenario::LoggedAt(hired.out, "hired the worker"), 0.0);

  files.Write("again.jsonl", kStartAgain);
  // Not seeded again, so this run meets what the first one left.
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 60);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_TRUE(scenario::IsActive(again.dump, "#worker"));
  EXPECT_FALSE(scenario::IsActive(again.dump, "#zoneWorker"));
}

}  // namespace
