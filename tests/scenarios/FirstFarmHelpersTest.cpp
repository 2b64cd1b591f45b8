// The first farm's helpers: the shipped scripted player hires the farm hand and the waiter on
// its road to the factory, and a second script watches both at work; a restart on the
// same save finds both still hired and working.
#include <gtest/gtest.h>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

fs::path Shipped(const char* script) { return scenario::ShippedContent() / "scripts" / script; }


}  // namespace

TEST(FirstFarmHelpers, the_farm_hand_and_the_waiter_are_hired_work_and_are_still_hired_after_a_restart) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  // The farm's road up to the factory, both hires on the way.
  const auto farm = scenario::PlayShippedGame(save, Shipped("FirstFarm.jsonl"), 900);
  ASSERT_EQ(farm.exitCode, 0) << farm.err;
  for (const char* hire : {"#farmHand", "#waiter"}) {
    EXPECT_EQ(scenario::Field(farm.dump, hire, "Helper", "isUnlocked"), true) << hire;
  }

  const auto watch = scenario::PlayShippedGame(save, Shipped("FirstFarmHelpersAtWork.jsonl"), 400);
  ASSERT_EQ(watch.exitCode, 0) << watch.err << watch.out;
  for (const char* step : {"both hired", "the farm hand delivered it", "the waiter handed it over"}) {
    EXPECT_GE(scenario::LoggedAt(watch.out, step), 0.0) << step;
  }

  files.Write("again.jsonl",
              "{\"waitUntil\": \"scene == Level1\", \"timeout\": 10}\n"
              "{\"expect\": \"#farmHand:active == true && #farmHand:Helper.isUnlocked == true\"}\n"
              "{\"expect\": \"#waiter:active == true && #waiter:Helper.isUnlocked == true\"}\n"
              "{\"expect\": \"#zoneFarmHand:active == false && #zoneWaiter:active == false\"}\n"
              "{\"waitUntil\": \"#farmHandStack:CollectedResources.collectedResources.count >= 1\", \"timeout\": 60}\n"
              "{\"log\": \"at work again\"}\n"
              "{\"end\": true}\n");
  const auto again = scenario::PlayShippedGame(save, files.Path("again.jsonl"), 120);
  ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
  EXPECT_GE(scenario::LoggedAt(again.out, "at work again"), 0.0);
}
