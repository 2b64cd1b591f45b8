// The city, the fifth scene: the shipped scripted player arrives from farm 4 on a save where
// farms 1 to 4 are passed, furnishes the street, the diner and the plaza section by section
// and leaves through the end gate; a second save is closed half way and picked up again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

// What a player who has passed farms 1 to 4 and taken the vehicle to the city has saved.
std::vector<std::pair<std::string, int>> ArrivedFromFarm4() {
  std::vector<std::pair<std::string, int>> saved = {{"lastbuildindex", 5}, {"currentMoney", 120}, {"speedKey", 2}};
  for (int farm = 1; farm <= 4; ++farm) saved.emplace_back("passed" + std::to_string(farm), 1);
  for (int farm = 2; farm <= 5; ++farm) {
    saved.emplace_back("levelunlock" + std::to_string(farm), 1);
    saved.emplace_back("unlock_" + std::to_string(farm), 0);
  }
  return saved;
}

fs::path CityScript(const char* name) { return scenario::ShippedContent() / "scripts" / name; }

TEST(City, a_player_arriving_from_farm_4_furnishes_every_section_and_leaves_through_the_gate) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  scenario::SeedSave(save, ArrivedFromFarm4());
  const auto run = scenario::PlayShippedGame(save, CityScript("City.jsonl"), 400);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const char* steps[] = {"fence built", "lamp built", "bench pushed", "street passed", "chairs built",
                         "the diner opens", "tables built", "diner passed", "plants built", "fountain built",
                         "the gate opens", "the city is finished"};
  double last = 0.0;
  for (const char* step : steps) {
    const double at = scenario::LoggedAt(run.out, step);
    EXPECT_GE(at, last) << step << "\n" << run.out;
    last = at;
  }
  EXPECT_TRUE(run.err.find("did not hold") == std::string::npos) << run.err;
  // The last level's win starts the game over: the save is wiped and farm 1 comes next.
  EXPECT_EQ(scenario::SavedInt(run.dump, "lastbuildindex"), 1);
  EXPECT_EQ(scenario::SavedInt(run.dump, "passed4"), -1);
}

TEST(City, a_city_closed_after_its_street_reopens_in_the_diner_section_with_its_money) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  scenario::SeedSave(save, ArrivedFromFarm4());
  const auto street = scenario::PlayShippedGame(save, CityScript("CityStreet.jsonl"), 120);
  ASSERT_EQ(street.exitCode, 0) << street.err << street.out;
  EXPECT_EQ(scenario::SavedInt(street.dump, "sectionLevel5"), 2);
  for (const char* spot : {"cityFence", "cityLamp", "cityBench"}) EXPECT_EQ(scenario::SavedInt(street.dump, spot), 2) << spot;
  EXPECT_EQ(scenario::SavedInt(street.dump, "currentMoney"), 120 + 15 + 20) << "the fence's and the lamp's rewards";
  EXPECT_EQ(scenario::SavedInt(street.dump, "cityFencereward"), -1) << "no reward left owing";

  const auto rest = scenario::PlayShippedGame(save, CityScript("CityRest.jsonl"), 300);
  ASSERT_EQ(rest.exitCode, 0) << rest.err << rest.out;
  EXPECT_GE(scenario::LoggedAt(rest.out, "the city is finished"), 0.0) << rest.err << rest.out;
  EXPECT_LT(scenario::LoggedAt(rest.out, "tables built"), scenario::LoggedAt(rest.out, "plants built"));
  EXPECT_TRUE(rest.err.find("did not hold") == std::string::npos) << rest.err;
}

TEST(City, the_vehicle_leads_back_to_farm_4) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  scenario::SeedSave(save, ArrivedFromFarm4());
  files.Write("back.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"walkTo\": \"#vehicleA\", \"within\": 0.5, \"timeout\": 40}\n"
              "{\"waitUntil\": \"scene == Level4\", \"timeout\": 20}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayShippedGame(save, files.Path("back.jsonl"), 90);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.err.find("did not hold") == std::string::npos) << run.err;
}

