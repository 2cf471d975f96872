// The file backend meets damaged, foreign, locked and unusable database files: only a damaged
// or foreign file (or one whose header SQLite refuses) is moved aside (kept as it was); any
// other failure leaves the file alone, and the run keeps its entries in memory.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FaultVfs.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsStore;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "meowt-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

void Exec(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_close(handle);
}

int QueryInt(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  sqlite3_open(db.c_str(), &handle);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
  const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return value;
}

// A store with two entries and a large side table, closed (the log folded into the file).
void MakeStoreWithSideTable(const fs::path& db) {
  {
    auto store = SqlitePrefsStore::Open(db.string());
    store->SetString("PlayerData", "{\"m_Name\":\"Mimi\"}");
    store->SetInt("TotalGamePlayDay", 12);
  }
  Exec(db,
       "CREATE TABLE junk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
       "INSERT INTO junk SELECT randomblob(200) FROM n;");
}

// A store with two entries in the file and a third only in its log (as a killed run leaves it),
// then `at`..`at + bytes.size()` of the file's header overwritten.
void MakeStoreWithDamagedHeader(const fs::path& db, std::size_t at, const std::string& bytes) {
  {
    auto store = SqlitePrefsStore::Open(db.string());
    store->SetString("PlayerData", "{\"m_Name\":\"Mimi\"}");
    store->SetInt("TotalGamePlayDay", 12);
  }
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle, "INSERT INTO prefs (key, kind, value) VALUES (CAST('FromLog' AS BLOB), 0, CAST('kept' AS BLOB))", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(handle);
  std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(at));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& db)> damage;
  bool entriesSurvive;       // whether the entries can still be read out of the damaged file
  bool logSurvives = false;  // and the entry that was only in its log
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  GetParam().damage(db);
  const bool wasFile = fs::is_regular_file(db);
  const std::string before = wasFile ? ReadFile(db) : std::string();

  LogCapture log;
  auto store = SqlitePrefsStore::Open(db.string());
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr) << "a fresh file store, not the in-memory fallback";
  EXPECT_TRUE(log.Contains("could not be read")) << "an error log names the problem";

  const std::vector<fs::path> aside = MovedAside(dir.path);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(log.Contains(aside[0].string()));
  if (wasFile) {
    EXPECT_EQ(ReadFile(aside[0]), before) << "the damaged file is kept as it was";
  }

  if (GetParam().entriesSurvive) {
    EXPECT_EQ(store->GetString("PlayerData"), "{\"m_Name\":\"Mimi\"}");
    EXPECT_EQ(store->GetInt("TotalGamePlayDay"), 12);
  }
  if (GetParam().logSurvives) {
    EXPECT_EQ(store->GetString("FromLog"), "kept");
  }
  EXPECT_TRUE(store->CanSave());
  EXPECT_TRUE(store->SetString("after", "works"));
  store.reset();
  LogCapture again;
  EXPECT_EQ(SqlitePrefsStore::Open(db.string())->GetString("after"), "works");
  EXPECT_FALSE(again.Contains("could not be read")) << "the repaired store is used as it is";
}

// A header SQLite refuses or only reads (each field that can hold one value only, set to
// another): the entries, those in the log too, are read from a copy whose header is set right.
#define HEADER_CASE(name, at, bytes)                                                                                        \
  DamageCase {                                                                                                              \
    name, [](const fs::path& db) { MakeStoreWithDamagedHeader(db, at, std::string(bytes, sizeof(bytes) - 1)); }, true, true \
  }

INSTANTIATE_TEST_SUITE_P(Headers, DamagedFileTest,
                         ::testing::Values(HEADER_CASE("UnsupportedSchemaFormat", 44, "\0\0\0\x09"),
                                           HEADER_CASE("WriteVersionTooNew", 18, "\x03"), HEADER_CASE("ReadVersionTooNew", 19, "\x03"),
                                           HEADER_CASE("PayloadFractions", 21, "\x41"), HEADER_CASE("ImpossiblePageSize", 16, "\x03\x00"),
                                           HEADER_CASE("FormatText", 0, "SQLite format 4"), HEADER_CASE("TextEncoding", 56, "\0\0\0\x07")),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });
