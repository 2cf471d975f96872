#include "engine/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqliteFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sqlite::BigEndian32;
using sqlite::Describe;
using sqlite::Exists;
using sqlite::HeaderProblem;
using sqlite::IsDamage;
using sqlite::RemoveFileSet;
using sqlite::ValidPageSize;
using Rows = std::map<std::string, PrefsValue, std::less<>>;

// The `kind` column: which of the three entry kinds the row holds.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
static_assert(kKindString == 0 && kKindInt == 1 && kKindFloat == 2, "the listing queries name the kinds by number");

// The one table of the store, as SQLite keeps it in the schema after "CREATE TABLE ".
constexpr const char* kTableBody = "prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// How often a failing open or statement is tried before the failure is reported (a busy
// file has already waited for its busy time-out and is not tried again).
constexpr int kAttempts = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(20);

// The files of a repair beside the store: the copy being built (incomplete until renamed),
// the finished copy waiting to be put in place, and the moved-aside originals. The last two
// carry the same tag, so a repair cut short can be finished with the names it had chosen.
constexpr const char* kBuildingSuffix = ".repairing";
constexpr const char* kReadySuffix = ".repaired-";

int Primary(int code) { return code & 0xff; }

bool IsBusy(int code) { return Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED; }

bool Succeeded(int code) { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }

std::string Folder(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Flushes a file or a folder (its entries: renames) to the device.
bool Sync(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Binds a byte string; an empty one must be a zero-length blob, not NULL.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
  if (bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// Binds key, kind and value to parameters 1 to 3.
int BindEntry(sqlite3_stmt* statement, std::string_view key, const PrefsValue& value) {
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
  return rc;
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

// The entries read out of a database, and whether the reading saw all of them.
struct Salvaged {
  Rows rows;
  bool complete = false;
  int failure = SQLITE_OK;  // what stopped an incomplete reading
};

// The better of two readings: a whole one, else the one with more entries.
Salvaged Better(Salvaged a, Salvaged b) {
  if (a.complete != b.complete) return a.complete ? std::move(a) : std::move(b);
  return a.rows.size() >= b.rows.size() ? std::move(a) : std::move(b);
}

// Every entry of the open database `db`, stopping at the first error.
Salvaged ReadRows(sqlite3* db) {
  Salvaged out;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (std::optional<PrefsValue> value = ColumnValue(statement, 1))
        out.rows.insert_or_assign(ColumnBytes(statement, 0), std::move(*value));
    }
  }
  out.complete = rc == SQLITE_DONE;
  if (!out.complete) out.failure = rc;
  sqlite3_finalize(statement);
  return out;
}

// The entries of the database `name` opened with `flags`, leaving its files as they are.
Salvaged ReadDatabase(const std::string& name, int flags, const char* vfs) {
  Salvaged out;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
  if (rc == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    out = ReadRows(db);
  } else {
    out.failure = rc;
  }
  sqlite3_close_v2(db);
  return out;
}

// `path` as a file URI: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%')
      uri += "%25";
    else if (c == '?')
      uri += "%3f";
    else if (c == '#')
      uri += "%23";
    else
      uri += c;
  }
  return uri;
}

bool HasLogWithFrames(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

// The folders of the private copies below, named with the process that made them.
constexpr const char* kSalvagePrefix = "meowt-prefs-salvage-";

// Removes the private copies that a process killed while reading them left behind (they hold a
// player's saves).
void RemoveCopiesOfEndedProcesses(const fs::path& temporary) {
  std::error_code ec;
  const std::string prefix = kSalvagePrefix;
  for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    std::error_code removed;
    fs::remove_all(it->path(), removed);
  }
}

