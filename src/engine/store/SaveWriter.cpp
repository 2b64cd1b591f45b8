#include "engine/store/SaveWriter.h"

#include <pthread.h>
#include <sched.h>

#include "engine/store/SaveDatabase.h"

namespace engine {

SaveWriter::SaveWriter(std::unique_ptr<SaveDatabase> database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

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

void SaveWriter::Run() {
  // Waking this thread must not preempt the frame thread that woke it: a batch-scheduled
  // thread runs on the next free slice instead of taking over the waker's core, which would
  // put this thread's SQL work inside the frame's Flush() call. Best effort.
  sched_param param{};
  param.sched_priority = 0;
  (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);

  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      if (stopping_ && failed_) {
        // One last try at exit for changes whose commit failed earlier.
        queue_.emplace_back();
      } else if (stopping_) {
        return;
      }
    }
    // Everything queued so far goes into one transaction, after any batch that failed.
    SaveBatch batch = failed_ ? std::move(*failed_) : SaveBatch{};
    std::uint64_t count = failedBatchCount_;
    failed_.reset();
    for (SaveBatch& queued : queue_) {
      batch.Absorb(std::move(queued));
      ++count;
    }
    queue_.clear();
    committing_ = true;
    const bool finalTry = stopping_;
    lock.unlock();

    const auto start = std::chrono::steady_clock::now();
    std::string error = batch.Empty() ? std::string() : database_->Commit(batch);
    const auto took = std::chrono::steady_clock::now() - start;

    lock.lock();
    committing_ = false;
    ++stats_.transactions;
    stats_.lastCommit = took;
    stats_.totalCommit += took;
    stats_.longestCommit = std::max<std::chrono::nanoseconds>(stats_.longestCommit, took);
    if (error.empty()) {
      stats_.batchesCommitted += count;
      stats_.lastError.clear();
      failedBatchCount_ = 0;
    } else {
      ++stats_.failedTransactions;
      stats_.lastError = std::move(error);
      if (!finalTry) {
        failed_ = std::move(batch);
        failedBatchCount_ = count;
      } else {
        failedBatchCount_ = 0;  // nothing more can be done at exit
      }
    }
    if (queue_.empty()) {
      idle_.notify_all();
    }
    if (finalTry && queue_.empty() && !failed_) {
      return;
    }
  }
}

}  // namespace engine