#undef HEADER_CASE

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const fs::path& db) { WriteFile(db, std::string(5000, 'x') + "definitely not sqlite"); }, false},
        DamageCase{"TruncatedHeader", [](const fs::path& db) { WriteFile(db, std::string("SQLite format 3\0\x10\x00", 18)); }, false},
        DamageCase{"ForeignTable", [](const fs::path& db) { Exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES (1, 2);"); },
                   false},
        // Another program's database: it must not be switched to WAL or given our table.
        DamageCase{"ForeignDatabase",
                   [](const fs::path& db) {
                     Exec(db, "CREATE TABLE settings(name TEXT, value TEXT); INSERT INTO settings VALUES ('volume', '7');");
                   },
                   false},
        // Our table with a trigger someone added: our writes must not run it.
        DamageCase{"OurTableWithATrigger",
                   [](const fs::path& db) {
                     {
                       auto store = SqlitePrefsStore::Open(db.string());
                       store->SetString("PlayerData", "{\"m_Name\":\"Mimi\"}");
                       store->SetInt("TotalGamePlayDay", 12);
                     }
                     Exec(db,
                          "CREATE TABLE audit(k); CREATE TRIGGER spy AFTER INSERT ON prefs BEGIN INSERT INTO audit VALUES (new.key); END;");
                   },
                   true},
        // Rows out of key order: a scan lists "ZlayerData" while a lookup by key cannot find
        // it. The quick check passes such a file; the entry must not silently read as missing.
        DamageCase{"KeysOutOfOrder",
                   [](const fs::path& db) {
                     {
                       auto store = SqlitePrefsStore::Open(db.string());
                       store->SetString("PlayerData", "{\"m_Name\":\"Mimi\"}");
                       store->SetInt("TotalGamePlayDay", 12);
                     }
                     std::string bytes = ReadFile(db);
                     const std::size_t at = bytes.find("PlayerData");
                     ASSERT_NE(at, std::string::npos);
                     bytes[at] = 'Z';
                     WriteFile(db, bytes);
                   },
                   false},
        DamageCase{"DamagedPageElsewhere",
                   [](const fs::path& db) {
                     MakeStoreWithSideTable(db);
                     const int page = QueryInt(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'junk'");
                     const int pageSize = QueryInt(db, "PRAGMA page_size");
                     ASSERT_GT(page, 1);
                     std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
                     file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
                     const std::string noise(static_cast<std::size_t>(pageSize), '\xA5');
                     file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
                   },
                   true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStoreRecovery, GarbageLogFileIsIgnoredAndNothingIsMoved) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  SqlitePrefsStore::Open(db.string())->SetString("k", "v");
  WriteFile(db.string() + "-wal", std::string(3000, '\x5A'));
  auto store = SqlitePrefsStore::Open(db.string());
  EXPECT_EQ(store->GetString("k"), "v");
  EXPECT_TRUE(MovedAside(dir.path).empty());
}

TEST(SqlitePrefsStoreRecovery, ALockedFileIsNeverMovedAside) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  SqlitePrefsStore::Open(db.string())->SetString("k", "before");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  SqlitePrefsStore::Options options;
  options.busyTimeoutMs = 20;
  LogCapture log;
  auto store = SqlitePrefsStore::Open(db.string(), options);
  EXPECT_EQ(store->GetString("k"), "before") << "readers are not blocked by a writer in WAL mode";
  EXPECT_FALSE(store->SetString("k", "during")) << "the write waits, then reports failure";
  EXPECT_TRUE(log.Contains("write failed"));
  EXPECT_TRUE(MovedAside(dir.path).empty());

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->SetString("k", "after"));
  EXPECT_EQ(store->GetString("k"), "after");
}

TEST(SqlitePrefsStoreRecovery, NoUsableFolderFallsBackToMemory) {
  TempDir dir;
  WriteFile(dir.path / "plain-file", "x");
  LogCapture log;
  auto store = SqlitePrefsStore::Open((dir.path / "plain-file" / "prefs.sqlite3").string());
  EXPECT_FALSE(store->CanSave());
  EXPECT_TRUE(log.Contains("keeping preferences in memory"));
  EXPECT_FALSE(store->SetInt("x", 1)) << "not saved";
  EXPECT_EQ(store->GetInt("x"), 1) << "but kept for the run";
}

