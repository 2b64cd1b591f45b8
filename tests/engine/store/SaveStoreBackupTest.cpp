// The last good copy and the digest: a damaged save is replaced by the copy, values changed
// behind the game's back are noticed, and a single unusable value costs only itself.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/SaveStore.h"
#include "engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Edits the save directly through SQLite, so the store's digest is not brought up to date with the
// change. Callers close the store first. The statement is checked with EXPECT, not ASSERT, so that
// a failure still frees the error text and closes the database.
void Sql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Turns a store into a map of key to "int/float/string", reading each key through all three
// getters with a fallback. Two stores can then be compared in one step without knowing what kind
// of value a key holds.
std::map<std::string, std::string> Everything(const SaveStore& store) {
  std::map<std::string, std::string> all;
  for (const std::string& key : store.Keys()) {
    all[key] = std::to_string(store.GetInt(key, -1)) + "/" + std::to_string(store.GetFloat(key, -1.0f)) + "/" +
               store.GetString(key, "-");
  }
  return all;
}

// The store goes out of scope on return, which closes it: the values are in the file and a last
// good copy lies beside it before the caller touches either.
void WriteFarm(const fs::path& path) {
  SaveStore::OpenResult opened = SaveStore::Open(path);
  opened.store.SetInt("currentMoney", 148);
  opened.store.SetInt("Level1unlockindex0", 2);
  opened.store.SetFloat("gameSpeed", 1.5f);
  opened.store.SetString("timestring2", "2025-06-01T09:00:00");
}

TEST(SaveStoreBackup, closing_the_store_leaves_a_last_good_copy_that_opens_with_the_same_values) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteFarm(path);
  ASSERT_TRUE(fs::exists(SaveStore::BackupPath(path)));
  // The copy is opened under a name of its own, as an ordinary save, so the comparison cannot be
  // helped by the original file.
  fs::copy_file(SaveStore::BackupPath(path), folder / "copy.db");
  const SaveStore::OpenResult copy = SaveStore::Open(folder / "copy.db");
  EXPECT_EQ(copy.status, SaveStore::OpenStatus::Opened) << copy.message;
  EXPECT_EQ(Everything(copy.store), Everything(SaveStore::Open(path).store));
}

TEST(SaveStoreBackup, a_damaged_save_is_moved_aside_and_the_game_goes_on_from_the_last_good_copy) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteFarm(path);
  // Taken before the damage, as afterwards there is nothing left in the file to compare with.
  const auto expected = Everything(SaveStore::Open(path).store);
  // The whole file is replaced by 4096 letters, which do not even begin with SQLite's header, so
  // the values can only come from the copy.
  WriteBytes(path, std::string(4096, 'x'));

  SaveStore::OpenResult opened = SaveStore::Open(path);
  EXPECT_EQ(opened.status, SaveStore::OpenStatus::Restored) << opened.message;
  EXPECT_NE(opened.message.find("went back to the last good copy, from "), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("moved it to"), std::string::npos) << opened.message;
  EXPECT_EQ(Everything(opened.store), expected);
  EXPECT_TRUE(opened.store.IsPersistent());
  EXPECT_EQ(opened.store.TakeNotices(), std::vector<std::string>{opened.message}) << "the window shows it";
}

TEST(SaveStoreBackup, when_the_copy_is_damaged_too_the_game_starts_fresh_and_says_so) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteFarm(path);
  WriteBytes(path, std::string(4096, 'x'));
  WriteBytes(SaveStore::BackupPath(path), std::string(4096, 'y'));
  const SaveStore::OpenResult opened = SaveStore::Open(path);
  // Restored means the copy was used; Recovered means the store had to start empty, as the missing
  // keys below confirm.
  EXPECT_EQ(opened.status, SaveStore::OpenStatus::Recovered) << opened.message;
  EXPECT_NE(opened.message.find("the last good copy cannot be read"), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("started a fresh save"), std::string::npos) << opened.message;
  EXPECT_TRUE(opened.store.Keys().empty());
}

TEST(SaveStoreBackup, copies_are_written_at_most_once_per_interval_while_playing_and_once_more_on_close) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  SaveStore::OpenResult opened = SaveStore::Open(path, {.backupEvery = std::chrono::hours(1)});
  SaveStore& store = opened.store;
  // Flushing and waiting in every round makes each frame a commit of its own, so the number of
  // copies can be set against 50 commits.
  for (int frame = 0; frame < 50; ++frame) {
    store.SetInt("currentMoney", frame);
    store.Flush();
    store.WaitForWrites();
  }
  EXPECT_EQ(store.WriterStats().backups, 1U) << "the first commit makes the missing copy, then none for an hour";
  EXPECT_EQ(store.Close(), "");
  // The copy made by the first commit held 0. Finding 49 shows that Close wrote another one,
  // although the hour had not passed.
  EXPECT_EQ(SaveStore::Open(SaveStore::BackupPath(path)).store.GetInt("currentMoney"), 49);

  // With an interval of 0 every commit is due for a copy, so five frames give five. The count is
  // read before the store closes and leaves out the copy made then.
  SaveStore::OpenResult often = SaveStore::Open(path, {.backupEvery = std::chrono::milliseconds(0)});
  for (int frame = 0; frame < 5; ++frame) {
    often.store.SetInt("currentMoney", 100 + frame);
    often.store.Flush();
    often.store.WaitForWrites();
  }
  EXPECT_EQ(often.store.WriterStats().backups, 5U);
}

