#pragma once
// SaveDatabase: the SQLite file behind a SaveStore. Opening checks the file (PRAGMA
// quick_check, this game's application id, format version, and every row's type) and loads
// all values; Commit applies one batch as one transaction. The file runs in WAL mode with
// synchronous=FULL: a commit is a single append and fsync of the log (a rollback journal
// needs several fsyncs per commit), and a crash at any point leaves the last committed state.
//
// Used by SaveStore (opening, on the caller's thread) and then only by SaveWriter's thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    Unavailable,  // cannot be used right now (locked, I/O error, no such folder): leave it
  };

  struct Opened {
    std::unique_ptr<SaveDatabase> database;  // null unless problem is None
    Values values;
    bool created = false;  // the file was new or empty
    Problem problem = Problem::None;
    std::string reason;  // what is wrong, for the one-line message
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

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  explicit SaveDatabase(Connection connection);

  [[nodiscard]] std::string Prepare();
  [[nodiscard]] std::string ApplyBatch(const SaveBatch& batch);

  Connection db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
};

}  // namespace engine
