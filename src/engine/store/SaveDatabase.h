#pragma once
// SaveDatabase: the SQLite file behind a SaveStore. Opening checks the file (PRAGMA
// quick_check, this game's application id, format version, every row's type and the digest
// of the values) and loads all values; Commit applies one batch, with the new digest, as one
// transaction. The file runs in WAL mode with synchronous=FULL: a commit is a single append
// and fsync of the log (a rollback journal needs several fsyncs per commit), and a crash at
// any point leaves the last committed state. The log is kept small (checkpoints every few
// hundred pages, truncated to a limit) so a full disk is not filled by it.
//
// Used by SaveStore (opening, on the caller's thread) and then only by SaveWriter's thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveDatabase {
 public:
  using Values = std::map<std::string, SaveValue, std::less<>>;

  enum class Problem {
    None,
    Damaged,      // not a database, failed checks, foreign or unknown layout: move aside
    Unavailable,  // cannot be used here (read-only, unreadable, locked, no folder): leave it
  };

  struct Opened {
    std::unique_ptr<SaveDatabase> database;  // null unless problem is None
    Values values;       // also kept when the file could be read but not written
    bool created = false;  // the file was new or empty
    Problem problem = Problem::None;
    std::string reason;  // what is wrong, for the one-line message
    // Rows whose value the game cannot use: left out of `values`, and what was wrong.
    std::vector<std::string> droppedKeys;
    std::string dropped;
  };

  // vfs: the SQLite VFS name, empty for the default one.
  [[nodiscard]] static Opened Open(const std::filesystem::path& path, std::string_view vfs);

  // Renames path and its log files to PATH.damaged-YYYYMMDD-HHMMSS (the log keeps the same
  // suffix so the copy still opens as it was). Returns the new name, or nullopt with error set.
  [[nodiscard]] static std::optional<std::filesystem::path> MoveAside(
      const std::filesystem::path& path, std::string& error);

  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;
  ~SaveDatabase();

  // Applies the batch in one transaction; returns an empty string or what went wrong.
  [[nodiscard]] std::string Commit(const SaveBatch& batch);
  // Writes a compact copy of the committed state to `target` (VACUUM INTO a file beside it,
  // synced, then renamed into place); returns an empty string or what went wrong.
  [[nodiscard]] std::string Backup(const std::filesystem::path& target);
  // Folds the log into the file and shortens it: space back after a full disk.
  void Checkpoint();

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using RowDigests = std::map<std::string, std::uint64_t, std::less<>>;
  // A batch's effect on the digests, kept apart until its transaction commits.
  struct DigestUpdate {
    bool cleared = false;
    std::map<std::string, std::optional<std::uint64_t>, std::less<>> rows;
    std::uint64_t digest = 0;
  };

  explicit SaveDatabase(Connection connection);

  [[nodiscard]] std::string Prepare();
  [[nodiscard]] std::string ApplyBatch(const SaveBatch& batch, DigestUpdate& update);

  Connection db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  Statement writeDigest_;
  Statement vacuumInto_;
  RowDigests rowDigests_;  // the committed rows' digests; their sum is digest_
  std::uint64_t digest_ = 0;
};

}  // namespace engine
