#pragma once
// SlowSyncVfs: an SQLite VFS that behaves like the platform's own but makes every fsync take
// at least a given time, to reproduce a phone's slow flash storage on a fast machine. While
// the object lives, SaveStore::Open(path, {.vfs = vfs.Name()}) puts it under a store; tests and the
// benchmark use it to show a flush does not stall the frame however long the fsync takes.
// It must outlive every store opened with it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SlowSyncVfs {
 public:
  SlowSyncVfs(std::string name, std::chrono::microseconds syncDelay);
  ~SlowSyncVfs();
  SlowSyncVfs(const SlowSyncVfs&) = delete;
  SlowSyncVfs& operator=(const SlowSyncVfs&) = delete;

  [[nodiscard]] const std::string& Name() const;
  // False when SQLite refused the registration (e.g. the name is taken).
  [[nodiscard]] bool Registered() const;
  [[nodiscard]] std::uint64_t SyncCount() const;

  struct Impl;  // shared with the VFS callbacks in the .cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
