#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The `kind` column: which of the three entry kinds the row holds.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

using Rows = std::map<std::string, PrefsValue, std::less<>>;

int Primary(int code) { return code & 0xff; }

// Result codes that mean the file itself cannot serve as our store.
bool IsDamage(int code) {
  switch (Primary(code)) {
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_CANTOPEN: case SQLITE_FORMAT: case SQLITE_IOERR:
    case SQLITE_PERM: case SQLITE_READONLY: case SQLITE_ERROR: case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::string Describe(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

// Binds a byte string; an empty one must be a zero-length blob, not NULL.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
  if (bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

float ToFloat(double value) {
  if (std::isnan(value)) return static_cast<float>(value);
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

// The entry held by the current row (columns kind, value at `first`, `first` + 1).
std::optional<PrefsValue> ColumnValue(sqlite3_stmt* statement, int first) {
  switch (sqlite3_column_int(statement, first)) {
    case kKindString: return PrefsValue(ColumnBytes(statement, first + 1));
    case kKindInt: return PrefsValue(static_cast<std::int32_t>(sqlite3_column_int(statement, first + 1)));
    case kKindFloat: return PrefsValue(ToFloat(sqlite3_column_double(statement, first + 1)));
    default: return std::nullopt;
  }
}

// Every entry that can still be read from the file at `path`, stopping at the first error.
Rows Salvage(const std::string& path) {
  Rows rows;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        if (std::optional<PrefsValue> value = ColumnValue(statement, 1)) rows.insert_or_assign(ColumnBytes(statement, 0), std::move(*value));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  return rows;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the database and its side files to "<path>.corrupt-<timestamp>"; the new name, or
// empty when there was nothing to move or the rename failed.
std::string MoveAside(const std::string& path, bool& failed) {
  failed = false;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  const std::string base = path + ".corrupt-" + Timestamp();
  std::string aside = base;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    failed = true;
    return {};
  }
  // The log and lock files belong to the old database: a fresh file must not replay them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(fs::symlink_status(path + suffix, ec))) {
      fs::rename(path + suffix, aside + suffix, ec);
      if (ec) fs::remove(path + suffix, ec);
    }
  }
  return aside;
}

}  // namespace

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const std::string& path, const Options& options) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, options));
  std::string error;
  const ConnectResult result = store->Connect(error);
  if (result == ConnectResult::Ok) return store;
  if (result == ConnectResult::Unusable && store->Repair(error)) return store;
  store->Disconnect();

  Rows rows = Salvage(path);
  Log::Error("Preference store " + path + " cannot be used (" + error + "); keeping preferences in memory for this run, starting from " +
             std::to_string(rows.size()) + " readable entries");
  return std::make_unique<MemoryPrefsStore>(std::move(rows));
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::OpenInDataFolder(const Options& options) {
  return Open((fs::path(Application::PersistentDataPath()) / DefaultFileName).string(), options);
}

SqlitePrefsStore::~SqlitePrefsStore() { Disconnect(); }

