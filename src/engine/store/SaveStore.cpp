/*
 * Keeps the player's values in a map that answers the reads, and collects changes beside it in a
 * batch that Flush hands to the writer. Having a writer is what makes a store persistent: without
 * one, setters and deletes touch the map alone, and Flush, WaitForWrites and Close do nothing.
 * Open decides which case applies: it tries the file, then for a damaged one the backup copy and a
 * fresh file, and otherwise falls back to memory. Close flushes, stops the writer and drops it;
 * move assignment and the destructor rely on it.
 */
#include "engine/store/SaveStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/store/SaveDatabase.h"
#include "engine/store/SaveFileAccess.h"

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& path) { return "save file '" + path.string() + "'"; }

// When a file was last written, in local time, for telling the player how old a copy is.
std::string ModifiedAt(const std::filesystem::path& path) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  if (ec) return "an unknown time";
  // The file clock may count from another epoch, so the time is converted to the system clock
  // first.
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
  return buffer;
}

// Messages go to a log one line each, whatever SQLite put in its error text.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return message;
}

}  // namespace

std::filesystem::path SaveStore::BackupPath(const std::filesystem::path& path) { return path.string() + ".backup"; }

SaveStore::OpenResult SaveStore::Open(const std::filesystem::path& path, const SaveOptions& options) {
  // Opened stands unless a branch below changes it; the struct's own default is Created.
  OpenResult result{SaveStore{}, OpenStatus::Opened, {}};
  result.store.path_ = path;
  std::string message;
  const std::filesystem::path backup = BackupPath(path);

  SaveDatabase::Opened opened = SaveDatabase::Open(path, options.vfs);
  if (opened.problem == SaveDatabase::Problem::Damaged) {
    message = Describe(path) + " " + opened.reason;
    std::string error;
    const auto aside = SaveDatabase::MoveAside(path, error);
    if (aside) {
      message += "; moved it to '" + aside->string() + "'";
      bool restored = false;
      std::error_code ec;
      if (std::filesystem::exists(backup, ec)) {
        const std::string when = ModifiedAt(backup);
        // A copy, not a rename, so the backup stays in place in case the save is damaged again.
        if (std::string copyError = CopyFileDurably(backup, path); !copyError.empty()) {
          message += "; the last good copy could not be used: " + copyError;
        } else if (opened = SaveDatabase::Open(path, options.vfs); opened.problem == SaveDatabase::Problem::None) {
          restored = true;
          result.status = OpenStatus::Restored;
          message += " and went back to the last good copy, from " + when;
        } else {
          message += "; the last good copy " + opened.reason + " too";
          // The bad copy now sits at path, so it is moved aside as well to leave the name free for
          // a fresh file.
          if (opened.problem == SaveDatabase::Problem::Damaged) (void)SaveDatabase::MoveAside(path, error);
        }
      }
      if (!restored) {
        opened = SaveDatabase::Open(path, options.vfs);
        if (opened.problem == SaveDatabase::Problem::None) {
          result.status = OpenStatus::Recovered;
          message += " and started a fresh save";
        } else {
          message += ", but a fresh save " + opened.reason;
        }
      }
    } else {
      message += ", and " + error;
      opened = SaveDatabase::Opened{};
      // A default Opened says None with a null database; without this line the code below would
      // build a writer on it.
      opened.problem = SaveDatabase::Problem::Unavailable;
    }
  } else if (opened.problem == SaveDatabase::Problem::Unavailable) {
    message = Describe(path) + " " + opened.reason;
  } else if (opened.created) {
    result.status = OpenStatus::Created;
  }
  if (!opened.droppedKeys.empty()) {
    message += (message.empty() ? Describe(path) : std::string(";")) +
               " had values the game cannot use; dropped them and kept the rest (" + opened.dropped + ")";
  }

  // Whatever could be read (a read-only file, say) is kept, so the game goes on from it.
  result.store.values_ = std::move(opened.values);
  if (opened.problem == SaveDatabase::Problem::None) {
    result.store.writer_ = std::make_unique<SaveWriter>(
        std::move(opened.database), SaveWriter::Settings{backup, options.backupEvery, options.retryEvery});
    // Dropped values leave the file with the first flush, so they are reported once.
    for (std::string& key : opened.droppedKeys) result.store.pending_.changes.insert_or_assign(std::move(key), std::nullopt);
  } else {
    result.status = OpenStatus::MemoryOnly;
    message += "; progress cannot be saved";
  }
  result.message = OneLine(std::move(message));
  if (!result.message.empty()) result.store.notices_.push_back(result.message);
  return result;
}