// The entries of a private copy of the file and its log, in a fresh folder under the system's
// temporary folder, opened so that SQLite replays the log into the copy; the original files
// are only read. Header fields that can hold one value only (the format text, the versions,
// the payload fractions, the schema format, the text encoding) are set right in the copy, and
// for an impossible page size the sizes are tried in turn. Nothing when no copy can be made.
Salvaged ReadCopyWithHeaderSetRight(const std::string& path, const char* vfs) {
  std::error_code ec;
  const fs::path temporary = fs::temp_directory_path(ec);
  if (ec) return {};
  RemoveCopiesOfEndedProcesses(temporary);
  std::string pattern = (temporary / (std::string(kSalvagePrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path folder = pattern;
  const std::string copy = (folder / "copy.sqlite3").string();
  Salvaged best;
  const bool log = HasLogWithFrames(path);
  fs::copy_file(path, copy, ec);
  if (!ec && log) fs::copy_file(path + "-wal", copy + "-wal", ec);
  std::fstream file;
  unsigned char h[100] = {};
  if (!ec) {
    file.open(copy, std::ios::in | std::ios::out | std::ios::binary);
    file.read(reinterpret_cast<char*>(h), sizeof h);
  }
  if (!ec && file && file.gcount() == static_cast<std::streamsize>(sizeof h)) {
    std::memcpy(h, "SQLite format 3", 16);
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) h[18] = h[19] = log ? 2 : 1;
    h[21] = 64;
    h[22] = 32;
    h[23] = 32;
    if (BigEndian32(h + 44) > 4) h[44] = h[45] = h[46] = 0, h[47] = 4;
    if (BigEndian32(h + 56) > 3) h[56] = h[57] = h[58] = 0, h[59] = 1;
    const unsigned given = static_cast<unsigned>(h[16]) << 8 | h[17];
    std::vector<unsigned> sizes = {given};
    if (!ValidPageSize(given)) sizes = {4096, 1024, 2048, 8192, 16384, 32768, 1, 512};
    for (const unsigned size : sizes) {
      h[16] = static_cast<unsigned char>(size >> 8);
      h[17] = static_cast<unsigned char>(size & 0xff);
      file.seekp(0);
      file.write(reinterpret_cast<const char*>(h), sizeof h);
      file.flush();
      best = Better(std::move(best), ReadDatabase(copy, SQLITE_OPEN_READWRITE, vfs));
      if (best.complete) break;
    }
  }
  file.close();
  fs::remove_all(folder, ec);
  return best;
}

// Every entry that can still be read from the damaged file at `path` and its log: from the
// file as it is, else from a copy whose header is set right.
Rows SalvageDamaged(const std::string& path, const char* vfs) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  Salvaged found = ReadDatabase(path, SQLITE_OPEN_READONLY, vfs);
  if (!found.complete || !HeaderProblem(path).empty()) found = Better(std::move(found), ReadCopyWithHeaderSetRight(path, vfs));
  return std::move(found.rows);
}

// The entries of the file at `path` that cannot be opened for writing (a read-only folder, a
// full disk, a file held by another program), read without changing anything: through
// SQLite's read-only access (which needs the log's index file beside it, or a folder where it
// can be made), else (unless another connection holds it locked) from a private copy, else
// from the file alone as an immutable one, which is whole only when no log lies beside it. A
// missing file is read whole: there is nothing.
Salvaged SalvageForReading(const std::string& path, const char* vfs) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return Salvaged{{}, true};
  if (ec || !fs::is_regular_file(status)) return {};
  Salvaged found = ReadDatabase(path, SQLITE_OPEN_READONLY, vfs);
  // A file another connection holds locked is being written: a copy or an immutable reading
  // could catch it half-way.
  if (found.complete || IsBusy(found.failure)) return found;
  found = Better(std::move(found), ReadCopyWithHeaderSetRight(path, vfs));
  if (!found.complete) {
    Salvaged immutable = ReadDatabase(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    immutable.complete = immutable.complete && !HasLogWithFrames(path);
    found = Better(std::move(found), std::move(immutable));
  }
  return found;
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A tag that names no moved-aside file and no repaired copy yet.
std::string ChooseTag(const std::string& path) {
  return sqlite::FreeAsideTag(path, [&](const std::string& tag) { return !Exists(path + kReadySuffix + tag); });
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path, const Options& options) : m_Path(std::move(path)), m_Options(options) {}

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const std::string& path, const Options& options) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, options));
  std::string error;
  std::string ready;
  if (!store->FinishInterruptedRepair(error, ready)) {
    // The repaired copy waits beside the damaged file (or where it was): the run plays on the
    // copy's entries, and nothing is written back into either file.
    Salvaged found = ready.empty() ? Salvaged{} : ReadDatabase(ready, SQLITE_OPEN_READONLY, options.vfs);
    if (!found.complete) found = Better(std::move(found), Salvaged{SalvageDamaged(path, options.vfs), false, SQLITE_OK});
    store->FallBackToMemory(std::move(found.rows), false, error);
    return store;
  }
  // A copy whose repair was cut off before it was complete; the damaged file is still in place.
  RemoveFileSet(path + kBuildingSuffix);

  Verdict verdict = Verdict::Transient;
  int attempts = 0;
  for (;;) {
    verdict = store->Connect(error);
    if (verdict != Verdict::Transient || IsBusy(store->m_LastCode) || ++attempts >= kAttempts) break;
    std::this_thread::sleep_for(kRetryPause * attempts);
  }
  if (verdict == Verdict::Ok) {
    store->Save();  // what a killed run left in the log goes into the file
    return store;
  }
  if (verdict != Verdict::Transient) {
    store->Repair(error);
    return store;
  }
  if (attempts > 1) error += ", tried " + std::to_string(attempts) + " times";
  Salvaged found = SalvageForReading(path, options.vfs);
  store->FallBackToMemory(std::move(found.rows), found.complete, error);
  return store;
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::OpenInDataFolder(const Options& options) {
  return Open((fs::path(Application::PersistentDataPath()) / DefaultFileName).string(), options);
}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (m_Fallback) TryWriteBack(true);
  if (m_Db != nullptr) Save();
  Disconnect();
}

