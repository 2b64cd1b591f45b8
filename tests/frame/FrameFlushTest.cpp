// What the game data, the money counter and a win change reaches the save file by the end of
// the frame that changed it: read through a second connection while the game's store is still
// open, so a missing flush fails here rather than at the next quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/store/SaveStore.h"
#include "engine/store/TempFolder.h"
#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"

using namespace frametest;

namespace {

namespace fs = std::filesystem;

// A level (build index `active` of `count`) playing on a real save file.
struct FileLevel {
  engine::Engine e;
  game::DataManager* data = nullptr;
  game::MoneyManager* money = nullptr;
  game::GameManager* gm = nullptr;

  FileLevel(const fs::path& save, int count, int active) {
    RegisterAll(e);
    e.SetStore(engine::SaveStore::Open(save).store);
    AddEmptyScenes(e, count);
    e.scenes().LoadSceneImmediately(active);
    data = &AddDataManager(e, /*isDebug=*/true);
    data->buildLvIndex = active;
    engine::Engine::BuildScope scope(e);
    engine::GameObject& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    gm = &hub.AddComponent<game::GameManager>();
    money = &hub.AddComponent<game::MoneyManager>();
  }
};

using Values = std::map<std::string, int>;

// Every whole-number key in the file, as a second reader sees it.
Values OnDisk(const fs::path& save) {
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  Values values;
  for (const std::string& key : opened.store.Keys()) {
    if (opened.store.GetInt(key, -1) == opened.store.GetInt(key, -2)) values[key] = opened.store.GetInt(key);
  }
  return values;
}

struct FlushCase {
  const char* what;
  int sceneCount;
  int active;
  std::function<void(FileLevel&)> act;
  Values expected;  // keys the file must hold after the frame, with their values
  bool onlyThese;   // and nothing else
};

TEST(FrameFlush, each_saving_operation_reaches_the_file_by_the_end_of_its_frame) {
  const std::vector<FlushCase> cases{
      {"the game data's settings and money", 3, 1,
       [](FileLevel& l) {
         l.data->m_isSoundOff = true;
         l.data->currentMoney = 77;
         l.data->Save();
       },
       {{"Sound", 1}, {"currentMoney", 77}}, false},
      {"money collected with the count", 3, 1, [](FileLevel& l) { l.money->AddMoneyWithCount(40); },
       {{"currentMoney", 140}}, false},
      {"money spent", 3, 1, [](FileLevel& l) { l.money->ReduceMoney(30); }, {{"currentMoney", 70}}, false},
      {"a level passed", 3, 1, [](FileLevel& l) { l.data->SetLevelPassed(1); }, {{"passed1", 1}}, false},
      {"a level won", 4, 1, [](FileLevel& l) { l.gm->GameWin(); }, {{"lastbuildindex", 2}}, false},
      {"the last level won starts over", 3, 2, [](FileLevel& l) { l.gm->GameWin(); },
       {{"lastbuildindex", 1}}, true},
  };
  for (const FlushCase& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::test::TempFolder folder;
    const fs::path save = folder / "save.db";
    FileLevel level(save, c.sceneCount, c.active);
    level.e.RunFrame(kFrame);
    level.money->AddMoney(100);
    level.e.store().SetInt("speedKey", 3);
    level.e.RunFrame(kFrame);
    level.e.store().WaitForWrites();
    ASSERT_EQ(OnDisk(save).count("currentMoney"), 1u) << "the money before the operation";

    c.act(level);
    level.e.RunFrame(kFrame);
    ASSERT_FALSE(level.e.store().HasPendingChanges());
    level.e.store().WaitForWrites();
    const Values disk = OnDisk(save);
    for (const auto& [key, value] : c.expected) {
      EXPECT_EQ(disk.count(key) ? disk.at(key) : -1, value) << key;
    }
    if (c.onlyThese) {
      EXPECT_EQ(disk, c.expected);
    }
  }
}

}  // namespace

namespace {

// The moment the player left, as a second reader of the file sees it; empty when absent.
std::string LeftAtOnDisk(const fs::path& save) {
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  return opened.store.GetString("dataquit", "");
}

TEST(FrameFlush, quitting_or_going_to_the_background_puts_the_moment_on_disk_before_the_next_frame) {
  for (const engine::AppEvent event : {engine::AppEvent::Quit, engine::AppEvent::Background}) {
    SCOPED_TRACE(std::string(engine::AppEventName(event)));
    const engine::test::TempFolder folder;
    const fs::path save = folder / "save.db";
    FileLevel level(save, 3, 1);
    level.e.clock().SetZoneOffset(0);
    level.e.clock().SetFixedNow(engine::LocalClock::Parse("2025-06-01T09:00:00Z").value());
    level.e.RunFrame(kFrame);
    ASSERT_EQ(LeftAtOnDisk(save), "");

    level.e.SendAppEvent(event);  // no frame runs after it: the app may be gone
    EXPECT_EQ(LeftAtOnDisk(save), "2025-06-01T09:00:00.000000+00:00");
  }
}

TEST(FrameFlush, coming_back_to_the_foreground_writes_no_moment) {
  const engine::test::TempFolder folder;
  const fs::path save = folder / "save.db";
  FileLevel level(save, 3, 1);
  level.e.RunFrame(kFrame);
  level.e.SendAppEvent(engine::AppEvent::Foreground);
  level.e.RunFrame(kFrame);
  level.e.store().WaitForWrites();
  EXPECT_EQ(LeftAtOnDisk(save), "");
}

}  // namespace
