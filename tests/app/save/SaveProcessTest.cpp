// The game binary stopped from outside: SIGTERM and SIGINT close the save like a quit, and a
// SIGKILL at any moment (right after a purchase, or at random while the first farm is played)
// leaves a save that opens cleanly with the money and what it bought in agreement, never
// behind what was already on the disk.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/save/GameProcess.h"
#include "engine/store/SaveStore.h"
#include "engine/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Ints = std::map<std::string, long long>;
using savetest::GameProcess;

// A save as an earlier session left it.
void Seed(const fs::path& save, const std::vector<std::pair<std::string, int>>& values) {
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  for (const auto& [key, value] : values) opened.store.SetInt(key, value);
}

// The whole-number values as the game finds them on its next start; the start must be clean.
Ints Restart(const fs::path& save) {
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  EXPECT_EQ(opened.status, engine::SaveStore::OpenStatus::Opened) << opened.message;
  EXPECT_EQ(opened.message, "");
  Ints values;
  for (const std::string& key : opened.store.Keys()) {
    if (opened.store.GetInt(key, -1) == opened.store.GetInt(key, -2)) values[key] = opened.store.GetInt(key);
  }
  return values;
}

// What is on the disk right now, read beside the running game without writing anything.
Ints OnDisk(const fs::path& save) {
  Ints values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE type = 0", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int64(rows, 1);
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return values;
}

long long Get(const Ints& values, const std::string& key, long long fallback = 0) {
  const auto it = values.find(key);
  return it != values.end() ? it->second : fallback;
}

std::vector<std::string> RunArgs(const fs::path& content, const fs::path& save, const fs::path& script,
                                 const char* frameTime) {
  return {"run",      "--content", content.string(), "--save",   save.string(),       "--scene", "0",
          "--seconds", "3000",     "--frame-time",   frameTime, "--script", script.string()};
}

struct PurchaseCase {
  const char* what;
  const char* content;  // under the shipped content folder
  const char* frameTime;
  std::vector<std::pair<std::string, int>> seed;
  const char* script;
  // The money and what it bought, as a restart finds them, agree.
  std::function<void(const Ints&)> agree;
};

std::vector<PurchaseCase> PurchaseCases() {
  return {
      {"a buy zone paid off", "samples/shop", "1/50",
       {{"currentMoney", 1000}},
       R"({"waitUntil": "scene == shop", "timeout": 5}
{"walkTo": "#buyZone", "within": 0.3, "timeout": 10}
{"waitUntil": "#buyZone:active == false", "timeout": 10}
{"log": "bought"}
{"wait": 2000}
)",
       [](const Ints& saved) {
         // Price 20; what left the counter is what the zone holds.
         const long long state = Get(saved, "shopunlockindex0");
         const long long owed = Get(saved, "shopunlockremainKey0");
         const long long paid = state == 2 ? 20 : (owed > 0 ? 20 - owed : 0);
         EXPECT_EQ(Get(saved, "currentMoney") + paid, 1000) << "zone state " << state << ", owed " << owed;
       }},
      {"an upgrade bought", "", "1/30",
       {{"currentMoney", 5000}, {"lastbuildindex", 1}},
       R"({"waitUntil": "scene == Level1", "timeout": 5}
{"wait": 0.5}
{"call": "#gm", "component": "GameManager", "op": "ShowUpgradeMenu"}
{"call": "#upgradePanel", "component": "UpgradeMenu", "op": "UpgradeButtonPressed2"}
{"log": "bought"}
{"wait": 2000}
)",
       [](const Ints& saved) {
         // The first light-capacity level costs 380.
         EXPECT_EQ(Get(saved, "currentMoney") + 380 * Get(saved, "lightcapacitykey"), 5000);
       }},
  };
}

TEST(SaveProcess, a_kill_right_after_each_kind_of_purchase_leaves_the_money_and_the_purchase_in_agreement) {
  // At once, and after a moment in which the writer has surely caught up (the game goes on
  // with nothing more to buy): either way the file must not hold the payment without the
  // purchase.
  for (const PurchaseCase& c : PurchaseCases()) {
    for (const int delayMs : {0, 250}) {
    SCOPED_TRACE(std::string(c.what) + ", killed after " + std::to_string(delayMs) + " ms");
    const engine::test::TempFolder folder;
    const fs::path save = folder / "save.db";
    const fs::path script = folder / "buy.jsonl";
    engine::test::WriteBytes(script, c.script);
    Seed(save, c.seed);
    GameProcess game(RunArgs(savetest::ShippedContent() / c.content, save, script, c.frameTime));
    ASSERT_TRUE(game.WaitForOutput("bought", 60.0)) << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    game.Signal(SIGKILL);
    const int status = game.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << game.Output();
    c.agree(Restart(save));
    }
  }
}

