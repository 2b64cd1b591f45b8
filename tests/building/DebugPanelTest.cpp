// The debug panel's buttons on a sectioned level: resetting the level, skipping the open
// spots and skipping a section, each followed by the level opening again.
#include <gtest/gtest.h>

#include <string>

#include "building/RegisterBuildingTypes.h"
#include "building/SectionManager.h"
#include "building/UnlockManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "frame/DataManager.h"
#include "frame/DebugControl.h"
#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/LevelManger.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"

namespace {

// Scene 0 a start scene, scene 1 a city of two sections with two spots each.
struct CityWorld {
  engine::Engine e;
  game::DebugControl* debug = nullptr;
  game::SectionManager* sections = nullptr;
  // Points into the build that ran last. Build refills it on each load, so after a reload read the
  // spots through the world again instead of keeping a holder pointer from before.
  std::vector<game::ItemHolder*> spots;
  // Goes up by one on each run of the City builder, which is how a test proves that the level was
  // opened again.
  int builds = 0;

  // The City builder captures this and writes debug, sections and spots into it, so a CityWorld
  // must stay at one address while its engine lives. The types are registered before the scene
  // load that creates components of them.
  CityWorld() {
    frametest::RegisterAll(e);
    engine::RegisterPhysicsTypes(e.types());
    game::RegisterPresentationTypes(e.types());
    game::RegisterProgressionTypes(e.types());
    game::RegisterBuyZoneTypes(e.types());
    game::RegisterBuildingTypes(e.types());
    e.scenes().AddScene({"Start", [](engine::Engine&) { return std::nullopt; }});
    e.scenes().AddScene({"City", [this](engine::Engine& en) {
                           Build(en);
                           return std::nullopt;
                         }});
    frametest::AddDataManager(e, /*isDebug=*/true);
    e.scenes().LoadSceneImmediately(1);
    Run(2);
  }

  void Build(engine::Engine& en) {
    ++builds;
    // Without this a second load would append four more pointers, and spots[0] to spots[3] would
    // still name the holders of the earlier build.
    spots.clear();
    engine::GameObject& hub = en.CreateObject("GameManager");
    hub.tag = "GameManager";
    hub.AddComponent<game::GameManager>();
    hub.AddComponent<game::MoneyManager>();
    debug = &hub.AddComponent<game::DebugControl>();
    auto& record = en.CreateObject("LevelManger").AddComponent<game::LevelManger>();
    record.UnlockComponents.emplace_back(&en.CreateObject("Bench"));
    auto& unlock = en.CreateObject("UnlockManager");
    unlock.tag = "UnlockManager";
    unlock.AddComponent<game::UnlockManager>();
    std::vector<engine::Handle<engine::GameObject>> areas;
    for (int s = 0; s < 2; ++s) {
      auto& area = en.CreateObject("Section" + std::to_string(s + 1));
      areas.emplace_back(&area);
      for (int i = 0; i < 2; ++i) {
        auto& o = en.CreateObject("Spot", &area.transform());
        auto& spot = o.AddComponent<game::ItemHolder>();
        // The key counts sections from 0 while the object names count from 1: the first spot under
        // Section2 has s = 1 and i = 0, hence the key city10.
        spot.objKey = "city" + std::to_string(s) + std::to_string(i);
        spot.resourcesType = game::ResourcesType::Egg;
        spot.ifFisrtHolder = s == 0;
        spot.HolderObj = &en.CreateObject("Piece", &o.transform());
        spots.push_back(&spot);
      }
    }
    // The first section's last spot leads to the second section's spots.
    spots[1]->NextSectionHolders = {spots[2], spots[3]};
    spots[0]->NextSectionHolders = {spots[1]};
    sections = &en.CreateObject("SectionManager").AddComponent<game::SectionManager>();
    sections->levelString = "City";
    sections->Sections = areas;
  }

