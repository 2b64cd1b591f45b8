#include "engine/store/SaveDatabase.h"

#include <sqlite3.h>

#include <cstring>

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/store/SaveDigest.h"
#include "engine/store/SaveFileAccess.h"

namespace engine {
namespace {

// "HSTK": marks the file as this game's save, so a foreign database at the path is noticed.
constexpr int kApplicationId = 0x4853544B;
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// The log is folded into the file every ~1 MB of changes and cut back to 1 MB after that.
constexpr int kCheckpointPages = 256;
constexpr int kLogSizeLimit = 1 << 20;

enum TypeCode : int { kInt = 0, kFloat = 1, kString = 2 };

// The table enforces that each value's storage class matches its type code. A NaN float is
// stored as NULL, because SQLite turns NaN into NULL when binding.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE kv (
  key TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL,
  value,
  CHECK ((type = 0 AND typeof(value) = 'integer') OR
         (type = 1 AND typeof(value) IN ('real', 'null')) OR
         (type = 2 AND typeof(value) = 'text'))
) WITHOUT ROWID;
)sql";

// The digest of every row's value, one row written with each commit. A save from before it
// existed has no such table: its values are taken as they are and sealed by the next commit.
constexpr const char* kCreateDigest =
    "CREATE TABLE IF NOT EXISTS digest (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL)";
constexpr const char* kCountDigestTables = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'digest'";

struct Failure {
  SaveDatabase::Problem problem;
  std::string reason;
};

SaveDatabase::Problem Classify(int rc, const std::filesystem::path& path) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    // While reading, a plain error comes from the file's own schema ("unknown function",
    // "unsupported file format"): it would fail the same way on every start. A file the
    // system lets us write (checked before) that SQLite will not write claims a format
    // newer than any there is.
    case SQLITE_ERROR:
    case SQLITE_READONLY:
      return SaveDatabase::Problem::Damaged;
    default:
      // Locked, out of memory, an I/O error, a file that cannot be opened here: the file
      // itself may be fine, so it is left where it is.
      (void)path;
      return SaveDatabase::Problem::Unavailable;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db != nullptr && sqlite3_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The system's word says which of "disk I/O error"'s many causes it was.
  const int primary = rc & 0xff;
  const int error = db != nullptr && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
  if (error != 0) {
    text += std::string(" (") + std::strerror(error) + ")";
  }
  return text;
}

// Runs a statement that returns at most a few rows of one text column.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) {
    return rc;
  }
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    rows.emplace_back(text != nullptr ? text : "");
  }
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
  std::vector<std::string> rows;
  const int rc = QueryTexts(db, sql, rows);
  if (rc == SQLITE_OK) {
    out = rows.empty() ? 0 : std::strtoll(rows.front().c_str(), nullptr, 10);
  }
  return rc;
}

