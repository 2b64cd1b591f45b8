#include "engine/store/SaveDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// "HSTK": marks the file as this game's save, so a foreign database at the path is noticed.
constexpr int kApplicationId = 0x4853544B;
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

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

struct Failure {
  SaveDatabase::Problem problem;
  std::string reason;
};

SaveDatabase::Problem Classify(int rc, const std::filesystem::path& path) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return SaveDatabase::Problem::Damaged;
    case SQLITE_CANTOPEN: {
      // A file that is there but cannot be opened is unreadable; a missing folder is not
      // something moving a file aside could fix.
      std::error_code ec;
      return std::filesystem::is_regular_file(path, ec) ? SaveDatabase::Problem::Damaged
                                                        : SaveDatabase::Problem::Unavailable;
    }
    default:
      return SaveDatabase::Problem::Unavailable;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) {
    return sqlite3_errmsg(db);
  }
  return sqlite3_errstr(rc);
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

// Checks an opened file and brings it to the current layout; returns nullopt when usable.
std::optional<Failure> CheckFile(sqlite3* db, const std::filesystem::path& path, bool& created) {
  auto fail = [&](int rc, std::string what) {
    return Failure{Classify(rc, path), std::move(what) + ": " + ErrorText(db, rc)};
  };
  auto damaged = [](std::string what) {
    return Failure{SaveDatabase::Problem::Damaged, std::move(what)};
  };

  std::vector<std::string> check;
  if (const int rc = QueryTexts(db, "PRAGMA quick_check", check); rc != SQLITE_OK) {
    return fail(rc, "cannot be read");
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

  std::vector<std::string> mode;
  if (const int rc = QueryTexts(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
    return fail(rc, "cannot switch to WAL mode");
  }
  // Where WAL is unsupported SQLite keeps a rollback journal: slower, equally safe.
  if (const int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    return fail(rc, "cannot set synchronous=FULL");
  }
  if (created) {
    const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                               "PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kFormatVersion) +
                               ";COMMIT;";
    if (const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
      const Failure failure = fail(rc, "cannot create the save table");
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return failure;
    }
  }
  return std::nullopt;
}

std::optional<Failure> LoadValues(sqlite3* db, const std::filesystem::path& path,
                                  SaveDatabase::Values& values) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &raw, nullptr);
  if (rc != SQLITE_OK) {
    // Right id and version but no readable table: the layout was changed by something else.
    return Failure{SaveDatabase::Problem::Damaged, "has an unexpected layout: " + ErrorText(db, rc)};
  }
  std::optional<Failure> failure;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    const int type = sqlite3_column_int(raw, 1);
    const int storage = sqlite3_column_type(raw, 2);
    if (type == kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(raw, 2);
      if (v >= INT_MIN && v <= INT_MAX) {
        values.insert_or_assign(std::move(key), SaveValue{static_cast<int>(v)});
        continue;
      }
    } else if (type == kFloat && storage == SQLITE_FLOAT) {
      values.insert_or_assign(std::move(key),
                              SaveValue{static_cast<float>(sqlite3_column_double(raw, 2))});
      continue;
    } else if (type == kFloat && storage == SQLITE_NULL) {
      values.insert_or_assign(std::move(key), SaveValue{std::numeric_limits<float>::quiet_NaN()});
      continue;
    } else if (type == kString && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
      std::string value(text != nullptr ? text : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)));
      values.insert_or_assign(std::move(key), SaveValue{std::move(value)});
      continue;
    }
    failure = Failure{SaveDatabase::Problem::Damaged,
                      "has a bad value for key " + Quote(key) + " (type " + std::to_string(type) + ")"};
    break;
  }
  if (!failure && rc != SQLITE_DONE) {
    failure = Failure{Classify(rc, path), "cannot be read: " + ErrorText(db, rc)};
  }
  sqlite3_finalize(raw);
  return failure;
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
}

SaveDatabase::Opened SaveDatabase::Open(const std::filesystem::path& path, std::string_view vfs) {
  Opened result;
  sqlite3* raw = nullptr;
  const std::string vfsName(vfs);
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 vfsName.empty() ? nullptr : vfsName.c_str());
  Connection connection(raw);
  if (rc != SQLITE_OK) {
    result.problem = Classify(rc, path);
    result.reason = "cannot be opened: " + ErrorText(raw, rc);
    return result;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // A file that turns out damaged is closed without folding its log in, so the copy moved
  // aside is exactly what was found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::optional<Failure> failure = CheckFile(raw, path, result.created);
  if (!failure) {
    failure = LoadValues(raw, path, result.values);
  }
  if (!failure && sqlite3_db_readonly(raw, "main") == 1) {
    // Values stay loaded so the game can go on from them, in memory only.
    failure = Failure{Problem::Unavailable, "is read-only"};
  }
  if (failure) {
    result.problem = failure->problem;
    result.reason = std::move(failure->reason);
    if (result.problem == Problem::Damaged) {
      result.values.clear();
    }
    return result;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::unique_ptr<SaveDatabase> database(new SaveDatabase(std::move(connection)));
  if (std::string error = database->Prepare(); !error.empty()) {
    result.problem = Problem::Damaged;
    result.reason = "has an unexpected layout: " + error;
    result.values.clear();
    return result;
  }
  result.database = std::move(database);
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
  std::string error = ApplyBatch(batch);
  if (error.empty()) {
    error = run(commit_.get());
  }
  if (!error.empty()) {
    // COMMIT may fail (disk full) and leave the transaction open: always end it.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
      (void)run(rollback_.get());
    }
  }
  return error;
}

std::string SaveDatabase::ApplyBatch(const SaveBatch& batch) {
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
  if (batch.deleteAll) {
    if (std::string error = finish(deleteAll_.get(), "*"); !error.empty()) {
      return error;
    }
  }
  for (const auto& [key, change] : batch.changes) {
    // Keys and values are only ever bound, never part of the SQL text.
    const auto keyLength = static_cast<int>(key.size());
    if (!change) {
      sqlite3_bind_text(deleteOne_.get(), 1, key.data(), keyLength, SQLITE_STATIC);
      if (std::string error = finish(deleteOne_.get(), key); !error.empty()) {
        return error;
      }
      continue;
    }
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
