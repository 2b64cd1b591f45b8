#include "engine/store/SaveWriter.h"

#include <pthread.h>
#include <sched.h>

#include "engine/store/SaveDatabase.h"

namespace engine {

SaveWriter::SaveWriter(std::unique_ptr<SaveDatabase> database, Settings settings)
    : database_(std::move(database)), settings_(std::move(settings)) {
  std::error_code ec;
  // A copy already there counts as fresh; without one the first commit makes it.
  if (!settings_.backup.empty() && std::filesystem::exists(settings_.backup, ec)) lastBackup_ = Clock::now();
  thread_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() { (void)Stop(); }

std::string SaveWriter::Stop() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  const std::lock_guard lock(mutex_);
  return stats_.lastError;
}

void SaveWriter::Submit(SaveBatch batch) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
    ++stats_.batchesSubmitted;
  }
  wake_.notify_one();
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !committing_; });
}

SaveWriterStats SaveWriter::Stats() const {
  const std::lock_guard lock(mutex_);
  return stats_;
}

std::vector<std::string> SaveWriter::TakeNotices() {
  const std::lock_guard lock(mutex_);
  return std::exchange(notices_, {});
}

bool SaveWriter::BackupDue() const {
  if (settings_.backup.empty() || !changedSinceBackup_ || !stats_.lastError.empty()) return false;
  return !lastBackup_ || Clock::now() - *lastBackup_ >= settings_.backupEvery;
}

void SaveWriter::BackUp() {
  std::string error = database_->Backup(settings_.backup);
  const std::lock_guard lock(mutex_);
  if (error.empty()) {
    ++stats_.backups;
    changedSinceBackup_ = false;
    lastBackup_ = Clock::now();
  } else if (stats_.lastBackupError.empty()) {
    notices_.push_back("cannot keep a copy of the save: " + error);
  }
  stats_.lastBackupError = std::move(error);
}

void SaveWriter::Run() {
  // Waking this thread must not preempt the frame thread that woke it: a batch-scheduled
  // thread runs on the next free slice instead of taking over the waker's core, which would
  // put this thread's SQL work inside the frame's Flush() call. Best effort.
  sched_param param{};
  param.sched_priority = 0;
  (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);

  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [this] { return stopping_ || !queue_.empty(); };
    if (failed_) {
      // Changes that failed are tried again after a pause, even when nothing new comes.
      wake_.wait_for(lock, settings_.retryEvery, ready);
    } else {
      wake_.wait(lock, ready);
    }
    if (queue_.empty()) {
      if (failed_) {
        queue_.emplace_back();
      } else {
        lock.unlock();
        if (changedSinceBackup_ && !settings_.backup.empty()) BackUp();  // the copy on quit
        return;
      }
    }
    // Everything queued so far goes into one transaction, after any batch that failed.
    SaveBatch batch = failed_ ? std::move(*failed_) : SaveBatch{};
    std::uint64_t count = failedBatchCount_;
    const bool wasFailing = failed_.has_value();
    failed_.reset();
    for (SaveBatch& queued : queue_) {
      batch.Absorb(std::move(queued));
      ++count;
    }
    queue_.clear();
    committing_ = true;
    const bool finalTry = stopping_;
    lock.unlock();

    const auto start = Clock::now();
    std::string error = batch.Empty() ? std::string() : database_->Commit(batch);
    const auto took = Clock::now() - start;
    if (error.empty() && wasFailing) database_->Checkpoint();  // give back what the log took

    lock.lock();
    ++stats_.transactions;
    stats_.lastCommit = took;
    stats_.totalCommit += took;
    stats_.longestCommit = std::max<std::chrono::nanoseconds>(stats_.longestCommit, took);
    if (error.empty()) {
      if (!stats_.lastError.empty()) notices_.push_back("progress is being saved again");
      stats_.batchesCommitted += count;
      stats_.lastError.clear();
      failedBatchCount_ = 0;
      changedSinceBackup_ = changedSinceBackup_ || !batch.Empty();
    } else {
      ++stats_.failedTransactions;
      if (stats_.lastError.empty()) {
        notices_.push_back("cannot save progress (" + error + "); trying again");
      }
      stats_.lastError = std::move(error);
      if (!finalTry) {
        failed_ = std::move(batch);
        failedBatchCount_ = count;
      } else {
        failedBatchCount_ = 0;  // nothing more can be done at exit
      }
    }
    const bool done = finalTry && queue_.empty() && !failed_;
    if ((done && changedSinceBackup_ && !settings_.backup.empty() && stats_.lastError.empty()) || (!done && BackupDue())) {
      lock.unlock();
      BackUp();
      lock.lock();
    }
    committing_ = false;  // the copy counts as part of the commit for WaitIdle
    if (queue_.empty()) {
      idle_.notify_all();
    }
    if (done) return;
  }
}

}  // namespace engine