// quick_check lists every fault, one per row; the message is one line, so keep the first few.
std::string Summarize(const std::vector<std::string>& rows) {
  constexpr std::size_t kShown = 2;
  std::string summary;
  std::size_t shown = 0;
  std::size_t faults = 0;
  for (const std::string& row : rows) {
    if (row.starts_with("*** in database")) {
      continue;
    }
    ++faults;
    if (shown < kShown) {
      summary += (shown++ == 0 ? "" : "; ") + row;
    }
  }
  if (faults == 0) {
    return "no result";
  }
  if (faults > shown) {
    summary += " (and " + std::to_string(faults - shown) + " more)";
  }
  return summary;
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// Checks an opened file's header and pages; returns nullopt when they are sound.
std::optional<Failure> CheckFile(sqlite3* db, const std::filesystem::path& path, bool& created) {
  auto fail = [&](int rc, std::string what) {
    return Failure{Classify(rc, path), std::move(what) + ": " + ErrorText(db, rc)};
  };
  auto damaged = [](std::string what) {
    return Failure{SaveDatabase::Problem::Damaged, std::move(what)};
  };

  std::vector<std::string> check;
  // A row breaking the table's type check is one bad value, dropped when the rows are read,
  // not damage to the file.
  sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
  const int checked = QueryTexts(db, "PRAGMA quick_check", check);
  std::optional<Failure> unreadable;
  if (checked != SQLITE_OK) unreadable = fail(checked, "cannot be read");  // before the next statement
  sqlite3_exec(db, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);
  if (unreadable) {
    return unreadable;
  }
  if (check.size() != 1 || check.front() != "ok") {
    return damaged("failed quick_check: " + Summarize(check));
  }

  long long applicationId = 0;
  long long version = 0;
  long long tables = 0;
  if (const int rc = QueryInt(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK) {
    return fail(rc, "cannot read its header");
  }
  if (const int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) {
    return fail(rc, "cannot read its header");
  }
  if (const int rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK) {
    return fail(rc, "cannot read its layout");
  }
  created = applicationId == 0 && version == 0 && tables == 0;
  if (!created && applicationId != kApplicationId) {
    return damaged("is not a save file of this game (application_id " +
                   std::to_string(applicationId) + ")");
  }
  if (!created && version != kFormatVersion) {
    return damaged("has save format " + std::to_string(version) + ", this build reads format " +
                   std::to_string(kFormatVersion));
  }
  return std::nullopt;
}

// Makes a checked file ready for writing: WAL mode, durability and log limits, and the tables
// a new file or one from before digests lacks.
std::optional<Failure> PrepareForWriting(sqlite3* db, const std::filesystem::path& path, bool created) {
  auto fail = [&](int rc, std::string what) {
    return Failure{Classify(rc, path), std::move(what) + ": " + ErrorText(db, rc)};
  };
  std::vector<std::string> mode;
  if (const int rc = QueryTexts(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
    return fail(rc, "cannot switch to WAL mode");
  }
  // Where WAL is unsupported SQLite keeps a rollback journal: slower, equally safe.
  const std::string settings = "PRAGMA synchronous=FULL; PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimit) +
                               "; PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) + ";";
  if (const int rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(rc, "cannot set synchronous=FULL");
  }
  long long digestTables = 0;
  if (const int rc = QueryInt(db, kCountDigestTables, digestTables); rc != SQLITE_OK) {
    return fail(rc, "cannot read its layout");
  }
  if (!created && digestTables == 1) {
    return std::nullopt;
  }
  const std::string create = std::string("BEGIN IMMEDIATE;") + (created ? kCreateSchema : "") + kCreateDigest + ";" +
                             (created ? "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                            ";PRAGMA user_version=" + std::to_string(kFormatVersion) + ";"
                                      : std::string()) +
                             "COMMIT;";
  if (const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    const Failure failure = fail(rc, created ? "cannot create the save table" : "cannot add the digest table");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
  }
  return std::nullopt;
}

StoredRow::Storage StorageOf(int column) {
  switch (column) {
    case SQLITE_INTEGER: return StoredRow::Storage::Integer;
    case SQLITE_FLOAT: return StoredRow::Storage::Real;
    case SQLITE_TEXT: return StoredRow::Storage::Text;
    case SQLITE_NULL: return StoredRow::Storage::Null;
    default: return StoredRow::Storage::Other;
  }
}

std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return {bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The game's value for a stored row, or why there is none.
std::optional<SaveValue> ValueOf(const StoredRow& row, std::string& why) {
  using Storage = StoredRow::Storage;
  if (row.type == kInt && row.storage == Storage::Integer) {
    if (row.integer >= INT_MIN && row.integer <= INT_MAX) return SaveValue{static_cast<int>(row.integer)};
    why = "the whole number " + std::to_string(row.integer) + " is out of range";
  } else if (row.type == kFloat && row.storage == Storage::Real) {
    return SaveValue{static_cast<float>(row.real)};
  } else if (row.type == kFloat && row.storage == Storage::Null) {
    return SaveValue{std::numeric_limits<float>::quiet_NaN()};
  } else if (row.type == kString && row.storage == Storage::Text) {
    return SaveValue{std::string(row.text)};
  } else {
    why = "type " + std::to_string(row.type) + " does not match what is stored";
  }
  return std::nullopt;
}

struct Loaded {
  SaveDatabase::Values values;
  std::map<std::string, std::uint64_t, std::less<>> digests;
  std::uint64_t digest = 0;
  std::vector<std::string> droppedKeys;
  std::string dropped;
};

std::optional<Failure> LoadValues(sqlite3* db, const std::filesystem::path& path, Loaded& loaded) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &raw, nullptr);
  if (rc != SQLITE_OK) {
    // Right id and version but no readable table: the layout was changed by something else.
    return Failure{SaveDatabase::Problem::Damaged, "has an unexpected layout: " + ErrorText(db, rc)};
  }
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const std::string_view keyView = ColumnBytes(raw, 0);
    std::string key(keyView);
    StoredRow row;
    row.key = key;
    row.type = sqlite3_column_int64(raw, 1);
    row.storage = StorageOf(sqlite3_column_type(raw, 2));
    if (row.storage == StoredRow::Storage::Integer) row.integer = sqlite3_column_int64(raw, 2);
    if (row.storage == StoredRow::Storage::Real) row.real = sqlite3_column_double(raw, 2);
    if (row.storage == StoredRow::Storage::Text || row.storage == StoredRow::Storage::Other) {
      row.text = ColumnBytes(raw, 2);
    }
    const std::uint64_t digest = RowDigest(row);
    loaded.digest += digest;
    std::string why;
    std::optional<SaveValue> value = ValueOf(row, why);
    loaded.digests.insert_or_assign(key, digest);
    if (value) {
      loaded.values.insert_or_assign(std::move(key), std::move(*value));
      continue;
    }
    // One unusable value costs that value, not the rest of the save.
    if (!loaded.dropped.empty()) loaded.dropped += "; ";
    loaded.dropped += "key " + Quote(key) + ": " + why;
    loaded.droppedKeys.push_back(std::move(key));
  }
  std::optional<Failure> failure;
  if (rc != SQLITE_DONE) {
    failure = Failure{Classify(rc, path), "cannot be read: " + ErrorText(db, rc)};
  }
  sqlite3_finalize(raw);
  return failure;
}

// The digest written with the last commit; nullopt when none was (a save from before digests).
std::optional<Failure> ReadDigest(sqlite3* db, const std::filesystem::path& path, std::optional<std::uint64_t>& out) {
  long long tables = 0;
  int rc = QueryInt(db, kCountDigestTables, tables);
  if (rc != SQLITE_OK || tables == 0) {
    return rc == SQLITE_OK ? std::nullopt
                           : std::optional<Failure>(Failure{Classify(rc, path), "cannot read its digest: " + ErrorText(db, rc)});
  }
  std::vector<std::string> rows;
  rc = QueryTexts(db, "SELECT value FROM digest WHERE id = 1", rows);
  if (rc != SQLITE_OK) {
    return Failure{Classify(rc, path), "cannot read its digest: " + ErrorText(db, rc)};
  }
  if (!rows.empty()) out = static_cast<std::uint64_t>(std::strtoll(rows.front().c_str(), nullptr, 10));
  return std::nullopt;
}

// A path as an SQLite URI, so options such as immutable can go with it.
std::string UriOf(const std::filesystem::path& path, bool immutable) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace

void SaveDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SaveDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SaveDatabase::SaveDatabase(Connection connection) : db_(std::move(connection)) {}

SaveDatabase::~SaveDatabase() {
  // Statements go before the connection they belong to.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  writeDigest_.reset();
  vacuumInto_.reset();
}

SaveDatabase::Opened SaveDatabase::Open(const std::filesystem::path& path, std::string_view vfs) {
  Opened result;
  const SaveFileAccess access = SaveFileAccess::Probe(path);
  if (!access.unreadable.empty()) {
    result.problem = Problem::Unavailable;
    result.reason = access.unreadable;
    return result;
  }
  // Read-only here, or beside a log that cannot be used: read what the file holds and play
  // on from it, writing nothing. A log that cannot be opened is left out (immutable).
  const std::string readOnlyWhy = !access.logProblem.empty() ? access.logProblem : access.readOnly;
  if (!readOnlyWhy.empty() && !access.exists) {
    result.problem = Problem::Unavailable;
    result.reason = "cannot be created (" + readOnlyWhy + ")";
    return result;
  }
  std::vector<std::pair<std::string, int>> attempts;
  if (readOnlyWhy.empty()) {
    attempts.emplace_back(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  } else {
    if (access.logExists && access.logProblem.empty()) attempts.emplace_back(UriOf(path, false), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    attempts.emplace_back(UriOf(path, true), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }

  const std::string vfsName(vfs);
  for (std::size_t attempt = 0; attempt < attempts.size(); ++attempt) {
    result = Opened{};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(attempts[attempt].first.c_str(), &raw, attempts[attempt].second,
                                   vfsName.empty() ? nullptr : vfsName.c_str());
    Connection connection(raw);
    if (rc != SQLITE_OK) {
      result.problem = Problem::Unavailable;
      result.reason = "cannot be opened: " + ErrorText(raw, rc);
      continue;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // A file that turns out damaged is closed without folding its log in, so the copy moved
    // aside is exactly what was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool readOnly = !readOnlyWhy.empty() || sqlite3_db_readonly(raw, "main") == 1;

    Loaded loaded;
    std::optional<std::uint64_t> digest;
    std::optional<Failure> failure = CheckFile(raw, path, result.created);
    if (!failure && !result.created) failure = LoadValues(raw, path, loaded);
    if (!failure && !result.created) failure = ReadDigest(raw, path, digest);
    if (!failure && digest && *digest != loaded.digest) {
      failure = Failure{Problem::Damaged, "holds values that do not match the digest written with them"};
    }
    // Only a file found sound is written to, so a damaged one is moved aside as it was found.
    if (!failure && !readOnly) failure = PrepareForWriting(raw, path, result.created);
    if (failure && failure->problem != Problem::Damaged && attempt + 1 < attempts.size()) continue;
    result.values = std::move(loaded.values);
    result.droppedKeys = std::move(loaded.droppedKeys);
    result.dropped = std::move(loaded.dropped);
    if (!failure && readOnly) {
      // Values stay loaded so the game can go on from them, in memory only.
      failure = Failure{Problem::Unavailable,
                        "is read-only (" + (readOnlyWhy.empty() ? std::string("opened read-only") : readOnlyWhy) + ")"};
    }
    if (failure) {
      result.problem = failure->problem;
      result.reason = std::move(failure->reason);
      if (result.problem == Problem::Damaged) {
        result.values.clear();
        result.droppedKeys.clear();
        result.dropped.clear();
      }
      return result;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::unique_ptr<SaveDatabase> database(new SaveDatabase(std::move(connection)));
    database->rowDigests_ = std::move(loaded.digests);
    database->digest_ = loaded.digest;
    if (std::string error = database->Prepare(); !error.empty()) {
      result.problem = Problem::Damaged;
      result.reason = "has an unexpected layout: " + error;
      result.values.clear();
      return result;
    }
    result.database = std::move(database);
    return result;
  }
  return result;
}

std::string SaveDatabase::Prepare() {
  auto prepare = [this](const char* sql, Statement& out) -> std::string {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? std::string() : ErrorText(db_.get(), rc);
  };
  for (auto [sql, statement] : {
           std::pair{"BEGIN IMMEDIATE", &begin_},
           std::pair{"COMMIT", &commit_},
           std::pair{"ROLLBACK", &rollback_},
           std::pair{"INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", &upsert_},
           std::pair{"DELETE FROM kv WHERE key = ?1", &deleteOne_},
           std::pair{"DELETE FROM kv", &deleteAll_},
           std::pair{"INSERT OR REPLACE INTO digest (id, value) VALUES (1, ?1)", &writeDigest_},
           std::pair{"VACUUM INTO ?1", &vacuumInto_},
       }) {
    if (std::string error = prepare(sql, *statement); !error.empty()) {
      return error;
    }
  }
  return {};
}

std::string SaveDatabase::Commit(const SaveBatch& batch) {
  auto run = [this](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? std::string() : ErrorText(db_.get(), rc);
  };
  if (std::string error = run(begin_.get()); !error.empty()) {
    return "cannot start a transaction: " + error;
  }
  DigestUpdate update;
  std::string error = ApplyBatch(batch, update);
  if (error.empty()) {
    sqlite3_bind_int64(writeDigest_.get(), 1, static_cast<sqlite3_int64>(update.digest));
    error = run(writeDigest_.get());
    if (!error.empty()) error = "cannot write the digest: " + error;
  }
  if (error.empty()) {
    error = run(commit_.get());
  }
  if (!error.empty()) {
    // COMMIT may fail (disk full) and leave the transaction open: always end it.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
      (void)run(rollback_.get());
    }
    return error;
  }
  if (update.cleared) rowDigests_.clear();
  for (auto& [key, digest] : update.rows) {
    if (digest) {
      rowDigests_.insert_or_assign(key, *digest);
    } else if (const auto it = rowDigests_.find(key); it != rowDigests_.end()) {
      rowDigests_.erase(it);
    }
  }
  digest_ = update.digest;
  return {};
}

std::string SaveDatabase::ApplyBatch(const SaveBatch& batch, DigestUpdate& update) {
  sqlite3* db = db_.get();
  auto finish = [db](sqlite3_stmt* statement, const std::string& key) -> std::string {
    const int rc = sqlite3_step(statement);
    sqlite3_clear_bindings(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) {
      return {};
    }
    return "cannot write key " + Quote(key) + ": " + ErrorText(db, rc);
  };
  update.cleared = batch.deleteAll;
  update.digest = batch.deleteAll ? 0 : digest_;
  if (batch.deleteAll) {
    if (std::string error = finish(deleteAll_.get(), "*"); !error.empty()) {
      return error;
    }
  }
  for (const auto& [key, change] : batch.changes) {
    if (!update.cleared) {
      if (const auto old = rowDigests_.find(key); old != rowDigests_.end()) update.digest -= old->second;
    }
    // Keys and values are only ever bound, never part of the SQL text.
    const auto keyLength = static_cast<int>(key.size());
    if (!change) {
      update.rows.insert_or_assign(key, std::nullopt);
      sqlite3_bind_text(deleteOne_.get(), 1, key.data(), keyLength, SQLITE_STATIC);
      if (std::string error = finish(deleteOne_.get(), key); !error.empty()) {
        return error;
      }
      continue;
    }
    const std::uint64_t digest = RowDigest(RowOf(key, *change));
    update.digest += digest;
    update.rows.insert_or_assign(key, digest);
    sqlite3_stmt* upsert = upsert_.get();
    sqlite3_bind_text(upsert, 1, key.data(), keyLength, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(change->index()));
    if (const int* i = std::get_if<int>(&*change)) {
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&*change)) {
      sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(*change);
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (std::string error = finish(upsert, key); !error.empty()) {
      return error;
    }
  }
  return {};
}

std::string SaveDatabase::Backup(const std::filesystem::path& target) {
  const std::filesystem::path temporary = target.string() + ".new";
  std::error_code ec;
  std::filesystem::remove(temporary, ec);  // VACUUM INTO will not write over a file
  const std::string name = temporary.string();
  sqlite3_bind_text(vacuumInto_.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(vacuumInto_.get());
  sqlite3_clear_bindings(vacuumInto_.get());
  sqlite3_reset(vacuumInto_.get());
  std::string error;
  if (rc != SQLITE_DONE) {
    error = "cannot write the copy '" + name + "': " + ErrorText(db_.get(), rc);
  } else if (error = SyncFile(temporary); error.empty()) {
    error = ReplaceFile(temporary, target);
  }
  if (!error.empty()) std::filesystem::remove(temporary, ec);
  return error;
}

void SaveDatabase::Checkpoint() {
  (void)sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::optional<std::filesystem::path> SaveDatabase::MoveAside(const std::filesystem::path& path,
                                                              std::string& error) {
  namespace fs = std::filesystem;
  const std::string stem = path.string() + ".damaged-" + Timestamp();
  fs::path target = stem;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n) {
    target = stem + "-" + std::to_string(n);
  }
  const bool mainExists = fs::exists(path, ec);
  if (mainExists) {
    fs::rename(path, target, ec);
    if (ec) {
      error = "cannot move it to '" + target.string() + "': " + ec.message();
      return std::nullopt;
    }
  }
  // The log travels with the file it belongs to: left behind, it would be replayed into the
  // fresh file. The shared-memory index is rebuilt from the log, so it is simply removed.
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path log = path.string() + suffix;
    if (fs::exists(log, ec)) {
      fs::rename(log, target.string() + suffix, ec);
      if (ec) {
        fs::remove(log, ec);
      }
      if (fs::exists(log, ec)) {
        error = "cannot move its log '" + log.string() + "' aside";
        return std::nullopt;
      }
    }
  }
  fs::remove(path.string() + "-shm", ec);
  return target;
}

}  // namespace engine
