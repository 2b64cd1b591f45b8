/*
 * Checks what SaveStore promises its callers: exact values, types, deletions, key order, moves,
 * closing and flushing. Tests that use a file mostly write in an inner scope, so that the store
 * closes, and then reopen the path through OpenExpecting to compare what reached the disk. The
 * index of a SaveValue (0 int, 1 float, 2 string) ties the test data to the Read helper. The last
 * two tests run on a SlowSyncVfs, which makes the fsync slow enough to show the order of queued
 * flushes and that Flush does not wait.
 */
#include "engine/store/SaveStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/store/SlowSyncVfs.h"
#include "engine/store/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// A wrong status is recorded as a non-fatal failure and the store is still returned, so the
// calling test continues with it.
SaveStore OpenExpecting(const std::filesystem::path& path, SaveStore::OpenStatus status) {
  SaveStore::OpenResult opened = SaveStore::Open(path);
  EXPECT_EQ(opened.status, status) << opened.message;
  // A member of a local object is not moved implicitly on return, so the std::move is needed.
  return std::move(opened.store);
}

// Floats compare by bit pattern so -0 and +0 count as different; NaN matches any NaN.
bool SameValue(const SaveValue& a, const SaveValue& b) {
  // Has to come first: std::get below throws if b holds another type than a.
  if (a.index() != b.index()) {
    return false;
  }
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return (std::isnan(*fa) && std::isnan(fb)) ||
           std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
  }
  return a == b;
}

// type is the index of the wanted alternative in SaveValue. The fallbacks differ from the values
// stored by the tests that call this, so a missing key or a wrong type shows up as a mismatch.
SaveValue Read(const SaveStore& store, std::string_view key, std::size_t type) {
  switch (type) {
    case 0:
      return store.GetInt(key, -77);
    case 1:
      return store.GetFloat(key, -77.0f);
    default:
      return store.GetString(key, "fallback");
  }
}

// The key doubles as the label in failure messages. Keys must be distinct, since the round-trip
// test compares the number of stored keys with the number of cases.
struct RoundTripCase {
  std::string key;
  SaveValue value;
};

std::vector<RoundTripCase> RoundTripCases() {
  using namespace std::string_literals;
  // The s suffix keeps the full length of a literal: "before\0after" has 12 characters, while a
  // plain C string would end after 6. The unicode case mixes two-, three- and four-byte UTF-8
  // sequences. NaN needs its own case because SQLite turns a bound NaN into NULL.
  return {
      {"int zero", 0},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"int negative", -12345},
      {"float tenth", 0.1f},
      {"float negative zero", -0.0f},
      {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float minus infinity", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", ""s},
      {"string unicode", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x94"s},
      {"string control characters", "line\nbreak\ttab\r"s},
      {"string embedded nul", "before\0after"s},
      {"string long", std::string(100000, 'x')},
  };
}

// Picks the setter from the type the variant holds, so the store receives the value as exactly
// that type.
void Store(SaveStore& store, const RoundTripCase& c) {
  if (const int* i = std::get_if<int>(&c.value)) {
    store.SetInt(c.key, *i);
  } else if (const float* f = std::get_if<float>(&c.value)) {
    store.SetFloat(c.key, *f);
  } else {
    store.SetString(c.key, std::get<std::string>(c.value));
  }
}

TEST(SaveStore, every_type_round_trips_exactly_in_memory_and_through_the_file) {
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    for (const RoundTripCase& c : RoundTripCases()) {
      Store(store, c);
      // Read back before the flush, so pending changes have to be visible at once.
      EXPECT_TRUE(SameValue(Read(store, c.key, c.value.index()), c.value)) << c.key << " before flush";
    }
    store.Flush();
  }
  const SaveStore reopened = OpenExpecting(path, SaveStore::OpenStatus::Opened);
  for (const RoundTripCase& c : RoundTripCases()) {
    EXPECT_TRUE(reopened.HasKey(c.key)) << c.key;
    EXPECT_TRUE(SameValue(Read(reopened, c.key, c.value.index()), c.value)) << c.key << " after reopen";
  }
  // Equal counts show that no extra key came back from the file.
  EXPECT_EQ(reopened.Keys().size(), RoundTripCases().size());
}

TEST(SaveStore, reading_a_key_as_another_type_gives_the_fallback) {
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    store.SetInt("as int", 5);
    store.SetFloat("as float", 5.0f);
    store.SetString("as string", "5");
  }
  const SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
  // The position in each array is the type index, so stored == asked means a read with the right
  // type. The other six of the nine pairs must give the fallback, even though "5", 5 and 5.0f
  // could be converted into one another.
  const std::array<std::string, 3> keys{"as int", "as float", "as string"};
  const std::array<SaveValue, 3> fallbacks{SaveValue{-77}, SaveValue{-77.0f}, SaveValue{std::string("fallback")}};
  for (std::size_t stored = 0; stored < 3; ++stored) {
    for (std::size_t asked = 0; asked < 3; ++asked) {
      if (stored != asked) {
        EXPECT_TRUE(SameValue(Read(store, keys[stored], asked), fallbacks[asked]))
            << keys[stored] << " read as type " << asked;
      }
    }
  }
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  EXPECT_FALSE(store.HasKey("missing"));
}

