// The city, the fifth scene: the shipped scripted player arrives from farm 4 on a save where
// farms 1 to 4 are passed, furnishes the street and the diner, then round after round serves
// the diners and builds or buys whatever the terrace, the mart and the plaza have open, and
// leaves through the end gate; a second save is closed after the street and picked up again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

// What a player who has passed farms 1 to 4 and taken the vehicle to the city has saved.
std::vector<std::pair<std::string, int>> ArrivedFromFarm4() {
  // The city test opens with these values: build index 5 is the scene the scripts wait for as
  // Level5, the 120 is the starting sum that later money checks add to, and speedKey 2 is the
  // upgrade that a reset of the city has to leave alone.
  std::vector<std::pair<std::string, int>> saved = {{"lastbuildindex", 5}, {"currentMoney", 120}, {"speedKey", 2}};
  for (int farm = 1; farm <= 4; ++farm) saved.emplace_back("passed" + std::to_string(farm), 1);
  // This range runs one farm ahead of the loop above: farms 1 to 4 are passed, while the unlock
  // keys are written for 2 to 5, so the city itself counts as unlocked. With the three values
  // above, the list holds 3 + 4 + 8 = 15 entries.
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
  // The limit of 3000 lies above the 40 * 60 = 2400 allowed for the finish below, so a slow run
  // can still reach the end and be judged by the pacing checks.
  const auto run = scenario::PlayShippedGame(save, CityScript("City.jsonl"), 3000);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  // The street and the diner step by step, then the sections one after another.
  const std::vector<std::string> inOrder = {
      "fence built", "lamp built", "bench pushed", "street passed", "chairs built", "the diner opens", "tables built",
      "diner passed", "built: terraceLamps", "built: terracePlants", "built: martCounter", "built: martBench",
      "built: plants", "built: plazaLights", "the gate opens", "the city is finished"};
  // Starting at 0 makes the first comparison reject a negative time as well. Each later step is
  // held against the one before it, and equal times pass, since two steps may be logged at the
  // same moment. After the loop this holds the time of the last step, the finished city.
  double last = 0.0;
  for (const std::string& step : inOrder) {
    const double at = scenario::LoggedAt(run.out, step);
    ASSERT_GE(at, last) << step << "\n" << run.out;
    last = at;
  }
  // Each spot whose material is sold is built after the purchase; every spot is built.
  std::vector<double> moments;
  for (const char* spot : {"terraceTables", "terraceChairs", "terracePlants", "martPlants", "martTables", "plants",
                           "plazaFence", "plazaLights"}) {
    // Purchase and building log the same spot name under different prefixes, so one name gives
    // both times. The building must come strictly later.
    const double bought = scenario::LoggedAt(run.out, std::string("bought: ") + spot);
    const double built = scenario::LoggedAt(run.out, std::string("built: ") + spot);
    EXPECT_GE(bought, 0.0) << spot;
    EXPECT_GT(built, bought) << spot;
    // Buying and building both count as something new to do, so both times go into the pacing
    // check.
    moments.insert(moments.end(), {bought, built});
  }
  // These seven spots have no purchase to look for and add one moment each. Together with two for
  // each of the eight above and the finish, that makes 16 + 7 + 1 = 24 moments.
  for (const char* spot : {"terraceLamps", "terraceFence", "martCounter", "martLamps", "martBench", "fountain", "plazaLamps"})
    moments.push_back(scenario::LoggedAt(run.out, std::string("built: ") + spot));
  moments.push_back(last);
  // The moments were gathered by spot, not by time, and the gaps between neighbours mean nothing
  // until they are in time order.
  std::sort(moments.begin(), moments.end());
  double longestWait = 0.0;
  // Moments at 600, 660 and 840 give gaps of 60 and 180, so the longest wait is 180. The stretch
  // before the first of these moments, with the street and the diner, is not measured.
  for (std::size_t i = 1; i < moments.size(); ++i) longestWait = std::max(longestWait, moments[i] - moments[i - 1]);
  // Some twenty-two minutes, never more than a few without something new to build or buy.
  EXPECT_GT(last, 20 * 60.0);
  EXPECT_LT(last, 40 * 60.0);
  EXPECT_LT(longestWait, 5 * 60.0);
  // The last level's win starts the game over: the save is wiped and farm 1 comes next.
  EXPECT_EQ(scenario::SavedInt(run.dump, "lastbuildindex"), 1);
  // The save was seeded with passed4 at 1, so -1 here shows that the old value is gone and not
  // merely left untouched.
  EXPECT_EQ(scenario::SavedInt(run.dump, "passed4"), -1);
}

