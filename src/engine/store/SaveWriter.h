#pragma once
// SaveWriter: the thread that makes SaveStore flushes durable, so the frame thread never waits
// for a commit's fsync (tens of milliseconds on a phone). Submit() queues a batch and returns
// at once; the thread commits queued batches in order. Batches that queued up while a commit
// was running are folded into one transaction: the file then goes straight to the state after
// the newest of them, which is still the state after a completed flush.
//
// A failed commit (disk full, I/O error) is kept and retried, with the next batch or after a
// pause, so no change is dropped while the game keeps running; the first failure and the
// recovery are each reported once as a notice. After commits, and at most every few minutes,
// the thread keeps a copy of the file as its last good backup; it writes one more on Stop().

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SaveBatch.h"

namespace engine {

class SaveDatabase;

struct SaveWriterStats {
  std::uint64_t batchesSubmitted = 0;
  std::uint64_t batchesCommitted = 0;
  std::uint64_t transactions = 0;
  std::uint64_t failedTransactions = 0;
  std::uint64_t backups = 0;
  std::chrono::nanoseconds lastCommit{0};
  std::chrono::nanoseconds totalCommit{0};
  std::chrono::nanoseconds longestCommit{0};
  std::string lastError;        // empty once a later commit succeeds
  std::string lastBackupError;  // empty once a later backup succeeds
};

class SaveWriter {
 public:
  struct Settings {
    std::filesystem::path backup;  // where the last good copy goes; empty: none is kept
    std::chrono::milliseconds backupEvery{std::chrono::minutes(3)};
    std::chrono::milliseconds retryEvery{std::chrono::seconds(2)};
  };

  SaveWriter(std::unique_ptr<SaveDatabase> database, Settings settings);
  // Stops the thread if Stop() was not called.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void Submit(SaveBatch batch);
  // Blocks until every submitted batch has been committed or has failed.
  void WaitIdle();
  [[nodiscard]] SaveWriterStats Stats() const;
  // The one-line notices since the last call: saving failed, saving works again.
  [[nodiscard]] std::vector<std::string> TakeNotices();
  // Commits everything still queued (and retries a failed batch once), writes the backup,
  // then ends the thread. Returns the error of the last commit, or an empty string. Submit
  // no more after this.
  std::string Stop();

 private:
  using Clock = std::chrono::steady_clock;

  void Run();
  // Writer thread, without the lock.
  void BackUp();
  [[nodiscard]] bool BackupDue() const;

  std::unique_ptr<SaveDatabase> database_;
  Settings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<SaveBatch> queue_;
  std::optional<SaveBatch> failed_;  // writer thread only
  std::uint64_t failedBatchCount_ = 0;  // writer thread only
  bool changedSinceBackup_ = false;  // writer thread only
  std::optional<Clock::time_point> lastBackup_;  // writer thread only
  bool committing_ = false;  // a commit, and the copy after it, is under way
  bool stopping_ = false;
  SaveWriterStats stats_;
  std::vector<std::string> notices_;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace engine
