/*
 * Breaks save files on disk in many ways, opens them through SaveStore::Open and checks the
 * status, the message and what is left in the folder. The helpers write raw bytes or run SQL over
 * a separate SQLite connection, so the damage goes around the store. DamageCases feeds one
 * table-driven test that damages, opens, inspects and opens again; the tests after it cover a
 * leftover log, an empty file, repeated damage and locations where no file can be made. Saves that
 * get damaged are named save.db, because AsideCopies recognises moved files by that prefix.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// A real save with enough rows to span several pages, closed cleanly (log folded in).
void WriteGoodSave(const fs::path& path) {
  // There is no Flush: the rows are written when opened is destroyed at the end of this function.
  // Callers can therefore cut or overwrite the file as soon as it returns.
  SaveStore::OpenResult opened = SaveStore::Open(path);
  for (int i = 0; i < 400; ++i) {
    opened.store.SetString("key." + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
}

// Also creates the database when path does not exist, which the case of another program's file
// relies on. A failed ASSERT leaves just this function, so the caller carries on.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << " in " << sql;
  // The error pointer stays null when the SQL succeeds, and sqlite3_free accepts null.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The start value is fixed, so the bytes are the same in each run and a failure can be repeated. A
// shorter result is a prefix of a longer one.
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1664525U + 1013904223U;
    // The top byte is used because the low bits of such a generator repeat after very short
    // cycles.
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

// Gives one path per moved database, in no particular order. The log moved along with a database
// is left out, so the size of the result counts databases.
std::vector<fs::path> AsideCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// damage receives a path in an empty folder and has to create the file itself before harming it.
// problem is searched for as a substring, so the rest of the message may change freely.
struct DamageCase {
  const char* what;
  std::function<void(const fs::path&)> damage;
  const char* problem;  // expected in the message
};

std::vector<DamageCase> DamageCases() {
  return {
      {"garbage bytes",
       [](const fs::path& p) {
         WriteBytes(p, Garbage(8192));
         WriteBytes(fs::path(p.string() + "-wal"), Garbage(4000));
       },
       "not a database"},
      {"a short text file", [](const fs::path& p) { WriteBytes(p, "my notes\n"); }, "not a database"},
      {"truncated to half",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // The SQLite header still records the full page count, so the file is now shorter than it
         // claims to be.
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       "malformed"},
      {"truncated inside the header",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // The SQLite header is 100 bytes long. Keeping 60 leaves the format string at its start
         // intact, which is why the expected problem differs from that of the text file.
         fs::resize_file(p, 60);
       },
       "malformed"},
      {"a page overwritten with garbage",
       [](const fs::path& p) {
         WriteGoodSave(p);
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3 * 4096U);
         // With 4096-byte pages this starts at 8200, eight bytes into the third page, and ends at
         // 10200, well before the page ends at 12288. The file keeps its size, so the damage shows
         // only when the page content is checked.
         bytes.replace(2 * 4096 + 8, 2000, Garbage(2000));
         WriteBytes(p, bytes);
       },
       "quick_check"},
      {"another program's database",
       [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
       "not a save file of this game"},
      {"a newer save format",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // user_version is a number that SQLite keeps in the file for the application's own use,
         // so the database itself stays valid.
         RunSql(p, "PRAGMA user_version = 99");
       },
       "save format 99"},
      {"the value table missing",
       [](const fs::path& p) {
         WriteGoodSave(p);
         RunSql(p, "DROP TABLE kv");
       },
       "unexpected layout"},
      {"a changed value that still reads",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // key.0 holds a hundred 'a's and becomes one 'b' followed by 99 'a's. To SQLite this is
         // an ordinary row of the same length, so a structural check has nothing to report and the
         // digest has to catch it.
         RunSql(p, "UPDATE kv SET value = 'b' || substr(value, 2) WHERE key = 'key.0'");
       },
       "do not match the digest"},
      {"a check on a function that does not exist",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // writable_schema lets plain SQL edit the stored table definition. The new text is not
         // checked against known functions when it is written, so the trouble appears when the
         // schema is next used.
         RunSql(p, "PRAGMA writable_schema = ON;"
                   "UPDATE sqlite_schema SET sql = replace(sql, 'NOT NULL,', 'NOT NULL CHECK (frobnicate(key)),')"
                   " WHERE name = 'kv'");
       },
       "frobnicate"},
      {"an index on a function that does not exist",
       [](const fs::path& p) {
         WriteGoodSave(p);
         // The index is first made with abs, because CREATE INDEX would refuse an unknown
         // function. Its stored definition is swapped afterwards, so the order of the statements
         // matters.
         RunSql(p, "CREATE INDEX by_value ON kv (abs(type)); PRAGMA writable_schema = ON;"
                   "UPDATE sqlite_schema SET sql = 'CREATE INDEX by_value ON kv (frobnicate(type))'"
                   " WHERE name = 'by_value'");
       },
       "frobnicate"},
      {"a file format from the future",
       [](const fs::path& p) {
         WriteGoodSave(p);
         std::string bytes = ReadBytes(p);
         // The field is four bytes, big-endian, at offsets 44 to 47, so changing its last byte
         // turns a small number into 9.
         bytes[47] = 9;  // the schema format number, 4 at most
         WriteBytes(p, bytes);
       },
       "unsupported file format"},
  };
}

TEST(SaveStoreDamage, damaged_file_is_moved_aside_with_a_message_and_a_fresh_save_starts) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const fs::path path = folder / "save.db";
    c.damage(path);
    fs::remove(SaveStore::BackupPath(path));  // with no last good copy to go back to
    // Must be read before Open, which moves the file away and starts a new one at the same path.
    const std::string damagedBytes = ReadBytes(path);

    {
      // The inner scope closes the store, which writes "fresh" without a Flush, before the folder
      // is inspected and the path is opened again.
      SaveStore::OpenResult opened = SaveStore::Open(path);
      EXPECT_EQ(opened.status, SaveStore::OpenStatus::Recovered) << opened.message;
      EXPECT_NE(opened.message.find(path.string()), std::string::npos) << opened.message;
      EXPECT_NE(opened.message.find(c.problem), std::string::npos) << opened.message;
      EXPECT_EQ(opened.message.find('\n'), std::string::npos) << opened.message;
      EXPECT_TRUE(opened.store.Keys().empty());
      EXPECT_TRUE(opened.store.IsPersistent());
      opened.store.SetInt("fresh", 1);
    }

    const std::vector<fs::path> aside = AsideCopies(folder.Path());
    // Fatal on purpose, as front() on an empty vector would be undefined.
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(ReadBytes(aside.front()), damagedBytes);

    // The second open must be an ordinary one: the recovery is reported once, and the replacement
    // save holds just what was written after it.
    SaveStore::OpenResult again = SaveStore::Open(path);
    EXPECT_EQ(again.status, SaveStore::OpenStatus::Opened) << again.message;
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store.Keys(), std::vector<std::string>{"fresh"});
  }
}

TEST(SaveStoreDamage, a_log_left_beside_a_damaged_file_goes_with_it_and_is_not_replayed) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteBytes(path, Garbage(4096));
  const std::string log = Garbage(4000);
  WriteBytes(fs::path(path.string() + "-wal"), log);
  SaveStore::OpenResult opened = SaveStore::Open(path);
  ASSERT_EQ(opened.status, SaveStore::OpenStatus::Recovered) << opened.message;
  const std::vector<fs::path> aside = AsideCopies(folder.Path());
  ASSERT_EQ(aside.size(), 1U);
  // The log takes the aside name plus "-wal", the name under which SQLite looks for it, so the
  // pair still belongs together after the move.
  EXPECT_EQ(ReadBytes(aside.front().string() + "-wal"), log);
}

// A file of zero bytes holds nothing to rescue, so it counts as Created rather than Recovered,
// with no message and no aside copy.
TEST(SaveStoreDamage, an_empty_file_is_taken_as_a_new_save) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  WriteBytes(path, "");
  SaveStore::OpenResult opened = SaveStore::Open(path);
  EXPECT_EQ(opened.status, SaveStore::OpenStatus::Created) << opened.message;
  EXPECT_EQ(opened.message, "");
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
}

// Rounds this quick can fall within one second. If a name were reused, an earlier copy would be
// replaced and fewer than three would remain.
TEST(SaveStoreDamage, a_second_damage_on_the_same_second_gets_its_own_aside_name) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  for (int round = 0; round < 3; ++round) {
    WriteBytes(path, "damaged " + std::to_string(round));
    const SaveStore::OpenResult opened = SaveStore::Open(path);
    ASSERT_EQ(opened.status, SaveStore::OpenStatus::Recovered) << opened.message;
  }
  EXPECT_EQ(AsideCopies(folder.Path()).size(), 3U);
}

TEST(SaveStoreDamage, unusable_location_keeps_the_store_working_in_memory_with_a_message) {
  const TempFolder folder;
  struct Case {
    const char* what;
    fs::path path;
  };
  fs::create_directory(folder / "a folder");
  const std::vector<Case> cases{
      {"missing folder", folder / "no such folder" / "save.db"},
      {"path is a folder", folder / "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore::OpenResult opened = SaveStore::Open(c.path);
    EXPECT_EQ(opened.status, SaveStore::OpenStatus::MemoryOnly);
    EXPECT_NE(opened.message.find(c.path.string()), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("progress cannot be saved"), std::string::npos) << opened.message;
    EXPECT_FALSE(opened.store.IsPersistent());
    opened.store.SetInt("coins", 4);
    // Flush has no file to write to here and must leave the value readable.
    opened.store.Flush();
    EXPECT_EQ(opened.store.GetInt("coins"), 4);
  }
  // Opening must not create the missing parent folder, nor move or replace a folder that stands
  // where the file should be.
  EXPECT_FALSE(fs::exists(folder / "no such folder"));
  EXPECT_TRUE(fs::is_directory(folder / "a folder"));
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
}

}  // namespace
}  // namespace engine
