/*
 * Asks the operating system what can be done with a save file and its logs, and carries out copies
 * and renames meant to survive a crash. Probe only looks and changes nothing. The durable steps
 * build on each other: CopyFileDurably writes and syncs a temporary file, then ReplaceFile renames
 * it and syncs the folder. Those steps report failure as text, and an empty string means success.
 */
#include "engine/store/SaveFileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::strerror(error); }

fs::path FolderOf(const fs::path& path) {
  // A bare name such as "progress.db" has no parent, and an empty path cannot be opened or
  // checked, so the current folder stands in.
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

SaveFileAccess SaveFileAccess::Probe(const fs::path& path) {
  SaveFileAccess access;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  access.exists = fs::exists(status);
  if (access.exists && !fs::is_regular_file(status)) {
    access.unreadable = "is not a file";
    return access;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path log = path.string() + suffix;
    // Looks at the link itself, so a symbolic link counts as a log that is not a file, even when
    // its target is missing.
    const fs::file_status logStatus = fs::symlink_status(log, ec);
    if (!fs::exists(logStatus)) continue;
    if (std::string(suffix) == "-wal") access.logExists = true;
    if (!fs::is_regular_file(logStatus)) {
      access.logProblem = "has a log '" + log.string() + "' that is not a file";
    }
  }
  if (access.exists && ::access(path.c_str(), R_OK) != 0) {
    access.unreadable = "cannot be read (" + ErrnoText(errno) + ")";
    return access;
  }
  // A log and its index are made beside the file: the folder must take new files too.
  if (access.exists && ::access(path.c_str(), W_OK) != 0) {
    access.readOnly = ErrnoText(errno);
  } else if (fs::is_directory(FolderOf(path), ec) && ::access(FolderOf(path).c_str(), W_OK) != 0) {
    access.readOnly = "its folder: " + ErrnoText(errno);
  }
  return access;
}

std::string SyncFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot open '" + path.string() + "': " + ErrnoText(errno);
  const int rc = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  return rc == 0 ? std::string() : "cannot sync '" + path.string() + "': " + ErrnoText(error);
}

std::string ReplaceFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return "cannot rename '" + from.string() + "' to '" + to.string() + "': " + ec.message();
  return SyncFile(FolderOf(to));
}

std::string CopyFileDurably(const fs::path& from, const fs::path& to) {
  const fs::path temporary = to.string() + ".tmp";
  std::error_code ec;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) return "cannot copy '" + from.string() + "': " + ec.message();
  // The content must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (std::string error = SyncFile(temporary); !error.empty()) return error;
  return ReplaceFile(temporary, to);
}

}  // namespace engine