TEST(City, a_tester_s_debug_panel_skips_to_the_next_section_and_resets_the_city) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  auto saved = ArrivedFromFarm4();
  saved.emplace_back("debugPanel", 1);
  scenario::SeedSave(save, saved);
  files.Write("debug.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"expect\": \"#debugMenu:active == true\"}\n"
              "{\"call\": \"GameManager/Canvas/DebugMenu/NextSection\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"wait\": 2}\n"
              "{\"expect\": \"#sections:SectionManager.currentSectionIndex == 2\"}\n"
              "{\"expect\": \"#tables:active == true && #chairs:active == true\"}\n"
              "{\"call\": \"GameManager/Canvas/DebugMenu/BtnResetLv\", \"op\": \"Click\", \"component\": \"Button\"}\n"
              "{\"wait\": 2}\n"
              "{\"expect\": \"#sections:SectionManager.currentSectionIndex == 1 && #fence:active == true\"}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayShippedGame(save, files.Path("debug.jsonl"), 30);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_EQ(scenario::SavedInt(run.dump, "sectionLevel5"), -1);
  EXPECT_EQ(scenario::SavedInt(run.dump, "cityFence"), -1);
  EXPECT_EQ(scenario::SavedInt(run.dump, "speedKey"), 2) << "upgrades stay";
  EXPECT_EQ(scenario::SavedInt(run.dump, "passed4"), 1) << "the other farms stay passed";
}

TEST(City, the_opened_diner_fries_a_caught_hen_into_nuggets_and_its_working_pedal_takes_a_kick) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  auto saved = ArrivedFromFarm4();
  saved.emplace_back("sectionLevel5", 3);
  for (const char* spot : {"cityFence", "cityLamp", "cityBench", "cityChairs", "cityTables"}) saved.emplace_back(spot, 2);
  saved.emplace_back("cityPlants", 1);
  scenario::SeedSave(save, saved);
  files.Write("diner.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"expect\": \"#dinerOpens:active == true && #plants:active == true\"}\n"
              // In through the pen's open side, then after a hen.
              "{\"walkTo\": [-11, 3.5], \"within\": 0.4, \"timeout\": 30}\n"
              "{\"walkTo\": [-11, 7.5], \"within\": 0.4, \"timeout\": 10}\n"
              "{\"t\": 0, \"walkTo\": \"Diner/DinerOpens/ChickenPen/WhiteChicken\", \"within\": 0.05}\n"
              "{\"wait\": 6.0}\n"
              "{\"t\": 0, \"joystick\": [0, 0]}\n"
              "{\"walkTo\": [-11, 7.5], \"within\": 0.4, \"timeout\": 20}\n"
              "{\"walkTo\": [-11, 3.5], \"within\": 0.4, \"timeout\": 20}\n"
              "{\"walkTo\": \"#ndbakerIn\", \"within\": 0.4, \"timeout\": 40}\n"
              "{\"waitUntil\": \"#ndbaker:NuggetsCookingMachine.isProductionEffectOn == true\", \"timeout\": 8}\n"
              "{\"walkTo\": \"#nugPedal\", \"within\": 0.3, \"timeout\": 20}\n"
              "{\"waitUntil\": \"#nugPedal:FootStepChecker.kickCount >= 1\", \"timeout\": 3}\n"
              "{\"wait\": 0.5}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayShippedGame(save, files.Path("diner.jsonl"), 60);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.err.find("did not hold") == std::string::npos) << run.err;
  const int waiting = scenario::Field(run.dump, "#ndbaker", "NuggetsCookingMachine", "currentLoad").get<int>();
  const int served = scenario::Field(run.dump, "#ndbakerOut", "FinishProduct", "currentLoad").get<int>();
  EXPECT_GE(waiting + served, 1) << "the hen came out as nuggets";
  EXPECT_EQ(scenario::Field(run.dump, "#ndbakerOut", "FinishProduct", "finishProductType"), "Nugget");
}

}  // namespace