  void Run(int frames) { frametest::RunFrames(e, frames); }
  // The fallback of -1 tells a key that was forgotten from one stored as 0. The reset test needs
  // this: its section key reads -1 while its money reads 0.
  [[nodiscard]] int Saved(const std::string& key) { return e.store().GetInt(key, -1); }
};

TEST(CityDebugPanel, resetting_the_level_forgets_its_progress_and_keeps_upgrades_and_customisation) {
  CityWorld w;
  engine::SaveStore& store = w.e.store();
  store.SetInt("sectionCity", 2);
  store.SetInt("city00", 2);
  store.SetInt("City" + std::string("unlockindex") + "0", 1);
  store.SetInt("currentMoney", 500);
  store.SetInt("speedKey", 3);
  if (auto* data = w.e.registry().Get<game::DataManager>()) data->SetCustomizeItemStatus(game::CustomizeType::Hat, 2);
  const int before = w.builds;

  w.debug->BtnResetLv();
  w.Run(2);
  EXPECT_EQ(w.builds, before + 1) << "the level it reset opens again";
  EXPECT_EQ(w.e.scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(w.Saved("sectionCity"), -1);
  EXPECT_EQ(w.Saved("city00"), -1);
  // This reads the holder of the new build, since the reload has replaced the pointers. The 2
  // saved for city00 must not have carried over into it.
  EXPECT_EQ(w.spots[0]->holderStatus, game::HolderStatus::Available) << "open again as the first spot";
  EXPECT_FALSE(w.spots[0]->isUnlock);
  EXPECT_EQ(w.Saved("Cityunlockindex0"), -1);
  EXPECT_EQ(w.Saved("currentMoney"), 0);
  EXPECT_EQ(w.Saved("speedKey"), 3);
  ASSERT_NE(w.e.registry().Get<game::DataManager>(), nullptr);
  EXPECT_TRUE(w.e.registry().Get<game::DataManager>()->GetCustomizeItemStatus(game::CustomizeType::Hat, 2));
}

TEST(CityDebugPanel, skip_completes_the_open_spots_and_opens_the_following_ones) {
  CityWorld w;
  w.debug->Skip();
  w.Run(2);
  EXPECT_EQ(w.Saved("city00"), 2);
  EXPECT_EQ(w.Saved("city01"), 2);
  EXPECT_EQ(w.Saved("sectionCity"), -1) << "the section is not passed by a skip of its spots";
}

// Passing section 1 moves the index, which counts from 1, to 2 and saves it. The two spots of the
// second section get 1, the value of an open spot, and show up as two pending holders.
TEST(CityDebugPanel, after_next_section_the_next_section_has_open_spots) {
  CityWorld w;
  w.debug->NextSection();
  w.Run(2);
  EXPECT_EQ(w.Saved("sectionCity"), 2);
  EXPECT_EQ(w.sections->currentSectionIndex, 2);
  EXPECT_EQ(w.Saved("city10"), 1);
  EXPECT_EQ(w.Saved("city11"), 1);
  auto* unlocks = game::UnlockManager::Find(w.e);
  ASSERT_NE(unlocks, nullptr);
  EXPECT_EQ(unlocks->PendingUnlockHolders.size(), 2u);
}

// With two sections the index goes 1, 2, 3, where 3 is one past the last and means the level is
// finished. The third press must leave it at 3. Each press goes through w.debug again because a
// reload gives the world a new panel.
TEST(CityDebugPanel, next_section_on_the_last_section_writes_the_next_scene_and_stops_at_the_end) {
  CityWorld w;
  w.debug->NextSection();
  w.Run(2);
  w.debug->NextSection();
  w.Run(2);
  EXPECT_EQ(w.Saved("sectionCity"), 3);
  EXPECT_EQ(w.Saved("lastbuildindex"), 1) << "after the last scene the first farm";
  w.debug->NextSection();
  w.Run(2);
  EXPECT_EQ(w.Saved("sectionCity"), 3) << "a finished level stays finished";
}

}  // namespace
