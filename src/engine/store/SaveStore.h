#pragma once
// SaveStore: the player's saved state as int, float and string values by key, kept in an
// SQLite file. Reads and writes go to an in-memory map on the calling (frame) thread, so a
// write is visible at once; Flush() hands a snapshot of what changed since the last flush to
// a writer thread, which commits it as one transaction. The frame thread's share of a flush
// is moving that snapshot into a queue (microseconds), however slow the device's fsync is.
// Destroying the store flushes and waits for the writer, so a clean exit loses nothing; a
// crash at any moment leaves the file as it was after some completed flush.
//
// Open() never fails hard: a damaged file is moved aside and the store starts fresh, and when
// no file can be used at all the store keeps working in memory; either way the result carries
// a one-line message for the log. One thread uses a store; it is movable, not copyable.
//
//   auto opened = engine::SaveStore::Open(savesFolder / "progress.db");
//   if (!opened.message.empty()) { log(opened.message); }
//   engine::SaveStore store = std::move(opened.store);
//   store.SetInt("coins", store.GetInt("coins", 0) + 5);
//   store.Flush();

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveBatch.h"
#include "engine/store/SaveWriter.h"

namespace engine {

class SaveStore {
 public:
  enum class OpenStatus {
    Opened,        // an existing save file was read
    Created,       // there was no save file (or it was empty); a new one was made
    Recovered,     // the file was damaged: moved aside, a fresh one was made
    MemoryOnly,    // no file can be used; the store works but nothing is kept
  };
  struct OpenResult;

  // vfs names an SQLite VFS to open the file with (empty: the platform's own); tests and
  // benchmarks use it to put a SlowSyncVfs under the store.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path,
                                       std::string_view vfs = {});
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
  void Flush();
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
