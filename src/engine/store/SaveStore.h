#pragma once
// SaveStore: the player's saved state as int, float and string values by key, kept in an
// SQLite file. Reads and writes go to an in-memory map on the calling (frame) thread, so a
// write is visible at once; Flush() hands a snapshot of what changed since the last flush to
// a writer thread, which commits it as one transaction. The frame thread's share of a flush
// is moving that snapshot into a queue (microseconds), however slow the device's fsync is.
// Destroying the store flushes and waits for the writer, so a clean exit loses nothing; a
// crash at any moment leaves the file as it was after some completed flush.
//
// The writer keeps a last good copy beside the file (PATH.backup): written at most every few
// minutes while the game changes things, and when the store closes.
//
// Open() never fails hard. A damaged file (unreadable as a database, failing its checks, or
// holding values that do not match the digest written with them) is moved aside and the
// store goes on from the last good copy, or starts fresh without one. A file that is only
// unusable here (read-only disk, another user's file, a log that is not a file) is left
// alone: its values are read where they can be and the store works in memory. A single value
// the game cannot use is dropped, the rest kept. Each case gives a one-line message, which is
// also the store's first notice; later notices say when saving fails and when it works again
// (TakeNotices). One thread uses a store; it is movable, not copyable.
//
//   auto opened = engine::SaveStore::Open(savesFolder / "progress.db");
//   if (!opened.message.empty()) { log(opened.message); }
//   engine::SaveStore store = std::move(opened.store);
//   store.SetInt("coins", store.GetInt("coins", 0) + 5);
//   store.Flush();

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveBatch.h"
#include "engine/store/SaveWriter.h"

namespace engine {

struct SaveOptions {
  // An SQLite VFS to open the file with (empty: the platform's own); tests and benchmarks
  // use it to put a SlowSyncVfs under the store.
  std::string vfs;
  std::chrono::milliseconds backupEvery{std::chrono::minutes(3)};
  std::chrono::milliseconds retryEvery{std::chrono::seconds(2)};
};

class SaveStore {
 public:
  enum class OpenStatus {
    Opened,        // an existing save file was read
    Created,       // there was no save file (or it was empty); a new one was made
    Recovered,     // the file was damaged: moved aside, a fresh one was made
    Restored,      // the file was damaged: moved aside, the last good copy took its place
    MemoryOnly,    // no file can be used; the store works but nothing is kept
  };
  struct OpenResult;
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path, const SaveOptions& options = {});
  // Where the last good copy of the save at `path` is kept.
  [[nodiscard]] static std::filesystem::path BackupPath(const std::filesystem::path& path);
  // A store that never touches the disk, for tests.
  [[nodiscard]] static SaveStore InMemory();

  SaveStore(SaveStore&& other) noexcept;
  SaveStore& operator=(SaveStore&& other) noexcept;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  ~SaveStore();

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // A key holding another type reads as the fallback.
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key, sorted, for state dumps.
  [[nodiscard]] std::vector<std::string> Keys() const;

  // Queues the changes since the last flush for the writer thread and returns at once.
  // The engine does this at the end of every frame.
  void Flush();
  // True while some change has not been handed to the writer.
  [[nodiscard]] bool HasPendingChanges() const { return !pending_.Empty(); }
  // One-line messages for the player since the last call: how the save was opened (when
  // anything was wrong), saving failing, saving working again.
  [[nodiscard]] std::vector<std::string> TakeNotices();
  // Blocks until every flush so far is on disk (or failed: see WriterStats().lastError).
  void WaitForWrites();
  // Flushes, waits and stops the writer; returns the last write error or an empty string.
  // Later writes stay in memory only. The destructor does this too.
  std::string Close();

  [[nodiscard]] bool IsPersistent() const { return writer_ != nullptr; }
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] SaveWriterStats WriterStats() const;

 private:
  SaveStore() = default;
  void Record(std::string_view key, SaveValue value);

  std::map<std::string, SaveValue, std::less<>> values_;
  SaveBatch pending_;
  std::vector<std::string> notices_;
  std::unique_ptr<SaveWriter> writer_;
  std::filesystem::path path_;
};

struct SaveStore::OpenResult {
  SaveStore store;
  OpenStatus status = OpenStatus::Created;
  // Empty when all went well; otherwise one line naming the file and the problem.
  std::string message;
};

}  // namespace engine