TEST(SaveStore, writing_another_type_replaces_the_value_and_its_type) {
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    store.SetInt("slot", 4);
    // This flush sends the int to the writer first, so the string has to replace a value already
    // handed over, not merely one still pending.
    store.Flush();
    store.SetString("slot", "hay");
    EXPECT_EQ(store.GetInt("slot", -1), -1);
  }
  const SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
  EXPECT_EQ(store.GetString("slot"), "hay");
  EXPECT_EQ(store.GetInt("slot", -1), -1);
}

TEST(SaveStore, deleting_one_key_or_all_keys_lasts_after_reopening) {
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.Flush();
    store.DeleteKey("b");
    // Deleting an unknown key is allowed and must not disturb the other changes in the flush.
    store.DeleteKey("never existed");
    store.SetInt("unsaved", 9);
    store.DeleteKey("unsaved");  // set and deleted between flushes: never reaches the file
    EXPECT_FALSE(store.HasKey("b"));
    store.Flush();
  }
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("after", 7);  // same flush as the delete-all: must survive it
    store.Flush();
  }
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
    store.DeleteAll();  // not flushed: the clean exit still writes it
  }
  // The temporary store is closed at the end of this statement.
  EXPECT_TRUE(OpenExpecting(path, SaveStore::OpenStatus::Opened).Keys().empty());
}

TEST(SaveStore, keys_with_quotes_and_sql_are_stored_verbatim) {
  const std::vector<std::string> tricky{
      "'; DROP TABLE kv; --",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "\"double\" and 'single' quotes",
      "%_ like wildcards",
      "?1 :name @param $var",
      "",
      "back\\slash",
  };
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    for (const std::string& key : tricky) {
      // The value is built from its key, so values that ended up under the wrong key would be
      // noticed.
      store.SetString(key, key + " value");
    }
  }
  const SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
  // A std::set of strings sorts by byte value, the order in which Keys lists them, so the expected
  // list needs no sorting by hand.
  const std::set<std::string> sorted(tricky.begin(), tricky.end());
  EXPECT_EQ(store.Keys(), std::vector<std::string>(sorted.begin(), sorted.end()));
  for (const std::string& key : tricky) {
    EXPECT_EQ(store.GetString(key), key + " value") << key;
  }
}

// The order goes byte by byte: capital 'P' comes before 'a', and "pen.10" before "pen.2" because
// '1' is less than '2'. Numbers inside keys are not compared as numbers.
TEST(SaveStore, keys_are_listed_in_sorted_order) {
  SaveStore store = SaveStore::InMemory();
  for (const char* key : {"pen.2", "coins", "Pen.1", "pen.10", "a"}) {
    store.SetInt(key, 1);
  }
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Pen.1", "a", "coins", "pen.10", "pen.2"}));
}

TEST(SaveStore, in_memory_store_reads_writes_and_deletes_without_a_file) {
  SaveStore store = SaveStore::InMemory();
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("coins", 3);
  store.SetFloat("speed", 1.5f);
  store.Flush();
  // With no file behind the store there is nothing to wait for, so this must return and not block.
  store.WaitForWrites();
  EXPECT_EQ(store.GetInt("coins"), 3);
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  store.DeleteKey("coins");
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"speed"}));
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.Close(), "");
}

// One change is made before the move and one after it, and both must end up in first.db. After the
// assignment b stands for that file as well, and second.db keeps just what b had written.
TEST(SaveStore, moving_a_store_keeps_its_file_and_unflushed_changes) {
  const TempFolder folder;
  const auto first = folder / "first.db";
  const auto second = folder / "second.db";
  {
    SaveStore a = OpenExpecting(first, SaveStore::OpenStatus::Created);
    a.SetInt("in first", 1);
    SaveStore moved = std::move(a);
    moved.SetInt("also in first", 2);
    SaveStore b = OpenExpecting(second, SaveStore::OpenStatus::Created);
    b.SetInt("in second", 3);
    b = std::move(moved);  // b's own pending change is written to second.db first
    EXPECT_EQ(b.Path(), first);
    EXPECT_TRUE(b.IsPersistent());
  }
  EXPECT_EQ(OpenExpecting(first, SaveStore::OpenStatus::Opened).Keys(),
            (std::vector<std::string>{"also in first", "in first"}));
  EXPECT_EQ(OpenExpecting(second, SaveStore::OpenStatus::Opened).Keys(),
            (std::vector<std::string>{"in second"}));
}