TEST(SaveStoreDigest, a_save_written_before_digests_opens_as_it_is_and_is_checked_from_its_next_commit) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteFarm(path);
  // Without this table the file looks like a save from before digests existed.
  Sql(path, "DROP TABLE digest");
  {
    SaveStore::OpenResult opened = SaveStore::Open(path);
    EXPECT_EQ(opened.status, SaveStore::OpenStatus::Opened) << opened.message;
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(opened.store.GetInt("currentMoney"), 148);
    // Closing the store at the end of this block commits the change, and that commit writes the
    // digest the second half relies on.
    opened.store.SetInt("currentMoney", 150);
  }
  // With the copy still there the damaged save would be Restored from it; removing it makes the
  // outcome Recovered.
  fs::remove(SaveStore::BackupPath(path));
  // SQLite sees a perfectly valid update here, so only the digest can tell that the value was
  // changed outside the store.
  Sql(path, "UPDATE kv SET value = -108 WHERE key = 'currentMoney'");
  const SaveStore::OpenResult opened = SaveStore::Open(path);
  EXPECT_EQ(opened.status, SaveStore::OpenStatus::Recovered) << opened.message;
  EXPECT_NE(opened.message.find("do not match the digest"), std::string::npos) << opened.message;
}

TEST(SaveStoreDigest, no_single_byte_flip_of_a_save_opens_with_changed_values) {
  const TempFolder folder;
  const fs::path pristine = folder / "pristine.db";
  WriteFarm(pristine);
  fs::remove(SaveStore::BackupPath(pristine));
  const auto expected = Everything(SaveStore::Open(pristine).store);
  // Opening the save to read the expected values can leave a new copy behind when it closes, so it
  // is removed a second time.
  fs::remove(SaveStore::BackupPath(pristine));
  const std::string bytes = ReadBytes(pristine);
  ASSERT_GE(bytes.size(), 3 * 4096U);

  int damaged = 0;
  int unchanged = 0;
  // Every seventh byte that holds something, and a sample of the empty space.
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // A non-zero byte is tried when its offset divides by 7, a zero byte when it divides by 211.
    // Both steps are odd, so the bit picked by at % 8 below varies from one try to the next:
    // offset 7 flips bit 7, offset 14 flips bit 6.
    if (bytes[at] != 0 ? at % 7 != 0 : at % 211 != 0) continue;
    // Each flip gets an empty folder without a copy, so detected damage shows up as Recovered and
    // nothing carries over from the round before.
    const TempFolder round;
    const fs::path path = round / "save.db";
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    WriteBytes(path, flipped);
    const SaveStore::OpenResult opened = SaveStore::Open(path);
    if (opened.status == SaveStore::OpenStatus::Recovered) {
      ++damaged;
      continue;
    }
    // A flip that goes unnoticed is acceptable only where it changes no value, such as in unused
    // space.
    ASSERT_EQ(Everything(opened.store), expected) << "byte " << at << ": " << opened.message;
    ++unchanged;
  }
  // Both outcomes must occur; otherwise the loop could pass without having tested one of them.
  EXPECT_GT(damaged, 0);
  EXPECT_GT(unchanged, 0);
}

TEST(SaveStoreValues, one_unusable_value_is_dropped_and_reported_and_the_rest_is_kept) {
  struct Case {
    const char* what;
    const char* sql;
    const char* why;
  };
  const std::vector<Case> cases{
      {"a whole number too wide for the game", "INSERT INTO kv VALUES ('coins', 0, 1099511627776)",
       "key 'coins': the whole number 1099511627776 is out of range"},
      {"a value of the wrong kind",
       "PRAGMA ignore_check_constraints = ON; INSERT INTO kv VALUES ('coins', 0, 'lots')",
       "key 'coins': type 0 does not match"},
      {"an unknown type", "PRAGMA ignore_check_constraints = ON; INSERT INTO kv VALUES ('coins', 7, 3)",
       "key 'coins': type 7 does not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const fs::path path = folder / "save.db";
    WriteFarm(path);
    // A save from before digests, or edited by hand with its digest removed.
    Sql(path, std::string("DROP TABLE digest;") + c.sql);
    {
      SaveStore::OpenResult opened = SaveStore::Open(path);
      EXPECT_EQ(opened.status, SaveStore::OpenStatus::Opened) << opened.message;
      EXPECT_NE(opened.message.find(c.why), std::string::npos) << opened.message;
      EXPECT_NE(opened.message.find("kept the rest"), std::string::npos) << opened.message;
      EXPECT_FALSE(opened.store.HasKey("coins"));
      EXPECT_EQ(opened.store.GetInt("currentMoney"), 148);
      EXPECT_EQ(opened.store.GetString("timestring2"), "2025-06-01T09:00:00");
    }
    // The block above has closed its store, so this reads what was really written: the bad row is
    // gone and there is nothing left to report.
    const SaveStore::OpenResult again = SaveStore::Open(path);
    EXPECT_EQ(again.message, "") << "the dropped value left the file with the first flush";
    EXPECT_EQ(again.store.GetInt("currentMoney"), 148);
  }
}

}  // namespace
}  // namespace engine