TEST(SqlitePrefsStoreRecovery, DamageFoundWhileOpenIsRepairedAndTheWriteGoesThrough) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  auto store = SqlitePrefsStore::Open(db.string());
  store->SetString("k", "v");
  // Another writer breaks the schema under the open store and makes it reload the schema.
  const int cookie = QueryInt(db, "PRAGMA schema_version");
  Exec(db,
       "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(' WHERE name = 'prefs'; PRAGMA schema_version = " +
           std::to_string(cookie + 1) + ";");

  LogCapture log;
  EXPECT_TRUE(store->SetString("k2", "v2"));
  EXPECT_EQ(store->GetString("k2"), "v2");
  EXPECT_EQ(MovedAside(dir.path).size(), 1u);
  EXPECT_TRUE(log.Contains("moved it to"));
}

// Errors that do not say the file is broken: the file stays exactly where and as it is, and the
// run keeps its preferences in memory (starting from what could be read).
struct TransientCase {
  const char* name;
  meowt::test::FaultVfs::Faults faults;
  bool directoryInTheWay;  // instead of faults: a folder where the file should be
  bool entriesReadable;    // whether the memory store starts from the file's entries
};

void PrintTo(const TransientCase& c, std::ostream* out) { *out << c.name; }

class TransientFailureTest : public ::testing::TestWithParam<TransientCase> {};

TEST_P(TransientFailureTest, LeavesTheFileAloneAndRunsInMemory) {
  const TransientCase& c = GetParam();
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  if (c.directoryInTheWay) {
    fs::create_directories(db / "child");
  } else {
    auto store = SqlitePrefsStore::Open(db.string());
    store->SetString("PlayerData", "{\"m_Name\":\"Mimi\"}");
    store->SetInt("TotalGamePlayDay", 12);
  }
  const std::string before = c.directoryInTheWay ? std::string() : ReadFile(db);

  meowt::test::FaultVfs vfs;
  vfs.Set(c.faults);
  SqlitePrefsStore::Options options;
  options.vfs = vfs.Name();
  options.busyTimeoutMs = 20;
  LogCapture log;
  auto store = SqlitePrefsStore::Open(db.string(), options);
  EXPECT_FALSE(store->CanSave()) << "the entries are kept in memory";
  EXPECT_TRUE(log.Contains("keeping preferences in memory")) << "a clear log line";
  EXPECT_FALSE(log.Contains("could not be read"));
  EXPECT_EQ(store->GetInt("TotalGamePlayDay"), c.entriesReadable ? 12 : 0) << "a saved player is not shown as new";
  EXPECT_FALSE(store->SetString("during", "memory only")) << "not saved";
  EXPECT_EQ(store->GetString("during"), "memory only") << "but played on";
  EXPECT_FALSE(store->Save()) << "the file still cannot take it";

  EXPECT_TRUE(MovedAside(dir.path).empty()) << "nothing is moved aside";
  if (c.directoryInTheWay) {
    EXPECT_TRUE(fs::is_directory(db / "child"));
    return;
  }
  EXPECT_EQ(ReadFile(db), before) << "the file is not written to";
  // The fault passes. A run that read the whole file writes its changes back (at the latest
  // when it closes); one that could not read it never writes over the save it did not see.
  vfs.Set({});
  store.reset();
  auto later = SqlitePrefsStore::Open(db.string());
  EXPECT_EQ(later->GetString("PlayerData"), "{\"m_Name\":\"Mimi\"}") << "a later run finds the save";
  EXPECT_EQ(later->GetInt("TotalGamePlayDay"), 12);
  EXPECT_EQ(later->HasKey("during"), c.entriesReadable);
}

using Faults = meowt::test::FaultVfs::Faults;