TEST(SaveStore, close_writes_everything_and_later_changes_stay_in_memory) {
  const TempFolder folder;
  const auto path = folder / "save.db";
  {
    SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Created);
    store.SetInt("kept", 1);
    // An empty string from Close means that no error occurred.
    EXPECT_EQ(store.Close(), "");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("memory only", 2);
    // Flushing a closed store must neither fail nor reach the file, as the reopened key list
    // confirms.
    store.Flush();
    EXPECT_EQ(store.GetInt("memory only"), 2);
  }
  EXPECT_EQ(OpenExpecting(path, SaveStore::OpenStatus::Opened).Keys(),
            (std::vector<std::string>{"kept"}));
}

TEST(SaveStore, flushes_queued_behind_a_slow_fsync_land_in_order) {
  // Declared before the store and so destroyed after it, because SQLite uses the VFS until the
  // connection is closed.
  const SlowSyncVfs vfs{"haystack-slow-order", std::chrono::milliseconds(5)};
  ASSERT_TRUE(vfs.Registered());
  const TempFolder folder;
  const auto path = folder / "save.db";
  constexpr int kFlushes = 30;
  {
    SaveStore::OpenResult opened = SaveStore::Open(path, {.vfs = vfs.Name()});
    ASSERT_EQ(opened.status, SaveStore::OpenStatus::Created) << opened.message;
    SaveStore& store = opened.store;
    for (int i = 0; i < kFlushes; ++i) {
      store.SetInt("counter", i);
      store.SetInt("flush." + std::to_string(i), i);
      // Removes a key set one flush earlier: i = 3 deletes flush.2 and i = 7 deletes flush.6. If
      // two batches were applied in the wrong order, the deleted key would come back.
      if (i % 4 == 3) {
        store.DeleteKey("flush." + std::to_string(i - 1));
      }
      // At i = 15 this also wipes counter and flush.15, set a few lines above, so changes made
      // before a delete-all in the same flush must go and those made after it must stay.
      if (i == kFlushes / 2) {
        store.DeleteAll();
        store.SetInt("restart", i);
      }
      store.Flush();
    }
    store.WaitForWrites();
    const SaveWriterStats stats = store.WriterStats();
    // Each round changes something, so each Flush submits one batch.
    EXPECT_EQ(stats.batchesSubmitted, std::uint64_t{kFlushes});
    EXPECT_EQ(stats.batchesCommitted, std::uint64_t{kFlushes});
    // The writer may combine several waiting batches into one transaction, so there can be fewer
    // transactions than batches, but not more.
    EXPECT_LE(stats.transactions, stats.batchesCommitted);
    EXPECT_EQ(stats.lastError, "");
  }
  // A count of zero would mean that the slow VFS was not in use and the order had not been put to
  // the test.
  EXPECT_GT(vfs.SyncCount(), 0U);
  const SaveStore store = OpenExpecting(path, SaveStore::OpenStatus::Opened);
  EXPECT_EQ(store.GetInt("counter", -1), kFlushes - 1);
  EXPECT_EQ(store.GetInt("restart", -1), kFlushes / 2);
  for (int i = 0; i < kFlushes; ++i) {
    // The wipe removes 0 to 15, and the later single deletes remove 18, 22 and 26. That leaves 16,
    // 17, 19, 20, 21, 23, 24, 25, 27, 28 and 29. The i + 1 bound matters if kFlushes changes, as
    // the last key may then have no later round to delete it.
    const bool deleted = i <= kFlushes / 2 || (i % 4 == 2 && i + 1 < kFlushes);
    EXPECT_EQ(store.HasKey("flush." + std::to_string(i)), !deleted) << i;
  }
}

TEST(SaveStore, flush_returns_long_before_a_slow_fsync_finishes) {
  constexpr auto kSyncDelay = std::chrono::milliseconds(40);
  const SlowSyncVfs vfs{"haystack-slow-share", kSyncDelay};
  ASSERT_TRUE(vfs.Registered());
  const TempFolder folder;
  SaveStore::OpenResult opened = SaveStore::Open(folder / "save.db", {.vfs = vfs.Name()});
  ASSERT_EQ(opened.status, SaveStore::OpenStatus::Created) << opened.message;
  SaveStore& store = opened.store;
  for (int i = 0; i < 50; ++i) {
    store.SetInt("key." + std::to_string(i), i);
  }
  const auto start = std::chrono::steady_clock::now();
  store.Flush();
  // Taken before WaitForWrites, so it covers the caller's share alone.
  const auto frameShare = std::chrono::steady_clock::now() - start;
  store.WaitForWrites();
  // The budget is 0.1 ms (see the store benchmark); this bound only has to hold on a loaded
  // CI machine under sanitizers, and still fails if Flush waited for the fsync.
  EXPECT_LT(frameShare, std::chrono::milliseconds(10));
  // Shows that the commit really took the slow path. Without it, the bound above would also pass
  // with a fast fsync.
  EXPECT_GE(store.WriterStats().lastCommit, kSyncDelay);
}

}  // namespace
}  // namespace engine