SaveStore SaveStore::InMemory() { return SaveStore{}; }

SaveStore::SaveStore(SaveStore&& other) noexcept
    : values_(std::move(other.values_)),
      pending_(std::move(other.pending_)),
      notices_(std::move(other.notices_)),
      writer_(std::move(other.writer_)),
      path_(std::move(other.path_)) {
  // A moved-from map need not be empty and a moved flag keeps its value, so the source gets a new
  // batch and cannot report changes it no longer holds.
  other.pending_ = SaveBatch{};
}

SaveStore& SaveStore::operator=(SaveStore&& other) noexcept {
  // Assigning a store to itself would otherwise stop its writer. For another store, Close first
  // writes out this one's changes, which the moves below would discard.
  if (this != &other) {
    (void)Close();
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    notices_ = std::move(other.notices_);
    writer_ = std::move(other.writer_);
    path_ = std::move(other.path_);
    other.pending_ = SaveBatch{};
  }
  return *this;
}

SaveStore::~SaveStore() {
  // Covers moved-from, closed and in-memory stores.
  if (!writer_) {
    return;
  }
  const std::string error = Close();
  if (!error.empty()) {
    // Nobody is left to hand the message to.
    std::fprintf(stderr, "%s: last changes were not saved: %s\n", Describe(path_).c_str(),
                 error.c_str());
  }
}

// Updates the map at once and, with a writer, notes the change for the next flush. The last value
// per key wins: setting "coins" to 5 and then 7 before a flush leaves one entry, 7.
void SaveStore::Record(std::string_view key, SaveValue value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (writer_) {
    pending_.changes.insert_or_assign(std::string(key), std::move(value));
  }
}

void SaveStore::SetInt(std::string_view key, int value) { Record(key, SaveValue{value}); }

void SaveStore::SetFloat(std::string_view key, float value) { Record(key, SaveValue{value}); }

void SaveStore::SetString(std::string_view key, std::string_view value) {
  Record(key, SaveValue{std::string(value)});
}

int SaveStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  const int* value = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
  return value != nullptr ? *value : fallback;
}

float SaveStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  // Nothing is converted: after SetInt("x", 3), GetFloat("x", 1.5f) gives 1.5.
  const float* value = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
  return value != nullptr ? *value : fallback;
}

std::string SaveStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* value = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return value != nullptr ? *value : std::string(fallback);
}

bool SaveStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return;
  }
  values_.erase(it);
  if (writer_) {
    // The empty optional marks a deletion and replaces a value still waiting under the same key.
    pending_.changes.insert_or_assign(std::string(key), std::nullopt);
  }
}

void SaveStore::DeleteAll() {
  values_.clear();
  // Earlier changes are moot after a wipe, so the batch keeps just the flag and whatever is set
  // later: setting "a", DeleteAll, then setting "b" leaves deleteAll and "b".
  pending_.changes.clear();
  pending_.deleteAll = writer_ != nullptr;
}

std::vector<std::string> SaveStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) {
    keys.push_back(entry.first);  // the map is ordered already
  }
  return keys;
}

void SaveStore::Flush() {
  // Frames without a change submit nothing to the writer.
  if (!writer_ || pending_.Empty()) {
    return;
  }
  // Moving the map hands over its nodes without copying a single key.
  writer_->Submit(std::exchange(pending_, SaveBatch{}));
}

std::vector<std::string> SaveStore::TakeNotices() {
  std::vector<std::string> notices = std::exchange(notices_, {});
  if (writer_) {
    // The writer's notices follow the store's own and get the file's name in front.
    for (std::string& notice : writer_->TakeNotices()) notices.push_back(OneLine(Describe(path_) + ": " + notice));
  }
  return notices;
}

void SaveStore::WaitForWrites() {
  if (writer_) {
    writer_->WaitIdle();
  }
}

std::string SaveStore::Close() {
  if (!writer_) {
    return {};
  }
  // Must come before Stop, so that the last batch is queued while the writer still runs.
  Flush();
  std::string error = writer_->Stop();
  // From here IsPersistent is false, setters no longer collect changes and a second Close returns
  // an empty string.
  writer_.reset();
  pending_ = SaveBatch{};
  return error;
}

SaveWriterStats SaveStore::WriterStats() const {
  return writer_ ? writer_->Stats() : SaveWriterStats{};
}

}  // namespace engine