TEST(SaveProcess, sigterm_and_sigint_mid_payment_close_the_save_with_what_the_game_had_and_a_last_good_copy) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const engine::test::TempFolder folder;
    const fs::path save = folder / "save.db";
    const fs::path script = folder / "pay.jsonl";
    const fs::path dump = folder / "end.json";
    engine::test::WriteBytes(script, R"({"waitUntil": "scene == shop", "timeout": 5}
{"walkTo": "#buyZone", "within": 0.3, "timeout": 10}
{"waitUntil": "#buyZone:BuyZone.isCollecting == true", "timeout": 5}
{"log": "paying"}
{"wait": 2000}
)");
    Seed(save, {{"currentMoney", 1000}});
    std::vector<std::string> args = RunArgs(savetest::ShippedContent() / "samples/shop", save, script, "1/50");
    args.insert(args.end(), {"--dump", dump.string()});
    GameProcess game(args);
    ASSERT_TRUE(game.WaitForOutput("paying", 60.0)) << game.Output();
    game.Signal(signal);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.Output();
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << game.Output();
    EXPECT_NE(game.Output().find("stopped by signal " + std::to_string(signal)), std::string::npos) << game.Output();

    // The file holds exactly what the game held when it stopped.
    const nlohmann::json end = nlohmann::json::parse(engine::test::ReadBytes(dump));
    Ints held;
    for (const auto& [key, value] : end["store"].items()) {
      if (value.contains("int")) held[key] = value["int"].get<long long>();
    }
    ASSERT_TRUE(held.contains("currentMoney")) << end["store"].dump();
    const Ints saved = Restart(save);
    EXPECT_EQ(saved, held);
    EXPECT_LT(Get(saved, "currentMoney"), 1000) << "the payment had begun";

    // The copy written on quit holds the same state.
    const fs::path copy = folder / "copy.db";
    fs::copy_file(engine::SaveStore::BackupPath(save), copy);
    EXPECT_EQ(Restart(copy), held);
  }
}

// Keys whose value only ever grows while a farm is played: a restart showing less lost progress.
bool OnlyGrows(const std::string& key) {
  for (const char* part : {"unlockindex", "passed", "levelunlock", "Key", "key"}) {
    if (key.find(part) != std::string::npos && key.find("unlockremain") == std::string::npos) return true;
  }
  return false;
}

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atoi(text) : fallback;
}

// HAYSTACK_KILL_ROUNDS sets the number of kills (a few dozen by default), HAYSTACK_KILL_SEED
// the moments.
TEST(SaveProcess, kills_at_random_moments_of_the_first_farm_never_lose_what_was_on_the_disk) {
  const int rounds = EnvInt("HAYSTACK_KILL_ROUNDS", 24);
  std::mt19937 random(static_cast<unsigned>(EnvInt("HAYSTACK_KILL_SEED", 20261225)));
  std::uniform_int_distribution<int> delayMs(0, 400);
  const engine::test::TempFolder folder;
  const fs::path save = folder / "save.db";
  const fs::path script = savetest::ShippedContent() / "scripts" / "FirstFarm.jsonl";
  int killed = 0;
  int purchasesSeen = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    // Each start carries on from the save the last kill left.
    GameProcess game(RunArgs(savetest::ShippedContent(), save, script, "1/30"));
    ASSERT_TRUE(game.WaitForOutput(" start\n", 60.0)) << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    const Ints before = OnDisk(save);
    game.Signal(SIGKILL);
    if (WIFSIGNALED(game.Wait())) ++killed;

    const Ints after = Restart(save);
    for (const auto& [key, value] : before) {
      EXPECT_TRUE(after.contains(key)) << key;
      if (OnlyGrows(key)) {
        EXPECT_GE(Get(after, key), value) << key;
      }
    }
    EXPECT_GE(Get(after, "currentMoney"), 0);
    for (const auto& [key, value] : after) purchasesSeen += key.find("unlockindex") != std::string::npos && value == 2;
    if (HasFailure()) break;
  }
  EXPECT_GT(killed, rounds / 2) << "most runs were killed, not ended by themselves";
  RecordProperty("kills", killed);
  RecordProperty("completed_zones_seen", purchasesSeen);
}

}  // namespace