TEST(City, a_city_closed_after_its_street_reopens_in_the_diner_section_with_its_money) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  scenario::SeedSave(save, ArrivedFromFarm4());
  // This script plays only the street. What it leaves in the save is the whole starting point of
  // the second run below.
  const auto street = scenario::PlayShippedGame(save, CityScript("CityStreet.jsonl"), 120);
  ASSERT_EQ(street.exitCode, 0) << street.err << street.out;
  // Section 2 is the diner, the one with the tables and chairs, so the street counts as finished.
  // Each of its three spots must be stored as 2.
  EXPECT_EQ(scenario::SavedInt(street.dump, "sectionLevel5"), 2);
  for (const char* spot : {"cityFence", "cityLamp", "cityBench"}) EXPECT_EQ(scenario::SavedInt(street.dump, spot), 2) << spot;
  // The sum is 155: the seeded 120 plus 15 and 20. A reward paid twice or lost on closing would
  // change it.
  EXPECT_EQ(scenario::SavedInt(street.dump, "currentMoney"), 120 + 15 + 20) << "the fence's and the lamp's rewards";
  EXPECT_EQ(scenario::SavedInt(street.dump, "cityFencereward"), -1) << "no reward left owing";

  // The same file is used without seeding it again, so progress and money come from the street run
  // alone.
  const auto rest = scenario::PlayShippedGame(save, CityScript("CityRest.jsonl"), 3000);
  ASSERT_EQ(rest.exitCode, 0) << rest.err << rest.out;
  EXPECT_GE(scenario::LoggedAt(rest.out, "the city is finished"), 0.0) << rest.err << rest.out;
  // The two order checks show that the reopened city still goes through its sections in turn:
  // diner before terrace, then terrace before plaza.
  EXPECT_LT(scenario::LoggedAt(rest.out, "tables built"), scenario::LoggedAt(rest.out, "built: terraceLamps"));
  EXPECT_LT(scenario::LoggedAt(rest.out, "bought: terraceTables"), scenario::LoggedAt(rest.out, "bought: plazaLights"));
}

TEST(City, the_vehicle_leads_back_to_farm_4) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  scenario::SeedSave(save, ArrivedFromFarm4());
  // The script waits for the city before walking, because the vehicle can only be found once that
  // scene is loaded. Arrival at Level4 is the actual proof of the trip. Its waits and timeouts add
  // up to 10 + 1 + 40 + 20 = 71, within the 90 given to the run.
  files.Write("back.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"walkTo\": \"#vehicleA\", \"within\": 0.5, \"timeout\": 40}\n"
              "{\"waitUntil\": \"scene == Level4\", \"timeout\": 20}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayShippedGame(save, files.Path("back.jsonl"), 90);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  // The exit code alone is not relied on: the error output is also searched for a script condition
  // that was reported as not met.
  EXPECT_TRUE(run.err.find("did not hold") == std::string::npos) << run.err;
}

TEST(City, a_tester_s_debug_panel_skips_to_the_next_section_and_resets_the_city) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  auto saved = ArrivedFromFarm4();
  // The panel's buttons are clicked by the script below, which first expects the menu to be active
  // with this key set.
  saved.emplace_back("debugPanel", 1);
  scenario::SeedSave(save, saved);
  // The first click must move the city from section 1 to 2 and show the tables and chairs. The
  // reset must then bring back section 1 with its fence. The two-second waits give each click time
  // to take effect before the next expectation reads the scene.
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
  // The city's own keys must be gone after the reset, while the two checks further down make sure
  // that it did not clear the whole save.
  EXPECT_EQ(scenario::SavedInt(run.dump, "sectionLevel5"), -1);
  EXPECT_EQ(scenario::SavedInt(run.dump, "cityFence"), -1);
  EXPECT_EQ(scenario::SavedInt(run.dump, "speedKey"), 2) << "upgrades stay";
  EXPECT_EQ(scenario::SavedInt(run.dump, "passed4"), 1) << "the other farms stay passed";
}

