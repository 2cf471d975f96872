/*
 * Keeps the platform's accounts, login session, archives, scores, achievement steps, follows and
 * messages in one SQLite database. The constructor checks the file before changing it, then
 * creates the tables; when the file cannot be used it falls back to a database in memory. The data
 * methods take m_Mutex and work through a Statement, which binds parameters in order and remembers
 * its first error. Writes that depend on an earlier read or take several steps run inside a
 * Transaction, and archives and scores also draw a number from NextSeq there. Database errors are
 * logged and reach the caller as false, zero, an empty list or nullopt.
 */
#include "sdk/tap/LocalPlatformStore.h"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/prefs/SqliteFile.h"
#include "sdk/SdkLog.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Marks the database as this platform's; another value (or none) means a foreign file.
constexpr const char* kSchemaName = "meowt-local-platform";
// OpenFile accepts versions from 1 up to this value. Raising it to 2 would still let version 1
// files in, and CreateSchema leaves their existing tables and their version row as they are, so a
// changed column needs a migration step of its own.
constexpr int kSchemaVersion = 1;

// One prepared statement, finalised when it goes out of scope. Text is bound as a blob so
// that any bytes round-trip.
class Statement {
public:
  // With a null database nothing is prepared and m_Rc keeps its initial SQLITE_MISUSE, so the
  // later binds and steps do nothing and Ok() stays false.
  Statement(sqlite3* db, const char* sql) : m_Db(db) {
    if (db != nullptr) m_Rc = sqlite3_prepare_v2(db, sql, -1, &m_Statement, nullptr);
    if (m_Rc != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(m_Statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are filled left to right through m_Index, so the order of the chained calls must
  // match the order of the question marks. After a failure the rest of the chain is skipped, which
  // keeps the first error and logs it once.
  Statement& Bytes(std::string_view value) {
    if (!Ok()) return *this;
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      m_Rc = SQLITE_TOOBIG;
    } else if (value.empty()) {
      // A null data pointer, which an empty string_view may have, would be bound as NULL and
      // rejected by the NOT NULL columns; a zero-length blob is a real, empty value.
      m_Rc = sqlite3_bind_zeroblob(m_Statement, ++m_Index, 0);
    } else {
      // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the argument may be a temporary
      // that is gone before the statement runs.
      m_Rc = sqlite3_bind_blob(m_Statement, ++m_Index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    if (m_Rc != SQLITE_OK) Fail("bind");
    return *this;
  }
  Statement& Int(std::int64_t value) {
    if (!Ok()) return *this;
    m_Rc = sqlite3_bind_int64(m_Statement, ++m_Index, value);
    if (m_Rc != SQLITE_OK) Fail("bind");
    return *this;
  }
  Statement& Real(double value) {
    if (!Ok()) return *this;
    m_Rc = sqlite3_bind_double(m_Statement, ++m_Index, value);
    if (m_Rc != SQLITE_OK) Fail("bind");
    return *this;
  }
  Statement& Null() {
    if (!Ok()) return *this;
    m_Rc = sqlite3_bind_null(m_Statement, ++m_Index);
    if (m_Rc != SQLITE_OK) Fail("bind");
    return *this;
  }
  // Steps once: true when a row is ready.
  bool Row() {
    if (!Ok()) return false;
    const int rc = sqlite3_step(m_Statement);
    if (rc == SQLITE_ROW) return true;
    // Reaching the end of the rows is not an error: m_Rc stays SQLITE_OK, and a caller tells
    // "nothing found" from "failed" by asking Ok() after a false result.
    if (rc != SQLITE_DONE) {
      m_Rc = rc;
      Fail("step");
    }
    return false;
  }
  // Runs a statement that yields no rows: true on success.
  bool Run() {
    // The result of Row() is ignored because it is false both for a normal end and for a failure;
    // Ok() separates the two.
    Row();
    return Ok();
  }
  bool Ok() const { return m_Rc == SQLITE_OK; }
  std::string Text(int column) const {
    // The blob pointer is fetched before the size, the order SQLite asks for, so that both
    // describe the same form of the value. The bytes are copied out because the pointer dies with
    // the next step or the finalise. NULL and an empty blob both give an empty string.
    const void* data = sqlite3_column_blob(m_Statement, column);
    const int size = sqlite3_column_bytes(m_Statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
  }
  std::int64_t Column(int column) const { return sqlite3_column_int64(m_Statement, column); }
  sqlite3_stmt* Raw() const { return m_Statement; }

private:
  void Fail(const char* what) {
    SdkLog::Error(std::string("本地游戏平台数据库出错 (") + what + "): " + (m_Db != nullptr ? sqlite3_errmsg(m_Db) : "no database") +
                  " (code " + std::to_string(m_Rc) + ")");
  }

  sqlite3* m_Db;
  sqlite3_stmt* m_Statement = nullptr;
  int m_Rc = SQLITE_MISUSE;
  int m_Index = 0;
};

// BEGIN IMMEDIATE … COMMIT, rolled back unless committed: a writer takes the write lock
// before it reads, so two processes cannot both decide to create the same account.
class Transaction {
public:
  // If the lock cannot be had within the busy timeout, m_Open stays false; callers check IsOpen()
  // and leave before writing, since their statements would otherwise commit one by one.
  explicit Transaction(sqlite3* db) : m_Db(db) { m_Open = Exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (m_Open) Exec("ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool IsOpen() const { return m_Open; }
  bool Commit() {
    if (!m_Open) return false;
    // Cleared before COMMIT so that the destructor does not roll back a second time. A COMMIT that
    // fails, for example on a busy database, can leave the transaction open, hence the explicit
    // ROLLBACK below.
    m_Open = false;
    if (Exec("COMMIT")) return true;
    Exec("ROLLBACK");
    return false;
  }

private:
  bool Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_Db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      SdkLog::Error(std::string("本地游戏平台数据库事务失败 (") + sql + "): " + (message != nullptr ? message : sqlite3_errstr(rc)));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
  }

  sqlite3* m_Db;
  bool m_Open = false;
};

// Unix time in whole seconds, too coarse to order changes by; NextSeq does that.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// ReadAccount reads these columns by position, so the list and its indexes must change together.
constexpr const char* kAccountColumns = "id, open_id, union_id, name, avatar";

LocalPlatformStore::AccountRow ReadAccount(const Statement& s) {
  LocalPlatformStore::AccountRow row;
  row.id = s.Column(0);
  row.account.openId = s.Text(1);
  row.account.unionId = s.Text(2);
  row.account.name = s.Text(3);
  row.account.avatar = s.Text(4);
  return row;
}

// Only the lengths of the file and the cover are selected, so listing archives does not load their
// contents. The positions must match the indexes in ReadArchive.
constexpr const char* kArchiveColumns =
    "account_id, uuid, file_id, name, summary, extra, playtime, length(data), length(cover), created, modified";

LocalPlatformStore::ArchiveRow ReadArchive(const Statement& s) {
  LocalPlatformStore::ArchiveRow row;
  row.accountId = s.Column(0);
  TapArchive& a = row.archive;
  a.uuid = s.Text(1);
  a.fileId = s.Text(2);
  a.name = s.Text(3);
  a.summary = s.Text(4);
  a.extra = s.Text(5);
  a.playtime = s.Column(6);
  a.fileSize = s.Column(7);
  a.coverSize = s.Column(8);
  a.createdTime = s.Column(9);
  a.modifiedTime = s.Column(10);
  return row;
}

// A version-4 style uuid from the CSPRNG.
std::string RandomUuid() {
  // Sixteen bytes give 32 digits, cut into groups of 8, 4, 4, 4 and 12. Any other length means the
  // random source failed, and the empty result makes InsertArchive give up before it writes.
  const std::string hex = LocalPlatformStore::RandomHex(16);
  if (hex.size() != 32) return {};
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

}  // namespace

LocalPlatformStore::LocalPlatformStore(const std::string& folder, int busyTimeoutMs)
    : m_Path((fs::path(folder) / kFileName).string()), m_BusyTimeoutMs(busyTimeoutMs) {
  std::lock_guard lock(m_Mutex);
  std::error_code ec;
  // A failure here is not handled on the spot: without the folder the file cannot be opened, and
  // OpenFile then reports the error.
  fs::create_directories(folder, ec);
  std::string error;
  bool damaged = false;
  bool foreign = false;
  // Only a file judged damaged is moved aside below. A foreign file, or one that fails for another
  // reason, stays in place and the store goes on in memory.
  if (OpenFile(error, damaged, foreign)) return;
  if (damaged) {
    const std::string tag = engine::sqlite::FreeAsideTag(m_Path);
    std::string moveError;
    const bool moved = engine::sqlite::MoveAside(m_Path, tag, moveError);
    if (moved) {
      SdkLog::Error("本地游戏平台数据库已损坏 (" + error + ")，已移到 " + m_Path + engine::sqlite::kAsideSuffix + tag +
                    "，重新开始一个空的平台");
      // The path is free now, so this second attempt starts a new database. If it fails too,
      // `error` holds the new reason for the log line before OpenMemory.
      if (OpenFile(error, damaged, foreign)) return;
    } else if (!engine::sqlite::Exists(m_Path)) {
      // The file itself went aside but a file beside it did not: a log left there would be
      // replayed into the new file.
      SdkLog::Error("本地游戏平台数据库已损坏 (" + error + ")，移开时出错 (" + moveError + ")，删除留下的附属文件");
      engine::sqlite::RemoveFileSet(m_Path);
      if (OpenFile(error, damaged, foreign)) return;
    } else {
      error += "; " + moveError;
    }
  }
  SdkLog::Error("本地游戏平台数据库 " + m_Path + " 无法使用 (" + error + ")；本次运行的平台数据只保存在内存中，文件保持原样");
  OpenMemory();
}

LocalPlatformStore::~LocalPlatformStore() { Close(); }

void LocalPlatformStore::Close() {
  // The _v2 form accepts null and also a connection that still has live statements, which it frees
  // once the last one is finalised. OpenFile relies on this: its table count can fail and close
  // the database while the Statement is still in scope.
  sqlite3_close_v2(m_Db);
  m_Db = nullptr;
}

bool LocalPlatformStore::OpenFile(std::string& error, bool& damaged, bool& foreign) {
  Close();
  damaged = false;
  foreign = false;
  // The description is taken from the open handle, so it has to come before Close().
  const auto fail = [&](int rc) {
    error = engine::sqlite::Describe(m_Db, rc);
    damaged = engine::sqlite::IsDamage(rc);
    Close();
    return false;
  };
  int rc = engine::sqlite::Open(m_Path, {m_BusyTimeoutMs, SQLITE_OPEN_FULLMUTEX, nullptr}, m_Db);
  if (rc != SQLITE_OK) return fail(rc);

  // Judge the file before writing anything to it: a file that is not ours stays as it was.
  std::string check;
  rc = engine::sqlite::Check(m_Db, false, check);
  if (rc != SQLITE_OK) return fail(rc);
  // The check can run without an error and still find a broken file; its answer is then the
  // finding instead of "ok", and that counts as damage too.
  if (check != "ok") {
    error = "integrity check: " + check;
    damaged = true;
    Close();
    return false;
  }
  int tables = 0;
  {
    Statement s(m_Db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
    if (s.Row()) tables = static_cast<int>(s.Column(0));
    if (!s.Ok()) return fail(SQLITE_ERROR);
  }
  // A file without tables is new and needs no proof of origin. Once there are tables,
  // platform_meta must name this platform.
  if (tables > 0) {
    std::string name;
    std::int64_t version = 0;
    bool hasMeta = false;
    {
      // Looking for the table first avoids preparing a SELECT on a missing one, which would log a
      // database error for a file that is merely foreign.
      Statement probe(m_Db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'platform_meta'");
      hasMeta = probe.Row();
    }
    if (hasMeta) {
      Statement s(m_Db, "SELECT schema, version FROM platform_meta WHERE slot = 1");
      if (s.Row()) {
        name = s.Text(0);
        version = s.Column(1);
      }
    }
    // A missing table or row leaves `name` empty and fails here. So does a newer file: version 2
    // with kSchemaVersion at 1 is refused as foreign and not moved, so the program that wrote it
    // can still use it.
    if (name != kSchemaName || version < 1 || version > kSchemaVersion) {
      error = name.empty() ? "not a database of this platform" : "schema " + name + " version " + std::to_string(version);
      foreign = true;
      Close();
      return false;
    }
  }
  char* message = nullptr;
  // These wait until the file is accepted because WAL mode is recorded in the file itself. They
  // also have to run before CreateSchema opens its transaction: SQLite ignores a change of
  // foreign_keys inside one.
  rc = sqlite3_exec(m_Db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", nullptr, nullptr, &message);
  sqlite3_free(message);
  if (rc != SQLITE_OK) return fail(rc);
  if (!CreateSchema()) {
    error = "the tables cannot be created";
    Close();
    return false;
  }
  m_Persistent = true;
  return true;
}

// The database belongs to this one connection and vanishes with it. If even this cannot be opened,
// m_Db is null, so later statements fail and the methods answer as they do for any database error.
bool LocalPlatformStore::OpenMemory() {
  Close();
  m_Persistent = false;
  if (sqlite3_open_v2(":memory:", &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  return CreateSchema();
}

bool LocalPlatformStore::CreateSchema() {
  // Ids and texts are BLOB columns because Statement binds them as blobs, and SQLite never treats
  // a blob and a text as equal. CHECK (slot = 1) limits platform_meta, session and counter to a
  // single row. Account names have an index but no UNIQUE rule; FindOrCreateAccount keeps them
  // single.
  static constexpr const char* kSchema = R"sql(
    CREATE TABLE IF NOT EXISTS platform_meta (slot INTEGER PRIMARY KEY CHECK (slot = 1), schema BLOB NOT NULL,
      version INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, open_id BLOB NOT NULL UNIQUE,
      union_id BLOB NOT NULL UNIQUE, name BLOB NOT NULL, avatar BLOB NOT NULL, created INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS accounts_by_name ON accounts (name);
    CREATE TABLE IF NOT EXISTS session (slot INTEGER PRIMARY KEY CHECK (slot = 1), account_id INTEGER);
    CREATE TABLE IF NOT EXISTS archives (uuid BLOB PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts (id),
      file_id BLOB NOT NULL, name BLOB NOT NULL, summary BLOB NOT NULL, extra BLOB NOT NULL, playtime INTEGER NOT NULL,
      data BLOB NOT NULL, cover BLOB NOT NULL, created INTEGER NOT NULL, modified INTEGER NOT NULL, seq INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS scores (board BLOB NOT NULL, account_id INTEGER NOT NULL REFERENCES accounts (id),
      score INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (board, account_id));
    CREATE TABLE IF NOT EXISTS achievements (account_id INTEGER NOT NULL REFERENCES accounts (id),
      achievement_id BLOB NOT NULL, steps INTEGER NOT NULL, unlocked INTEGER NOT NULL, PRIMARY KEY (account_id, achievement_id));
    CREATE TABLE IF NOT EXISTS follows (follower INTEGER NOT NULL REFERENCES accounts (id),
      followee INTEGER NOT NULL REFERENCES accounts (id), seen INTEGER NOT NULL, PRIMARY KEY (follower, followee));
    CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY, sender INTEGER NOT NULL REFERENCES accounts (id),
      recipient INTEGER NOT NULL REFERENCES accounts (id), text BLOB NOT NULL, read INTEGER NOT NULL, sent INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS upload_slots (account_id INTEGER PRIMARY KEY REFERENCES accounts (id), last REAL NOT NULL);
    CREATE TABLE IF NOT EXISTS counter (slot INTEGER PRIMARY KEY CHECK (slot = 1), value INTEGER NOT NULL);
  )sql";
  // Tables and the meta row appear together or not at all. Otherwise an interrupted first start
  // could leave tables without the row, and the next start would take the file for a foreign one.
  Transaction tx(m_Db);
  if (!tx.IsOpen()) return false;
  char* message = nullptr;
  const int rc = sqlite3_exec(m_Db, kSchema, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    SdkLog::Error(std::string("本地游戏平台数据库建表失败: ") + (message != nullptr ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  sqlite3_free(message);
  // Runs at every open; OR IGNORE keeps the row that is already there.
  Statement meta(m_Db, "INSERT OR IGNORE INTO platform_meta (slot, schema, version) VALUES (1, ?, ?)");
  meta.Bytes(kSchemaName).Int(kSchemaVersion);
  return meta.Run() && tx.Commit();
}

std::string LocalPlatformStore::RandomHex(int bytes) {
  std::string raw(static_cast<std::size_t>(bytes), '\0');
  if (bytes <= 0 || RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes) != 1) {
    SdkLog::Error("本地游戏平台无法取得随机数");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(raw.size() * 2);
  // The unsigned type matters: a byte of 0x80 or more held in a signed char would give a negative
  // index. Each byte yields its high digit first, so 0xa7 becomes "a7".
  for (unsigned char c : raw) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xf];
  }
  return hex;
}

std::vector<LocalPlatformStore::AccountRow> LocalPlatformStore::Accounts() {
  std::lock_guard lock(m_Mutex);
  std::vector<AccountRow> rows;
  Statement s(m_Db, (std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY id").c_str());
  while (s.Row()) rows.push_back(ReadAccount(s));
  return rows;
}

// Nullopt stands for an unknown id as well as for a database error, which is only visible in the
// log; the other two lookups work the same way.
std::optional<LocalPlatformStore::AccountRow> LocalPlatformStore::FindAccount(std::int64_t id) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?").c_str());
  s.Int(id);
  if (s.Row()) return ReadAccount(s);
  return std::nullopt;
}

std::optional<LocalPlatformStore::AccountRow> LocalPlatformStore::FindAccountByUnionId(const std::string& unionId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE union_id = ?").c_str());
  s.Bytes(unionId);
  if (s.Row()) return ReadAccount(s);
  return std::nullopt;
}

std::optional<LocalPlatformStore::AccountRow> LocalPlatformStore::FindAccountByOpenId(const std::string& openId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE open_id = ?").c_str());
  s.Bytes(openId);
  if (s.Row()) return ReadAccount(s);
  return std::nullopt;
}

// Looks the name up and inserts it under one write lock. Leaving before Commit, also when the
// account already exists, rolls back a transaction that has written nothing.
std::optional<LocalPlatformStore::AccountRow> LocalPlatformStore::FindOrCreateAccount(const std::string& name) {
  std::lock_guard lock(m_Mutex);
  Transaction tx(m_Db);
  if (!tx.IsOpen()) return std::nullopt;
  {
    Statement s(m_Db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name = ? ORDER BY id LIMIT 1").c_str());
    s.Bytes(name);
    if (s.Row()) return ReadAccount(s);
    // A failed lookup must not pass for an unknown name: the insert below would then add a second
    // account with the same name and other ids.
    if (!s.Ok()) return std::nullopt;
  }
  // The ids are made once, here, and never change: the cloud archive and gift codes key on them.
  AccountRow row;
  row.account.openId = RandomHex(16);
  row.account.unionId = RandomHex(16);
  row.account.name = name;
  if (row.account.openId.empty() || row.account.unionId.empty()) return std::nullopt;
  Statement insert(m_Db, "INSERT INTO accounts (open_id, union_id, name, avatar, created) VALUES (?, ?, ?, ?, ?)");
  insert.Bytes(row.account.openId).Bytes(row.account.unionId).Bytes(name).Bytes("").Int(Now());
  if (!insert.Run()) return std::nullopt;
  // `id` is an INTEGER PRIMARY KEY and so the rowid itself. The value belongs to this connection's
  // last insert, and m_Mutex keeps other methods of the store from inserting in between.
  row.id = sqlite3_last_insert_rowid(m_Db);
  if (!tx.Commit()) return std::nullopt;
  return row;
}

std::optional<std::int64_t> LocalPlatformStore::SessionAccount() {
  std::lock_guard lock(m_Mutex);
  // Nobody logged in can look two ways, no row yet or a row with NULL after a logout; both give
  // nullopt.
  Statement s(m_Db, "SELECT account_id FROM session WHERE slot = 1 AND account_id IS NOT NULL");
  if (s.Row()) return s.Column(0);
  return std::nullopt;
}

// The single session row is created or overwritten; nullopt stores NULL, which SessionAccount
// reads as nobody logged in.
bool LocalPlatformStore::SetSessionAccount(std::optional<std::int64_t> accountId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db,
              "INSERT INTO session (slot, account_id) VALUES (1, ?) ON CONFLICT (slot) DO UPDATE SET account_id = excluded.account_id");
  if (accountId)
    s.Int(*accountId);
  else
    s.Null();
  return s.Run();
}

namespace {

// The next value of the store's change counter, inside the caller's transaction: orders
// archives and scores by change even within one second.
std::int64_t NextSeq(sqlite3* db) {
  // The first call inserts 1, the next ones return 2, 3 and so on. One step is enough, as SQLite
  // finishes the change before it returns the row. Zero is never handed out and marks a failure,
  // which callers must check before they commit.
  Statement s(db, "INSERT INTO counter (slot, value) VALUES (1, 1) ON CONFLICT (slot) DO UPDATE SET value = value + 1 RETURNING value");
  if (s.Row()) return s.Column(0);
  return 0;
}

}  // namespace

std::vector<LocalPlatformStore::ArchiveRow> LocalPlatformStore::Archives(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  std::vector<ArchiveRow> rows;
  Statement s(m_Db, (std::string("SELECT ") + kArchiveColumns + " FROM archives WHERE account_id = ? ORDER BY seq DESC").c_str());
  s.Int(accountId);
  while (s.Row()) rows.push_back(ReadArchive(s));
  return rows;
}

std::optional<LocalPlatformStore::ArchiveRow> LocalPlatformStore::FindArchive(std::int64_t accountId, const std::string& uuid) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, (std::string("SELECT ") + kArchiveColumns + " FROM archives WHERE account_id = ? AND uuid = ?").c_str());
  s.Int(accountId).Bytes(uuid);
  if (s.Row()) return ReadArchive(s);
  return std::nullopt;
}

// The row is read back after the commit so that the result carries the stored sizes and times.
// FindArchive locks m_Mutex again while it is held here, so the mutex has to be a recursive one.
std::optional<LocalPlatformStore::ArchiveRow> LocalPlatformStore::InsertArchive(std::int64_t accountId, const TapArchiveMetadata& metadata,
                                                                                const std::string& data, const std::string& cover) {
  std::lock_guard lock(m_Mutex);
  const std::string uuid = RandomUuid();
  const std::string fileId = RandomHex(12);
  if (uuid.empty() || fileId.empty()) return std::nullopt;
  {
    Transaction tx(m_Db);
    if (!tx.IsOpen()) return std::nullopt;
    const std::int64_t seq = NextSeq(m_Db);
    Statement s(m_Db,
                "INSERT INTO archives (uuid, account_id, file_id, name, summary, extra, playtime, data, cover, created, modified, seq) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::int64_t now = Now();
    s.Bytes(uuid).Int(accountId).Bytes(fileId).Bytes(metadata.name).Bytes(metadata.summary).Bytes(metadata.extra);
    s.Int(metadata.playtime).Bytes(data).Bytes(cover).Int(now).Int(now).Int(seq);
    // The order counts: without a sequence number the insert is not run, and without a successful
    // insert nothing is committed. Any early return rolls back the counter as well.
    if (seq == 0 || !s.Run() || !tx.Commit()) return std::nullopt;
  }
  return FindArchive(accountId, uuid);
}

// Every update gives the archive a new file id, so ReadArchiveBytes no longer finds it under the
// old one. The uuid and the creation time stay.
std::optional<LocalPlatformStore::ArchiveRow> LocalPlatformStore::UpdateArchive(std::int64_t accountId, const std::string& uuid,
                                                                                const TapArchiveMetadata& metadata, const std::string& data,
                                                                                const std::string& cover) {
  std::lock_guard lock(m_Mutex);
  const std::string fileId = RandomHex(12);
  if (fileId.empty()) return std::nullopt;
  {
    Transaction tx(m_Db);
    if (!tx.IsOpen()) return std::nullopt;
    const std::int64_t seq = NextSeq(m_Db);
    Statement s(m_Db,
                "UPDATE archives SET file_id = ?, name = ?, summary = ?, extra = ?, playtime = ?, data = ?, cover = ?, "
                "modified = ?, seq = ? WHERE account_id = ? AND uuid = ?");
    s.Bytes(fileId).Bytes(metadata.name).Bytes(metadata.summary).Bytes(metadata.extra).Int(metadata.playtime);
    s.Bytes(data).Bytes(cover).Int(Now()).Int(seq).Int(accountId).Bytes(uuid);
    // An UPDATE that matches no row still succeeds in SQLite. The change count is what turns an
    // unknown uuid, or one of another account, into nullopt and a rollback.
    if (seq == 0 || !s.Run() || sqlite3_changes(m_Db) != 1 || !tx.Commit()) return std::nullopt;
  }
  return FindArchive(accountId, uuid);
}

bool LocalPlatformStore::DeleteArchive(std::int64_t accountId, const std::string& uuid) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "DELETE FROM archives WHERE account_id = ? AND uuid = ?");
  s.Int(accountId).Bytes(uuid);
  // A DELETE that matches nothing also runs without error, so the count decides whether an archive
  // was really removed.
  return s.Run() && sqlite3_changes(m_Db) == 1;
}

// The file id must be the current one, so a caller with an outdated listing gets nullopt instead
// of newer bytes. An archive with an empty cover gives an empty string, not nullopt.
std::optional<std::string> LocalPlatformStore::ReadArchiveBytes(std::int64_t accountId, const std::string& uuid, const std::string& fileId,
                                                                bool cover) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, cover ? "SELECT cover FROM archives WHERE account_id = ? AND uuid = ? AND file_id = ?"
                          : "SELECT data FROM archives WHERE account_id = ? AND uuid = ? AND file_id = ?");
  s.Int(accountId).Bytes(uuid).Bytes(fileId);
  if (s.Row()) return s.Text(0);
  return std::nullopt;
}

// Checks and stamps under one write lock, so two processes cannot both take the same slot. False
// means too early or a database error; a refused try leaves the old stamp and does not lengthen
// the wait.
bool LocalPlatformStore::TakeUploadSlot(std::int64_t accountId, double now, double interval) {
  std::lock_guard lock(m_Mutex);
  Transaction tx(m_Db);
  if (!tx.IsOpen()) return false;
  {
    Statement s(m_Db, "SELECT last FROM upload_slots WHERE account_id = ?");
    s.Int(accountId);
    if (s.Row()) {
      // Read directly as a double, because Column() would cut off the fraction of a second.
      const double last = sqlite3_column_double(s.Raw(), 0);
      // With an interval of 60 and a last upload at 100, a try at 130 is refused and one at 160
      // passes. If the clock was set back, `now` lies before `last`; the upload then passes and
      // the stamp moves back, so the account is not locked out until the old time returns.
      if (now >= last && now - last < interval) return false;
    } else if (!s.Ok()) {
      return false;
    }
  }
  Statement stamp(m_Db,
                  "INSERT INTO upload_slots (account_id, last) VALUES (?, ?) ON CONFLICT (account_id) DO UPDATE SET last = excluded.last");
  stamp.Int(accountId).Real(now);
  return stamp.Run() && tx.Commit();
}

// In Sum mode a stored 10 and a submitted 5 make 15. Otherwise a stored 50 ignores 40 or another
// 50 and gives way to 60. An ignored score still returns true, as the statement ran without error.
bool LocalPlatformStore::SubmitScore(const std::string& board, std::int64_t accountId, std::int64_t score, ScoreMode mode) {
  std::lock_guard lock(m_Mutex);
  Transaction tx(m_Db);
  if (!tx.IsOpen()) return false;
  const std::int64_t seq = NextSeq(m_Db);
  // A kept highest score keeps its place among equal scores; a changed one moves behind them.
  Statement s(m_Db, mode == ScoreMode::Sum
                        ? "INSERT INTO scores (board, account_id, score, seq) VALUES (?, ?, ?, ?) ON CONFLICT (board, account_id) "
                          "DO UPDATE SET score = score + excluded.score, seq = excluded.seq"
                        : "INSERT INTO scores (board, account_id, score, seq) VALUES (?, ?, ?, ?) ON CONFLICT (board, account_id) "
                          "DO UPDATE SET score = excluded.score, seq = excluded.seq WHERE excluded.score > score");
  s.Bytes(board).Int(accountId).Int(score).Int(seq);
  return seq != 0 && s.Run() && tx.Commit();
}

std::vector<LocalPlatformStore::ScoreRow> LocalPlatformStore::Scores(const std::string& board) {
  std::lock_guard lock(m_Mutex);
  std::vector<ScoreRow> rows;
  // Equal scores are ordered by who reached them first: 50 with seq 3 comes before 50 with seq 7.
  Statement s(m_Db, "SELECT account_id, score FROM scores WHERE board = ? ORDER BY score DESC, seq ASC");
  s.Bytes(board);
  while (s.Row()) rows.push_back({s.Column(0), s.Column(1)});
  return rows;
}

// An achievement without a row counts as zero steps and locked; a failed read gives the same
// answer.
std::pair<std::int32_t, bool> LocalPlatformStore::AchievementSteps(std::int64_t accountId, const std::string& achievementId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "SELECT steps, unlocked FROM achievements WHERE account_id = ? AND achievement_id = ?");
  s.Int(accountId).Bytes(achievementId);
  if (s.Row()) return {static_cast<std::int32_t>(s.Column(0)), s.Column(1) != 0};
  return {0, false};
}

// Stores the given total and flag in place of the old ones. It does not add steps or keep an
// earlier unlock, so the caller has to pass the complete new state.
bool LocalPlatformStore::SetAchievementSteps(std::int64_t accountId, const std::string& achievementId, std::int32_t steps, bool unlocked) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db,
              "INSERT INTO achievements (account_id, achievement_id, steps, unlocked) VALUES (?, ?, ?, ?) "
              "ON CONFLICT (account_id, achievement_id) DO UPDATE SET steps = excluded.steps, unlocked = excluded.unlocked");
  s.Int(accountId).Bytes(achievementId).Int(steps).Int(unlocked ? 1 : 0);
  return s.Run();
}

bool LocalPlatformStore::Follow(std::int64_t follower, std::int64_t followee) {
  std::lock_guard lock(m_Mutex);
  // Following again is ignored and still returns true. The existing row keeps its `seen` flag, so
  // a repeated follow does not show up as a new fan.
  Statement s(m_Db, "INSERT OR IGNORE INTO follows (follower, followee, seen) VALUES (?, ?, 0)");
  s.Int(follower).Int(followee);
  return s.Run();
}

std::vector<std::int64_t> LocalPlatformStore::Friends(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  std::vector<std::int64_t> ids;
  // Friends are accounts that follow each other: the join looks for the reverse of each follow.
  // With 1 to 2, 2 to 1 and 1 to 3, account 1 has the friend 2 but not 3.
  Statement s(m_Db,
              "SELECT a.followee FROM follows a JOIN follows b ON b.follower = a.followee AND b.followee = a.follower "
              "WHERE a.follower = ? ORDER BY a.followee");
  s.Int(accountId);
  while (s.Row()) ids.push_back(s.Column(0));
  return ids;
}

int LocalPlatformStore::NewFansCount(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "SELECT count(*) FROM follows WHERE followee = ? AND seen = 0");
  s.Int(accountId);
  return s.Row() ? static_cast<int>(s.Column(0)) : 0;
}

std::vector<LocalPlatformStore::FollowerRow> LocalPlatformStore::Followers(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  std::vector<FollowerRow> rows;
  // Unseen followers come first, the latest of each group on top. The order by rowid needs
  // `follows` to stay an ordinary rowid table.
  Statement s(m_Db, "SELECT follower, seen FROM follows WHERE followee = ? ORDER BY seen ASC, rowid DESC");
  s.Int(accountId);
  while (s.Row()) rows.push_back({s.Column(0), s.Column(1) != 0});
  return rows;
}

std::vector<LocalPlatformStore::ConversationRow> LocalPlatformStore::Conversations(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  std::vector<ConversationRow> rows;
  // Gives one row per sender, holding the latest message received and the number still unread. If
  // A sent messages 1 and 3, both unread, and B sent 2, already read, the rows are A with message
  // 3 and count 2, then B with message 2 and count 0. Messages the account itself sent to others
  // do not appear.
  Statement s(m_Db,
              "SELECT m.sender, m.text, (SELECT count(*) FROM messages u WHERE u.recipient = m.recipient AND u.sender = m.sender "
              "AND u.read = 0) FROM messages m WHERE m.recipient = ? AND m.id = (SELECT max(l.id) FROM messages l "
              "WHERE l.recipient = m.recipient AND l.sender = m.sender) ORDER BY m.id DESC");
  s.Int(accountId);
  while (s.Row()) rows.push_back({s.Column(0), s.Text(1), static_cast<int>(s.Column(2))});
  return rows;
}

// Afterwards NewFansCount is 0 until someone new follows. Having no followers is a success too.
bool LocalPlatformStore::MarkFansSeen(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "UPDATE follows SET seen = 1 WHERE followee = ?");
  s.Int(accountId);
  return s.Run();
}

bool LocalPlatformStore::PostMessage(std::int64_t from, std::int64_t to, const std::string& text) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "INSERT INTO messages (sender, recipient, text, read, sent) VALUES (?, ?, ?, 0, ?)");
  s.Int(from).Int(to).Bytes(text).Int(Now());
  return s.Run();
}

int LocalPlatformStore::UnreadMessageCount(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "SELECT count(*) FROM messages WHERE recipient = ? AND read = 0");
  s.Int(accountId);
  return s.Row() ? static_cast<int>(s.Column(0)) : 0;
}

// Clears the unread mark for all senders at once, not for a single conversation.
bool LocalPlatformStore::MarkMessagesRead(std::int64_t accountId) {
  std::lock_guard lock(m_Mutex);
  Statement s(m_Db, "UPDATE messages SET read = 1 WHERE recipient = ?");
  s.Int(accountId);
  return s.Run();
}

}  // namespace sdk