SqlitePrefsStore::Verdict SqlitePrefsStore::Connect(std::string& error) {
  Disconnect();
  m_LastCode = SQLITE_OK;
  // A header SQLite refuses, or accepts for reading only, is judged here: SQLite reports some
  // of them as errors that could pass and others as a file that can only be read.
  if (std::string problem = HeaderProblem(m_Path); !problem.empty()) {
    m_LastCode = SQLITE_NOTADB;
    error = std::move(problem);
    return Verdict::Damaged;
  }
  const auto fail = [&](int code) {
    m_LastCode = code;
    error = Describe(m_Db, code);
    DisconnectUntouched();
    return IsDamage(code) ? Verdict::Damaged : Verdict::Transient;
  };
  const auto reject = [&](Verdict verdict, std::string why) {
    error = std::move(why);
    DisconnectUntouched();
    return verdict;
  };
  int rc = sqlite::Open(m_Path, {m_Options.busyTimeoutMs, SQLITE_OPEN_NOMUTEX, m_Options.vfs}, m_Db);
  if (rc != SQLITE_OK) return fail(rc);

  // Judge the file before changing anything in it: a file that is damaged or not ours is
  // moved aside exactly as it was. The full check, not the quick one: only it sees rows out
  // of key order, which a scan lists but a lookup by key never finds (the entry would read as
  // missing while it is still there); the store is small, so it costs little.
  std::string check;
  rc = sqlite::Check(m_Db, true, check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") return reject(Verdict::Damaged, "integrity check: " + check);
  if (sqlite3_db_readonly(m_Db, "main") == 1) {
    m_LastCode = SQLITE_READONLY;
    return reject(Verdict::Transient, "the file can only be read");
  }

  struct Schema {
    std::vector<std::string> items;  // "table settings", "trigger log_writes", ...
    bool ours = false;
  } schema;
  rc = sqlite3_exec(
      m_Db, "SELECT type, name, sql FROM sqlite_schema",
      [](void* out, int, char** values, char**) {
        auto& s = *static_cast<Schema*>(out);
        const std::string type = values[0] != nullptr ? values[0] : "";
        const std::string name = values[1] != nullptr ? values[1] : "";
        const std::string sql = values[2] != nullptr ? values[2] : "";
        s.items.push_back(type + " " + name);
        s.ours = s.ours || (type == "table" && name == "prefs" && sql == std::string("CREATE TABLE ") + kTableBody);
        return 0;
      },
      &schema, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  const bool fresh = schema.items.empty();
  if (!fresh && !(schema.ours && schema.items.size() == 1)) {
    std::string held;
    for (std::size_t i = 0; i < schema.items.size() && i < 8; ++i) held += (i > 0 ? ", " : "") + schema.items[i];
    if (schema.items.size() > 8) held += ", …";
    return reject(Verdict::Foreign, "not a preference store: it holds " + held);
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
  if (fresh) {
    rc = sqlite3_exec(m_Db, (std::string("CREATE TABLE IF NOT EXISTS ") + kTableBody).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  if (!Prepare("SELECT kind, value FROM prefs WHERE key = ?1", m_Select, error) ||
      !Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", m_Upsert, error) ||
      !Prepare("DELETE FROM prefs WHERE key = ?1", m_Delete, error) || !Prepare("DELETE FROM prefs", m_DeleteAll, error) ||
      // A row of an unknown kind, or whose key is not the blob every write stores (a damaged or
      // foreign row), reads as absent, so it is neither present nor listed either.
      !Prepare("SELECT 1 FROM prefs WHERE key = ?1 AND kind IN (0, 1, 2)", m_Exists, error) ||
      !Prepare("SELECT key FROM prefs WHERE kind IN (0, 1, 2) AND typeof(key) = 'blob' ORDER BY key", m_Keys, error)) {
    return fail(m_LastCode);
  }
  return Verdict::Ok;
}

bool SqlitePrefsStore::Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error) {
  const int rc = sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc == SQLITE_OK) return true;
  m_LastCode = rc;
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

void SqlitePrefsStore::DisconnectUntouched() {
  if (m_Db != nullptr) sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Disconnect();
}

void SqlitePrefsStore::Step(std::string_view name) const {
  if (m_Options.repairStep) m_Options.repairStep(name);
}

void SqlitePrefsStore::FallBackToMemory(Rows rows, bool complete, const std::string& why) {
  DisconnectUntouched();
  if (complete) {
    Log::Error("Preference store " + m_Path + " cannot be written (" + why + "); keeping preferences in memory, starting from the " +
               std::to_string(rows.size()) + " entries the file holds; the changes are written to the file once it takes writes again");
  } else {
    Log::Error("Preference store " + m_Path + " cannot be used (" + why + "); keeping preferences in memory for this run, starting from " +
               std::to_string(rows.size()) + " readable entries; the file is not written to in this run");
  }
  m_Fallback = std::make_unique<MemoryPrefsStore>(std::move(rows));
  m_FallbackComplete = complete;
  m_Changes.clear();
  m_ChangesClearFirst = false;
  m_NextTryMs = NowMs() + m_Options.retryIntervalMs;
}

void SqlitePrefsStore::KeepInMemoryAfterFailedWrite(const std::string& problem) {
  Salvaged found = ReadRows(m_Db);
  FallBackToMemory(std::move(found.rows), found.complete, problem);
}

bool SqlitePrefsStore::RecordChange(const std::string_view* key, std::optional<PrefsValue> value) {
  if (key == nullptr) {
    m_Changes.clear();
    m_ChangesClearFirst = true;
  } else {
    m_Changes.insert_or_assign(std::string(*key), std::move(value));
  }
  return TryWriteBack(false);
}

bool SqlitePrefsStore::TryWriteBack(bool now) {
  if (!m_Fallback) return true;
  if (!m_FallbackComplete) return false;
  const std::int64_t time = NowMs();
  if (!now && time < m_NextTryMs) return false;
  m_NextTryMs = time + m_Options.retryIntervalMs;
  std::string error;
  if (Connect(error) != Verdict::Ok) return false;  // closed again; the file stays as it is
  int rc = sqlite3_exec(m_Db, m_ChangesClearFirst ? "BEGIN IMMEDIATE; DELETE FROM prefs" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = m_Changes.begin(); rc == SQLITE_OK && it != m_Changes.end(); ++it) {
    sqlite3_stmt* statement = it->second ? m_Upsert : m_Delete;
    rc = it->second ? BindEntry(statement, it->first, *it->second) : BindBytes(statement, 1, it->first);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (sqlite3_get_autocommit(m_Db) == 0) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    DisconnectUntouched();
    return false;
  }
  Log::Warning("Preference store " + m_Path + " takes writes again: the " + std::to_string(m_Changes.size()) +
               " changes kept in memory are written to it");
  m_Fallback.reset();
  m_Changes.clear();
  m_ChangesClearFirst = false;
  Save();
  return true;
}

bool SqlitePrefsStore::BuildSideFile(const std::string& file, const Rows& rows, std::string& error) {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  const auto finish = [&](int rc, const char* what) {
    if (!Succeeded(rc)) error = std::string(what) + " " + file + ": " + Describe(db, rc);
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
    return Succeeded(rc);
  };
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, m_Options.vfs);
  if (rc != SQLITE_OK) return finish(rc, "cannot create the repaired copy");
  sqlite3_extended_result_codes(db, 1);
  // A rollback journal with full sync: the commit is on the device when it returns. The copy
  // switches to WAL when it is opened as the store.
  rc =
      sqlite3_exec(db, (std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; CREATE TABLE ") + kTableBody + "; BEGIN").c_str(),
                   nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return finish(rc, "cannot start the repaired copy");
  rc = sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
  if (rc != SQLITE_OK) return finish(rc, "cannot fill the repaired copy");
  bool first = true;
  for (const auto& [key, value] : rows) {
    rc = BindEntry(insert, key, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    if (!Succeeded(rc)) return finish(rc, "cannot fill the repaired copy");
    if (first) Step("building");
    first = false;
  }
  rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return finish(rc, "cannot commit the repaired copy");
  Step("committed");
  if (!finish(SQLITE_OK, "")) return false;
  if (!Sync(file, false)) {
    error = "cannot sync the repaired copy " + file;
    return false;
  }
  Step("synced");
  return true;
}

bool SqlitePrefsStore::FinishRepair(const std::string& tag, std::string& aside, std::string& error) {
  aside = m_Path + sqlite::kAsideSuffix + tag;
  const std::string ready = m_Path + kReadySuffix + tag;
  std::error_code ec;
  // The old file goes with its log: a log left beside the new file would be replayed into it.
  if (!sqlite::MoveAside(m_Path, tag, error, [&](const char* suffix) { Step(std::string("moved aside") + suffix); })) return false;
  fs::rename(ready, m_Path, ec);
  if (ec) {
    error = "cannot put the repaired copy " + ready + " in place: " + ec.message();
    return false;
  }
  Step("placed");
  Sync(Folder(m_Path), true);
  Step("folder synced");
  return true;
}

bool SqlitePrefsStore::FinishInterruptedRepair(std::string& error, std::string& ready) {
  const std::string prefix = fs::path(m_Path).filename().string() + kReadySuffix;
  std::vector<std::string> tags;
  std::error_code ec;
  for (fs::directory_iterator it(Folder(m_Path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) tags.push_back(name.substr(prefix.size()));
  }
  if (tags.empty()) return true;
  std::sort(tags.begin(), tags.end());
  // Only the newest copy can be waiting: an older one was superseded by a later repair.
  for (std::size_t i = 0; i + 1 < tags.size(); ++i) fs::remove(m_Path + kReadySuffix + tags[i], ec);
  ready = m_Path + kReadySuffix + tags.back();
  std::string aside;
  if (!FinishRepair(tags.back(), aside, error)) return false;
  Log::Warning("Preference store " + m_Path + ": finished a repair that had been cut short; the damaged file is kept as " + aside);
  return true;
}

bool SqlitePrefsStore::Repair(const std::string& reason) {
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(m_Repairing);
  DisconnectUntouched();
  Rows rows = SalvageDamaged(m_Path, m_Options.vfs);
  Step("salvaged");
  // The file is still damaged: nothing is written back into it in this run.
  const auto give_up = [&](const std::string& why) {
    FallBackToMemory(std::move(rows), false, reason + "; the repair failed: " + why);
    return false;
  };
  const std::string tag = ChooseTag(m_Path);
  const std::string building = m_Path + kBuildingSuffix;
  RemoveFileSet(building);
  std::string error;
  if (!BuildSideFile(building, rows, error)) {
    RemoveFileSet(building);
    return give_up(error);
  }
  const std::string ready = m_Path + kReadySuffix + tag;
  std::error_code ec;
  fs::rename(building, ready, ec);
  if (ec) {
    RemoveFileSet(building);
    return give_up("cannot name the repaired copy " + ready + ": " + ec.message());
  }
  Sync(Folder(m_Path), true);
  Step("ready");
  std::string aside;
  if (!FinishRepair(tag, aside, error)) return give_up(error);
  if (Connect(error) != Verdict::Ok) return give_up(error);
  Save();
  Log::Error("Preference store " + m_Path + " could not be read (" + reason + "); moved it to " + aside +
             " (kept as it was) and started a fresh store with " + std::to_string(rows.size()) + " entries that could still be read");
  return true;
}

template <class Run>
bool SqlitePrefsStore::Execute(const char* what, Run&& run) {
  bool repaired = false;
  for (int attempt = 1; m_Db != nullptr; ++attempt) {
    const int rc = run();
    m_LastCode = rc;
    if (Succeeded(rc)) return true;
    const std::string problem = Describe(m_Db, rc);
    Log::Error(std::string("Preference store ") + what + " failed in " + m_Path + ": " + problem);
    if (IsDamage(rc)) {
      if (m_Repairing || repaired || !Repair(problem)) return false;
      repaired = true;
      attempt = 0;
      continue;
    }
    if (IsBusy(rc) || attempt >= kAttempts) return false;
    std::this_thread::sleep_for(kRetryPause * attempt);
  }
  return false;
}

std::optional<PrefsValue> SqlitePrefsStore::Read(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  std::optional<PrefsValue> value;
  const bool ok = !m_Fallback && Execute("read", [&] {
    value.reset();
    int rc = BindBytes(m_Select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_Select);
    if (rc == SQLITE_ROW) value = ColumnValue(m_Select, 0);
    sqlite3_reset(m_Select);
    sqlite3_clear_bindings(m_Select);
    return rc;
  });
  if (ok) return value;
  return m_Fallback ? m_Fallback->Read(key) : std::nullopt;
}

template <class Run>
bool SqlitePrefsStore::Change(const char* what, const std::string_view* key, const std::optional<PrefsValue>& value, Run&& run) {
  const auto inMemory = [&] {
    if (key == nullptr)
      m_Fallback->DeleteAll();
    else if (value)
      m_Fallback->Write(*key, *value);
    else
      m_Fallback->DeleteKey(*key);
    return RecordChange(key, value);
  };
  if (m_Fallback) return inMemory();
  if (Execute(what, run)) return true;
  if (m_Fallback) return inMemory();  // a repair that failed left the entries in memory
  // A failure that lasts (a full disk, a folder turned read-only, an I/O error) keeps the run's
  // changes in memory instead of dropping them; a busy file is another writer's and passes.
  if (m_Db == nullptr || IsBusy(m_LastCode)) return false;
  KeepInMemoryAfterFailedWrite(std::string(what) + " failed: " + Describe(m_Db, m_LastCode));
  return inMemory();
}

bool SqlitePrefsStore::Write(std::string_view key, const PrefsValue& value) {
  std::lock_guard lock(m_Mutex);
  const std::string* text = std::get_if<std::string>(&value);
  constexpr auto kLimit = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (key.size() > kLimit || (text != nullptr && text->size() > kLimit)) {
    Log::Error("Preference store write of " + std::to_string(key.size()) + "-byte key refused in " + m_Path + ": entry too large");
    return false;
  }
  return Change("write", &key, value, [&] {
    int rc = BindEntry(m_Upsert, key, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_Upsert);
    sqlite3_reset(m_Upsert);
    sqlite3_clear_bindings(m_Upsert);
    return rc;
  });
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  bool found = false;
  const bool ok = !m_Fallback && Execute("lookup", [&] {
    int rc = BindBytes(m_Exists, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_Exists);
    found = rc == SQLITE_ROW;
    sqlite3_reset(m_Exists);
    sqlite3_clear_bindings(m_Exists);
    return rc;
  });
  if (ok) return found;
  return m_Fallback ? m_Fallback->HasKey(key) : false;
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  return Change("delete", &key, std::nullopt, [&] {
    int rc = BindBytes(m_Delete, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_Delete);
    sqlite3_reset(m_Delete);
    sqlite3_clear_bindings(m_Delete);
    return rc;
  });
}

bool SqlitePrefsStore::DeleteAll() {
  std::lock_guard lock(m_Mutex);
  return Change("delete all", nullptr, std::nullopt, [&] {
    const int rc = sqlite3_step(m_DeleteAll);
    sqlite3_reset(m_DeleteAll);
    return rc;
  });
}

bool SqlitePrefsStore::Save() {
  std::lock_guard lock(m_Mutex);
  if (m_Fallback) return TryWriteBack(true);
  if (m_Db == nullptr) return false;
  const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK || IsBusy(rc)) return true;
  Log::Error("Preference store checkpoint failed in " + m_Path + ": " + Describe(m_Db, rc));
  return false;
}

std::vector<std::string> SqlitePrefsStore::Keys() {
  std::lock_guard lock(m_Mutex);
  std::vector<std::string> keys;
  const bool ok = !m_Fallback && Execute("key listing", [&] {
    keys.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_Keys)) == SQLITE_ROW) keys.push_back(ColumnBytes(m_Keys, 0));
    sqlite3_reset(m_Keys);
    return rc;
  });
  if (ok) return keys;
  return m_Fallback ? m_Fallback->Keys() : std::vector<std::string>{};
}

bool SqlitePrefsStore::CanSave() {
  std::lock_guard lock(m_Mutex);
  return !m_Fallback;
}

}  // namespace engine
