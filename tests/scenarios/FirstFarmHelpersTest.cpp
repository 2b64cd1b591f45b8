// The first farm's helpers: after the shipped scripted player has bought the factory and saved
// up for them, its hiring step buys the farm hand and the waiter and watches both at work; a restart on the
// same save finds both still hired and working.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

fs::path Shipped(const char* script) { return scenario::ShippedContent() / "scripts" / script; }

std::string ShippedText(const char* script) {
  std::ifstream in(Shipped(script));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(FirstFarmHelpers, the_farm_hand_and_the_waiter_are_hired_work_and_are_still_hired_after_a_restart) {
  scenario::Files files;
  const fs::path save = files.Path("farm.db");
  // The tutorial's loop up to the factory, then the steady round until both hires are paid for.
  files.Write("farm.jsonl", ShippedText("FirstFarm.jsonl") +
                                "{\"repeat\": 30, \"while\": \"#gm:MoneyManager.currentMoney < 700\"}\n" +
                                ShippedText("FirstFarmLoop.jsonl") + "{\"endRepeat\": true}\n{\"end\": true}\n");
  const auto farm = scenario::PlayShippedGame(save, files.Path("farm.jsonl"), 1500);
  ASSERT_EQ(farm.exitCode, 0) << farm.err;

  const auto hire = scenario::PlayShippedGame(save, Shipped("FirstFarmHire.jsonl"), 400);
  ASSERT_EQ(hire.exitCode, 0) << hire.err << hire.out;
  for (const char* step : {"farm hand hired", "waiter hired", "the farm hand delivered it", "the waiter handed it over"}) {
    EXPECT_GE(scenario::LoggedAt(hire.out, step), 0.0) << step;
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