SqlitePrefsStore::ConnectResult SqlitePrefsStore::Connect(std::string& error) {
  Disconnect();
  const auto fail = [&](int code) {
    error = Describe(m_Db, code);
    Disconnect();
    return IsDamage(code) ? ConnectResult::Unusable : ConnectResult::Unavailable;
  };
  int rc = sqlite3_open_v2(m_Path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(m_Db, 1);
  sqlite3_busy_timeout(m_Db, m_Options.busyTimeoutMs);

  // Judge the file before changing anything in it: a file that is not ours stays as it was.
  std::string check;
  rc = sqlite3_exec(
      m_Db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (text.empty() && values[0] != nullptr) text = values[0];
        return 0;
      },
      &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    error = "integrity check: " + check;
    Disconnect();
    return ConnectResult::Unusable;
  }
  int tables = 0;
  rc = sqlite3_exec(
      m_Db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", [](void* out, int, char**, char**) {
        ++*static_cast<int*>(out);
        return 0;
      },
      &tables, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (tables > 0) {
    sqlite3_stmt* probe = nullptr;
    if (!Prepare("SELECT key, kind, value FROM prefs LIMIT 0", probe, error)) {
      Disconnect();
      return ConnectResult::Unusable;  // a table of another shape
    }
    sqlite3_finalize(probe);
  }

  std::string journal;
  rc = sqlite3_exec(
      m_Db, "PRAGMA journal_mode=WAL",
      [](void* out, int, char** values, char**) {
        if (values[0] != nullptr) *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &journal, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (journal != "wal") Log::Warning("Preference store " + m_Path + " runs in journal mode '" + journal + "' (no WAL support here)");

  rc = sqlite3_exec(m_Db, m_Options.syncEveryWrite ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(m_Db,
                    "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  if (!Prepare("SELECT kind, value FROM prefs WHERE key = ?1", m_Select, error) ||
      !Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", m_Upsert, error) ||
      !Prepare("DELETE FROM prefs WHERE key = ?1", m_Delete, error) || !Prepare("DELETE FROM prefs", m_DeleteAll, error) ||
      !Prepare("SELECT 1 FROM prefs WHERE key = ?1", m_Exists, error) || !Prepare("SELECT key FROM prefs ORDER BY key", m_Keys, error)) {
    Disconnect();
    return ConnectResult::Unusable;  // a table of another shape
  }
  return ConnectResult::Ok;
}

bool SqlitePrefsStore::Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error) {
  const int rc = sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc == SQLITE_OK) return true;
  error = Describe(m_Db, rc);
  return false;
}

void SqlitePrefsStore::Disconnect() {
  for (sqlite3_stmt** statement : {&m_Select, &m_Upsert, &m_Delete, &m_DeleteAll, &m_Exists, &m_Keys}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (m_Db != nullptr) sqlite3_close_v2(m_Db);
  m_Db = nullptr;
}

bool SqlitePrefsStore::Repair(const std::string& reason) {
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(m_Repairing);
  Disconnect();
  Rows rows = Salvage(m_Path);
  bool moveFailed = false;
  const std::string aside = MoveAside(m_Path, moveFailed);
  if (moveFailed) return false;
  std::string error;
  if (Connect(error) != ConnectResult::Ok) return false;
  std::size_t kept = 0;
  sqlite3_exec(m_Db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [key, value] : rows) kept += Write(key, value) ? 1 : 0;
  sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
  Log::Error("Preference store " + m_Path + " could not be read (" + reason + "); " +
             (aside.empty() ? std::string("nothing to move aside") : "moved it to " + aside) + " and started a fresh store with " +
             std::to_string(kept) + " entries that could still be read");
  return true;
}

bool SqlitePrefsStore::HandleFailure(int code, const char* what) {
  Log::Error(std::string("Preference store ") + what + " failed in " + m_Path + ": " + Describe(m_Db, code));
  const int primary = Primary(code);
  if ((primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) || m_Repairing) return false;
  const bool repaired = Repair(Describe(m_Db, code));
  if (!repaired) Disconnect();
  return repaired;
}

std::optional<PrefsValue> SqlitePrefsStore::Read(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  for (int attempt = 0; attempt < 2 && m_Db != nullptr; ++attempt) {
    sqlite3_stmt* statement = m_Select;
    BindBytes(statement, 1, key);
    const int rc = sqlite3_step(statement);
    std::optional<PrefsValue> value;
    if (rc == SQLITE_ROW) value = ColumnValue(statement, 0);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return value;
    if (!HandleFailure(rc, "read")) return std::nullopt;
  }
  return std::nullopt;
}

bool SqlitePrefsStore::RunWrite(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  // The caller retries once when the file was repaired.
  HandleFailure(rc, what);
  return false;
}

bool SqlitePrefsStore::Write(std::string_view key, const PrefsValue& value) {
  std::lock_guard lock(m_Mutex);
  for (int attempt = 0; attempt < 2 && m_Db != nullptr; ++attempt) {
    sqlite3_stmt* statement = m_Upsert;
    int rc = BindBytes(statement, 1, key);
    if (const std::string* text = std::get_if<std::string>(&value)) {
      rc = rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 2, kKindString);
      rc = rc != SQLITE_OK ? rc : BindBytes(statement, 3, *text);
    } else if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
      rc = rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 2, kKindInt);
      rc = rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 3, *number);
    } else {
      rc = rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 2, kKindFloat);
      rc = rc != SQLITE_OK ? rc : sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(value)));
    }
    if (rc != SQLITE_OK) {
      sqlite3_clear_bindings(statement);
      Log::Error("Preference store write of " + std::to_string(key.size()) + "-byte key refused in " + m_Path + ": " + sqlite3_errstr(rc));
      return false;
    }
    if (RunWrite(statement, "write")) return true;
  }
  return false;
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  for (int attempt = 0; attempt < 2 && m_Db != nullptr; ++attempt) {
    BindBytes(m_Exists, 1, key);
    const int rc = sqlite3_step(m_Exists);
    sqlite3_reset(m_Exists);
    sqlite3_clear_bindings(m_Exists);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc == SQLITE_ROW;
    if (!HandleFailure(rc, "lookup")) return false;
  }
  return false;
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  for (int attempt = 0; attempt < 2 && m_Db != nullptr; ++attempt) {
    BindBytes(m_Delete, 1, key);
    if (RunWrite(m_Delete, "delete")) return true;
  }
  return false;
}

bool SqlitePrefsStore::DeleteAll() {
  std::lock_guard lock(m_Mutex);
  for (int attempt = 0; attempt < 2 && m_Db != nullptr; ++attempt) {
    if (RunWrite(m_DeleteAll, "delete all")) return true;
  }
  return false;
}

bool SqlitePrefsStore::Save() {
  std::lock_guard lock(m_Mutex);
  if (m_Db == nullptr) return false;
  const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || Primary(rc) == SQLITE_BUSY) return true;
  Log::Error("Preference store checkpoint failed in " + m_Path + ": " + Describe(m_Db, rc));
  return false;
}

std::vector<std::string> SqlitePrefsStore::Keys() {
  std::lock_guard lock(m_Mutex);
  std::vector<std::string> keys;
  if (m_Db == nullptr) return keys;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(m_Keys)) == SQLITE_ROW) keys.push_back(ColumnBytes(m_Keys, 0));
  sqlite3_reset(m_Keys);
  if (rc != SQLITE_DONE) HandleFailure(rc, "key listing");
  return keys;
}

}  // namespace engine
