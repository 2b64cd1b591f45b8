// Saved-state store: how long the frame thread spends inside Flush() with 50 changed keys,
// next to how long the writer thread's commit of the same batch takes, on this machine's disk
// and with every fsync slowed to a phone's 30 ms. BM_CommitOnFrameThread is the same commit
// done inline, i.e. the stall a flush would cause without the writer thread.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/store/SaveDatabase.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SlowSyncVfs.h"

namespace {

constexpr int kChangedKeys = 50;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "haystack-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  [[nodiscard]] std::filesystem::path File() const { return path_ / "save.db"; }

 private:
  std::filesystem::path path_;
};

// A realistic save: a few hundred keys, of which one flush touches 50.
void Populate(engine::SaveStore& store) {
  for (int i = 0; i < 400; ++i) {
    store.SetInt("pen." + std::to_string(i) + ".eggs", i);
  }
  store.Flush();
  store.WaitForWrites();
}

void ChangeKeys(engine::SaveStore& store, int round) {
  for (int i = 0; i < kChangedKeys; ++i) {
    store.SetInt("pen." + std::to_string(i * 7) + ".eggs", round * 1000 + i);
  }
}

void BM_FlushFrameShare(benchmark::State& state) {
  const auto syncDelay = std::chrono::milliseconds(state.range(0));
  const engine::SlowSyncVfs vfs{"bench-slow-sync", syncDelay};
  const BenchFolder folder;
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(folder.File(), {.vfs = vfs.Name()});
  if (!opened.store.IsPersistent() || !vfs.Registered()) {
    state.SkipWithError(opened.message.empty() ? "cannot register the VFS" : opened.message.c_str());
    return;
  }
  engine::SaveStore& store = opened.store;
  Populate(store);
  const engine::SaveWriterStats before = store.WriterStats();

  double longestFlush = 0.0;
  int round = 0;
  for (auto _ : state) {
    ChangeKeys(store, ++round);
    const auto start = std::chrono::steady_clock::now();
    store.Flush();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    longestFlush = std::max(longestFlush, seconds);
    state.SetIterationTime(seconds);
    store.WaitForWrites();  // outside the timed part: one commit per flush, measured below
  }

  const engine::SaveWriterStats after = store.WriterStats();
  const auto commits = static_cast<double>(after.transactions - before.transactions);
  const double commitSeconds =
      std::chrono::duration<double>(after.totalCommit - before.totalCommit).count();
  state.counters["flush_max_us"] = longestFlush * 1e6;
  state.counters["commit_ms"] = commits > 0 ? commitSeconds / commits * 1e3 : 0.0;
  state.counters["fsync_ms"] = static_cast<double>(syncDelay.count());
  state.counters["keys"] = kChangedKeys;
}
BENCHMARK(BM_FlushFrameShare)->Arg(0)->Arg(30)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

void BM_CommitOnFrameThread(benchmark::State& state) {
  const auto syncDelay = std::chrono::milliseconds(state.range(0));
  const engine::SlowSyncVfs vfs{"bench-slow-sync-inline", syncDelay};
  const BenchFolder folder;
  engine::SaveDatabase::Opened opened = engine::SaveDatabase::Open(folder.File(), vfs.Name());
  if (!opened.database) {
    state.SkipWithError(opened.reason.c_str());
    return;
  }
  int round = 0;
  for (auto _ : state) {
    engine::SaveBatch batch;
    for (int i = 0; i < kChangedKeys; ++i) {
      batch.changes.emplace("pen." + std::to_string(i * 7) + ".eggs", engine::SaveValue{++round});
    }
    const std::string error = opened.database->Commit(batch);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["fsync_ms"] = static_cast<double>(syncDelay.count());
}
BENCHMARK(BM_CommitOnFrameThread)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