TEST(City, the_opened_diner_fries_a_caught_hen_into_nuggets_and_its_working_pedal_takes_a_kick) {
  scenario::Files files;
  const fs::path save = files.Path("city.db");
  auto saved = ArrivedFromFarm4();
  // Section 3 with the street's and the diner's five spots at 2 gives a diner that is already
  // open, so the test can go straight to the pen.
  saved.emplace_back("sectionLevel5", 3);
  for (const char* spot : {"cityFence", "cityLamp", "cityBench", "cityChairs", "cityTables"}) saved.emplace_back(spot, 2);
  // The lamps get 1, not the 2 of the finished spots, and the script expects them to be active at
  // the start.
  saved.emplace_back("cityTerraceLamps", 1);
  scenario::SeedSave(save, saved);
  // The way in follows x = -21 through z 2.5, 3.5 and 7.5, and the way out takes the same points
  // in reverse, so the player passes the open side instead of pushing against a fence. In between,
  // the walk to the hen goes on for six seconds until the zero joystick ends it.
  files.Write("diner.jsonl",
              "{\"waitUntil\": \"scene == Level5\", \"timeout\": 10}\n"
              "{\"wait\": 1}\n"
              "{\"expect\": \"#dinerOpens:active == true && #terraceLamps:active == true\"}\n"
              // In through the pen's open side, then after a hen.
              "{\"walkTo\": [-21, 2.5], \"within\": 0.4, \"timeout\": 30}\n"
              "{\"walkTo\": [-21, 3.5], \"within\": 0.4, \"timeout\": 30}\n"
              "{\"walkTo\": [-21, 7.5], \"within\": 0.4, \"timeout\": 10}\n"
              "{\"t\": 0, \"walkTo\": \"Diner/DinerOpens/ChickenPen/WhiteChicken\", \"within\": 0.05}\n"
              "{\"wait\": 6.0}\n"
              "{\"t\": 0, \"joystick\": [0, 0]}\n"
              "{\"walkTo\": [-21, 7.5], \"within\": 0.4, \"timeout\": 20}\n"
              "{\"walkTo\": [-21, 3.5], \"within\": 0.4, \"timeout\": 20}\n"
              "{\"walkTo\": [-21, 2.5], \"within\": 0.4, \"timeout\": 20}\n"
              "{\"walkTo\": \"#ndbakerIn\", \"within\": 0.4, \"timeout\": 40}\n"
              "{\"waitUntil\": \"#ndbaker:NuggetsCookingMachine.isProductionEffectOn == true\", \"timeout\": 8}\n"
              "{\"walkTo\": \"#nugPedal\", \"within\": 0.3, \"timeout\": 20}\n"
              "{\"waitUntil\": \"#nugPedal:FootStepChecker.kickCount >= 1\", \"timeout\": 3}\n"
              "{\"wait\": 0.5}\n"
              "{\"end\": true}\n");
  const auto run = scenario::PlayShippedGame(save, files.Path("diner.jsonl"), 60);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.err.find("did not hold") == std::string::npos) << run.err;
  // The machine and its output are read separately and added, so it does not matter where the load
  // stands when the dump is taken: 1 + 0 and 0 + 1 both pass.
  const int waiting = scenario::Field(run.dump, "#ndbaker", "NuggetsCookingMachine", "currentLoad").get<int>();
  const int served = scenario::Field(run.dump, "#ndbakerOut", "FinishProduct", "currentLoad").get<int>();
  EXPECT_GE(waiting + served, 1) << "the hen came out as nuggets";
  EXPECT_EQ(scenario::Field(run.dump, "#ndbakerOut", "FinishProduct", "finishProductType"), "Nugget");
}

}  // namespace