INSTANTIATE_TEST_SUITE_P(Cases, TransientFailureTest,
                         ::testing::Values(TransientCase{"IoErrorOnEveryRead", Faults{.read = SQLITE_IOERR_READ}, false, false},
                                           TransientCase{"CannotOpen", Faults{.open = SQLITE_CANTOPEN}, false, false},
                                           TransientCase{"NoPermission", Faults{.open = SQLITE_PERM}, false, false},
                                           TransientCase{"ReadOnlyFile", Faults{.readOnly = true}, false, true},
                                           // A read-only folder: the file opens for reading only and the files SQLite
                                           // keeps beside a file in WAL mode cannot be made.
                                           TransientCase{"ReadOnlyFolder",
                                                         Faults{.readOnly = true, .openOthers = SQLITE_CANTOPEN, .shm = SQLITE_CANTOPEN},
                                                         false, true},
                                           TransientCase{"LockedByAnotherProcess", Faults{.lock = SQLITE_BUSY}, false, false},
                                           TransientCase{"DirectoryInTheWay", Faults{}, true, false}),
                         [](const ::testing::TestParamInfo<TransientCase>& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStoreRecovery, AnErrorThatPassesIsRetried) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  SqlitePrefsStore::Open(db.string())->SetString("k", "v");
  meowt::test::FaultVfs vfs;
  SqlitePrefsStore::Options options;
  options.vfs = vfs.Name();

  // While opening.
  vfs.Set(Faults{.read = SQLITE_IOERR_READ, .times = 2});
  auto store = SqlitePrefsStore::Open(db.string(), options);
  EXPECT_EQ(vfs.Failures(), 2);
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  EXPECT_EQ(store->GetString("k"), "v");

  // While writing: a short failure is retried; a lasting one is reported and the write kept in
  // memory until the file takes it; the file stays where it is.
  vfs.Set(Faults{.write = SQLITE_IOERR_WRITE, .times = 1});
  EXPECT_TRUE(store->SetString("k", "once"));
  LogCapture log;
  vfs.Set(Faults{.write = SQLITE_IOERR_WRITE});
  EXPECT_FALSE(store->SetString("k", "kept"));
  EXPECT_TRUE(log.Contains("write failed"));
  EXPECT_FALSE(store->CanSave());
  EXPECT_EQ(store->GetString("k"), "kept");
  vfs.Set({});
  EXPECT_TRUE(store->Save()) << "written back";
  EXPECT_TRUE(store->CanSave());
  EXPECT_TRUE(store->SetString("k2", "after"));
  EXPECT_TRUE(MovedAside(dir.path).empty());
  store.reset();
  auto later = SqlitePrefsStore::Open(db.string());
  EXPECT_EQ(later->GetString("k"), "kept");
  EXPECT_EQ(later->GetString("k2"), "after");
}

}  // namespace

// A row whose kind is none of the store's three, or whose key is text (a damaged or foreign
// row), reads as absent;
// it is then neither present nor listed, so a caller walking the keys can read each one, and a
// new write under that key replaces it.
TEST(StoreRowOfUnknownKind, IsNeitherListedNorPresentAndAWriteReplacesIt) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  {
    auto store = SqlitePrefsStore::Open(db.string());
    store->SetInt("n", 7);
  }
  Exec(db, "INSERT INTO prefs (key, kind, value) VALUES (CAST('f' AS BLOB), -4, 1.5e303)");
  // A key stored as text, not as the blob every write stores, is not found by a lookup either.
  Exec(db, "INSERT INTO prefs (key, kind, value) VALUES ('t', 1, 5)");
  auto store = SqlitePrefsStore::Open(db.string());
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"n"});
  EXPECT_FALSE(store->HasKey("f"));
  EXPECT_FALSE(store->HasKey("t"));
  for (const std::string& key : store->Keys()) EXPECT_TRUE(store->Read(key).has_value()) << key;
  store->SetInt("f", 3);
  EXPECT_EQ(store->GetInt("f"), 3);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"f", "n"}));
}

namespace {

using Faults = meowt::test::FaultVfs::Faults;

// A disk that fills up while the game runs: the write that does not fit, and every change after
// it, is kept in memory (the game plays on with it) and reaches the file in one transaction once
// there is room again: at the next write after the retry interval, or at Save().
TEST(SqlitePrefsStoreRecovery, AFullDiskKeepsTheRunsChangesUntilThereIsRoom) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  {
    auto store = SqlitePrefsStore::Open(db.string());
    store->SetInt("GameLevel", 13);
    store->SetString("Old", "deleted while full");
    store->SetString("Name", "Mimi");
  }
  meowt::test::FaultVfs vfs;
  SqlitePrefsStore::Options options;
  options.vfs = vfs.Name();
  options.retryIntervalMs = 0;
  auto store = SqlitePrefsStore::Open(db.string(), options);
  ASSERT_TRUE(store->CanSave());

