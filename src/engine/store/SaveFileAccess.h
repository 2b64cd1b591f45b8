#pragma once
// SaveFileAccess: what the operating system allows with a save file before SQLite is asked,
// so a file that is only unusable here (a read-only disk, another user's file, a log that is
// not a file) is told apart from a damaged one; and the durable file steps of a backup.

#include <filesystem>
#include <string>

namespace engine {

struct SaveFileAccess {
  bool exists = false;     // the main file is there
  bool logExists = false;  // a write-ahead log is beside it
  std::string unreadable;  // why the file cannot be read at all, or empty
  std::string readOnly;    // why it cannot be written (nor created), or empty
  std::string logProblem;  // why a log beside it cannot be used, or empty

  [[nodiscard]] static SaveFileAccess Probe(const std::filesystem::path& path);
};

// Makes a file's content (or a folder's entries) durable; an empty string or what failed.
[[nodiscard]] std::string SyncFile(const std::filesystem::path& path);
// Renames `from` over `to` and makes the new name durable.
[[nodiscard]] std::string ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies `from` to `to` (replacing it) through a temporary file beside it, durably.
[[nodiscard]] std::string CopyFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