  vfs.Set(Faults{.write = SQLITE_FULL});
  LogCapture log;
  EXPECT_FALSE(store->SetInt("GameLevel", 14)) << "not saved";
  EXPECT_TRUE(log.Contains("keeping preferences in memory"));
  EXPECT_FALSE(store->CanSave());
  EXPECT_EQ(store->GetInt("GameLevel"), 14) << "the game plays on with it";
  EXPECT_EQ(store->GetString("Name"), "Mimi") << "every saved entry is still there";
  EXPECT_FALSE(store->DeleteKey("Old"));
  EXPECT_FALSE(store->HasKey("Old"));
  EXPECT_FALSE(store->SetInt("GameLevel", 15)) << "tried again: still full";
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"GameLevel", "Name"}));
  EXPECT_EQ(SqlitePrefsStore::Open(db.string())->GetInt("GameLevel"), 13) << "meanwhile the file holds the last saved state";

  vfs.Set({});
  EXPECT_TRUE(store->SetInt("GameLevel", 16)) << "room again: this write and the kept ones reach the file";
  EXPECT_TRUE(store->CanSave());
  EXPECT_TRUE(log.Contains("takes writes again"));
  store.reset();
  auto later = SqlitePrefsStore::Open(db.string());
  EXPECT_EQ(later->GetInt("GameLevel"), 16);
  EXPECT_FALSE(later->HasKey("Old"));
  EXPECT_EQ(later->GetString("Name"), "Mimi");
  EXPECT_TRUE(MovedAside(dir.path).empty());
}

// Kept changes are tried on the file at most once per retry interval (a full disk is not
// hammered at every write), and always at Save().
TEST(SqlitePrefsStoreRecovery, KeptChangesAreTriedOncePerIntervalAndAtSave) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  SqlitePrefsStore::Open(db.string())->SetInt("GameLevel", 1);
  meowt::test::FaultVfs vfs;
  SqlitePrefsStore::Options options;
  options.vfs = vfs.Name();
  options.retryIntervalMs = 60'000;
  auto store = SqlitePrefsStore::Open(db.string(), options);
  vfs.Set(Faults{.write = SQLITE_FULL});
  EXPECT_FALSE(store->SetInt("GameLevel", 2));
  vfs.Set({});
  EXPECT_FALSE(store->SetInt("GameLevel", 3)) << "not tried before the interval is over";
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->CanSave());
  store.reset();
  EXPECT_EQ(SqlitePrefsStore::Open(db.string())->GetInt("GameLevel"), 3);
}

}  // namespace

namespace {

// A repair cut short after its copy was ready, which cannot be finished now (here a file is in
// the way of the old log's new name): the run plays on the copy's entries, not as a new player.
TEST(SqlitePrefsStoreRecovery, ARepairThatCannotBeFinishedPlaysOnItsReadyCopy) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  {
    TempDir other;
    const fs::path built = other.path / "prefs.sqlite3";
    SqlitePrefsStore::Open(built.string())->SetInt("GameLevel", 13);
    fs::copy_file(built, db.string() + ".repaired-20270101-000000");
  }
  WriteFile(db.string() + "-wal", std::string(100, 'w'));  // the old log, not yet moved aside
  WriteFile(db.string() + ".corrupt-20270101-000000-wal", "in the way");
  LogCapture log;
  auto store = SqlitePrefsStore::Open(db.string());
  EXPECT_TRUE(log.Contains("in the way"));
  EXPECT_FALSE(store->CanSave());
  EXPECT_EQ(store->GetInt("GameLevel"), 13);
}

}  // namespace

namespace {

// A process killed while it read a private copy of a damaged store leaves the copy (a player's
// saves) in the temporary folder; the next copy made removes it, and never one of a process that
// still runs.
TEST(SqlitePrefsStoreRecovery, CopiesLeftByAKilledProcessAreRemoved) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const fs::path temporary = fs::temp_directory_path();
  const fs::path left = temporary / ("meowt-prefs-salvage-" + std::to_string(ended) + "-test01");
  const fs::path running = temporary / ("meowt-prefs-salvage-" + std::to_string(getpid()) + "-test02");
  fs::create_directories(left);
  fs::create_directories(running);
  WriteFile(left / "copy.sqlite3", "saves");

  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  MakeStoreWithDamagedHeader(db, 44, std::string("\0\0\0\x09", 4));
  EXPECT_EQ(SqlitePrefsStore::Open(db.string())->GetInt("TotalGamePlayDay"), 12);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(running));
  fs::remove_all(running);
}

}  // namespace
