// A process that is killed while it writes records loses nothing whose write had returned, and
// one killed while it repairs a damaged store loses nothing that could be read from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PrefsTestScope.h"
#include "engine/FaultVfs.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/json/JsonField.h"

namespace {

namespace fs = std::filesystem;
using Framework::PlayerPrefsUtil;

struct Progress {
  std::int32_t m_GameLevel = 0;
  std::string m_Padding;
  MEOWT_RECORD(Progress, MEOWT_FIELD(m_GameLevel), MEOWT_FIELD(m_Padding));
};

// The child: opens the store, continues counting from what it finds, and after every pair
// of writes (the record, then a plain integer) reports the number through the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  engine::Log::SetStderrEnabled(false);
  engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open(path));
  std::int32_t n = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{}).value_or(Progress{}).m_GameLevel;
  for (;;) {
    ++n;
    Progress record;
    record.m_GameLevel = n;
    record.m_Padding.assign(static_cast<std::size_t>(n % 700), 'x');  // records of changing size
    if (!PlayerPrefsUtil::Set("GameCombatData", record)) _exit(3);
    PlayerPrefsUtil::SetInt("Counter", n);
    if (engine::PlayerPrefs::GetInt("Counter") != n) _exit(4);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
}

TEST(PrefsKill, EveryReopenFindsTheLastWriteThatReturned) {
  meowt_test::TempDir dir;
  const std::string path = (dir.path / "prefs.sqlite3").string();
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  SCOPED_TRACE("kill timing seed " + std::to_string(seed));

  std::int32_t stored = 0;  // what the last reopen found
  std::int32_t storedCounter = 0;
  std::int32_t reported = 0;  // the highest number any child reported
  int kills = 0;
  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    // Anywhere from before the store is open to a few hundred writes in.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
    kills += 1;
    std::int32_t n = 0;
    std::optional<std::int32_t> lastReport;  // the last number whose writes returned in this child
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReport = n;
    close(fds[0]);
    if (lastReport) reported = *lastReport;

    engine::LogCapture log;
    auto store = engine::SqlitePrefsStore::Open(path);
    ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr) << "round " << round;
    auto previous = engine::PlayerPrefs::SetStore(std::move(store));
    const std::optional<Progress> record = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{});
    ASSERT_TRUE(record) << "round " << round << ": the record must read back";
    const std::int32_t counter = PlayerPrefsUtil::GetInt("Counter", 0);
    engine::PlayerPrefs::SetStore(previous);
    // The child went on from what the last reopen found; after its last report (or, with no
    // report, from that start) it may have finished one more record write, never lost one.
    const std::int32_t floor = lastReport ? *lastReport : stored;
    EXPECT_GE(record->m_GameLevel, floor) << "round " << round;
    EXPECT_LE(record->m_GameLevel, floor + 1) << "round " << round;
    EXPECT_EQ(record->m_Padding.size(), static_cast<std::size_t>(record->m_GameLevel % 700));
    // The integer is written after the record, so it never runs ahead of it, and it holds at
    // least the last reported number (or what the last reopen found).
    EXPECT_LE(counter, record->m_GameLevel) << "round " << round;
    EXPECT_GE(counter, lastReport ? *lastReport : storedCounter) << "round " << round;
    storedCounter = counter;
    stored = record->m_GameLevel;
    EXPECT_TRUE(log.Entries().empty()) << "round " << round << ": " << log.Entries().front().text;
  }
  RecordProperty("kills", kills);
  RecordProperty("writes", reported);
  EXPECT_GE(kills, 50);
  EXPECT_GT(reported, 100) << "the children got real work done between kills";
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "nothing was ever moved aside";
}

// What a child reports after each pair of writes: the number, and whether both writes were
// saved (on a full disk they are kept in memory and written back once there is room).
struct Report {
  std::int32_t n = 0;
  std::int32_t saved = 0;
};

// The child of the full-disk rounds: as WriteUntilKilled, on a disk that is full from write
// `fillAt` (0: from the start) until write `freeAt` (never when it is not greater).
[[noreturn]] void WriteOnAFillingDiskUntilKilled(const std::string& path, int reportFd, int fillAt, int freeAt) {
  engine::Log::SetStderrEnabled(false);
  meowt::test::FaultVfs vfs;
  if (fillAt == 0) vfs.Set({.write = SQLITE_FULL});
  engine::SqlitePrefsStore::Options options;
  options.vfs = vfs.Name();
  options.retryIntervalMs = 0;
  engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open(path, options));
  std::int32_t n = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{}).value_or(Progress{}).m_GameLevel;
  for (int i = 1;; ++i) {
    if (i == fillAt) vfs.Set({.write = SQLITE_FULL});
    if (i == freeAt) vfs.Set({});
    ++n;
    Progress record;
    record.m_GameLevel = n;
    record.m_Padding.assign(static_cast<std::size_t>(n % 700), 'x');
    const bool recordSaved = PlayerPrefsUtil::Set("GameCombatData", record);
    const bool counterSaved = engine::PlayerPrefs::SetInt("Counter", n);
    if (engine::PlayerPrefs::GetInt("Counter") != n) _exit(4);  // kept in memory either way
    const Report report{n, recordSaved && counterSaved ? 1 : 0};
    if (write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(5);
  }
}

// Killed while the disk is full, while it fills and once it has room again: nothing reported
// saved is ever lost, nothing kept in memory is half-written, and the store is never set aside.
TEST(PrefsKill, AKillWhileTheDiskIsFullLosesNothingThatWasSaved) {
  meowt_test::TempDir dir;
  const std::string path = (dir.path / "prefs.sqlite3").string();
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  SCOPED_TRACE("kill timing seed " + std::to_string(seed));

  std::int32_t stored = 0;  // what the last reopen found
  std::int32_t storedCounter = 0;
  int kills = 0, lost = 0, unsaved = 0, writtenBack = 0;
  for (int round = 0; round < 50; ++round) {
    // From the start, after a few writes, or never; room again a few writes later, or never.
    const int fillAt = std::uniform_int_distribution<int>(0, 3)(random) * std::uniform_int_distribution<int>(0, 40)(random);
    const int freeAt =
        std::uniform_int_distribution<int>(0, 1)(random) == 0 ? -1 : fillAt + std::uniform_int_distribution<int>(1, 60)(random);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteOnAFillingDiskUntilKilled(path, fds[1], fillAt, freeAt);
    }
    close(fds[1]);
    // A write that meets the full disk is tried a few times first: the lives are longer.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
    kills += 1;
    Report report;
    std::int32_t floor = stored;  // the last number whose writes were saved
    std::int32_t last = stored;   // the last number written at all
    std::int32_t counterFloor = storedCounter;
    bool sawUnsaved = false;
    while (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      last = report.n;
      if (report.saved != 0) {
        floor = counterFloor = report.n;
        writtenBack += sawUnsaved ? 1 : 0;
        sawUnsaved = false;
      } else {
        unsaved += 1;
        sawUnsaved = true;
      }
    }
    close(fds[0]);

    engine::LogCapture log;
    auto store = engine::SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store->CanSave()) << "round " << round;
    auto previous = engine::PlayerPrefs::SetStore(std::move(store));
    const std::optional<Progress> record = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{});
    ASSERT_TRUE(record) << "round " << round << ": the record must read back";
    const std::int32_t counter = PlayerPrefsUtil::GetInt("Counter", 0);
    engine::PlayerPrefs::SetStore(previous);
    if (record->m_GameLevel < floor) ++lost;
    EXPECT_GE(record->m_GameLevel, floor) << "round " << round << " (full from write " << fillAt << " to " << freeAt << ")";
    EXPECT_LE(record->m_GameLevel, last + 1) << "round " << round;
    EXPECT_EQ(record->m_Padding.size(), static_cast<std::size_t>(record->m_GameLevel % 700));
    EXPECT_LE(counter, record->m_GameLevel) << "round " << round;
    EXPECT_GE(counter, counterFloor) << "round " << round;
    storedCounter = counter;
    stored = record->m_GameLevel;
    EXPECT_TRUE(log.Entries().empty()) << "round " << round << ": " << log.Entries().front().text;
  }
  RecordProperty("kills", kills);
  RecordProperty("lost", lost);
  RecordProperty("unsaved_writes", unsaved);
  RecordProperty("written_back", writtenBack);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(unsaved, 0) << "some writes met the full disk";
  EXPECT_GT(writtenBack, 0) << "some kept writes reached the file once there was room";
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "nothing was ever moved aside";
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExecSql(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error != nullptr ? error : "");
}

constexpr int kSavedEntries = 40;

// Writes `bytes` over the file at `at`.
void Overwrite(const fs::path& file, std::size_t at, const std::string& bytes) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(at));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// How a store's file is damaged: in a side table's page (its entries can still be read
// directly), or in a header field that SQLite refuses or only reads (they are read from a copy
// whose header is set right).
struct Damage {
  const char* name;
  std::size_t at;     // where the header is overwritten (page damage: unused)
  std::string bytes;  // empty: a side table's page is damaged instead
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const Damage kDamages[] = {
    {"DamagedPage", 0, ""},
    {"UnsupportedSchemaFormat", 44, std::string("\0\0\0\x09", 4)},
    {"WriteVersionTooNew", 18, "\x03"},
    {"ReadVersionTooNew", 19, "\x03"},
    {"PayloadFractions", 21, "\x41"},
    {"ImpossiblePageSize", 16, std::string("\x03\x00", 2)},
    {"FormatText", 0, "SQLite format 4"},
    {"TextEncoding", 56, std::string("\0\0\0\x07", 4)},
};

// A store whose file is damaged as `damage` says, with a log beside it that holds one more
// entry, as a killed run leaves it.
void MakeDamagedStore(const fs::path& db, const Damage& damage = kDamages[0]) {
  {
    auto store = engine::SqlitePrefsStore::Open(db.string());
    for (int i = 0; i < kSavedEntries; ++i) store->SetString("Key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    store->SetInt("GameLevel", 37);
  }
  sqlite3* handle = nullptr;
  if (damage.bytes.empty()) {
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    ExecSql(handle,
            "CREATE TABLE junk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO junk SELECT randomblob(200) FROM n;");
    sqlite3_close(handle);
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    int page = 0, pageSize = 0;
    sqlite3_exec(
        handle, "SELECT rootpage FROM sqlite_schema WHERE name = 'junk'",
        [](void* out, int, char** v, char**) {
          *static_cast<int*>(out) = std::atoi(v[0]);
          return 0;
        },
        &page, nullptr);
    sqlite3_exec(
        handle, "PRAGMA page_size",
        [](void* out, int, char** v, char**) {
          *static_cast<int*>(out) = std::atoi(v[0]);
          return 0;
        },
        &pageSize, nullptr);
    sqlite3_close(handle);
    ASSERT_GT(page, 1);
    Overwrite(db, static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize),
              std::string(static_cast<std::size_t>(pageSize), '\xA5'));
  }
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  ExecSql(handle, "INSERT INTO prefs (key, kind, value) VALUES (CAST('FromLog' AS BLOB), 0, CAST('kept' AS BLOB))");
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(handle);
  ASSERT_GT(fs::file_size(db.string() + "-wal"), 0u);
  if (!damage.bytes.empty()) Overwrite(db, damage.at, damage.bytes);
}

// Every entry of MakeDamagedStore reads back from `store`.
void ExpectAllEntries(engine::PrefsStore& store, const std::string& where) {
  EXPECT_EQ(store.GetInt("GameLevel"), 37) << where;
  EXPECT_EQ(store.GetString("FromLog"), "kept") << where << ": the entry that was only in the log";
  int found = 0;
  for (int i = 0; i < kSavedEntries; ++i)
    found += store.GetString("Key" + std::to_string(i)) == std::string(100, static_cast<char>('a' + i % 26)) ? 1 : 0;
  EXPECT_EQ(found, kSavedEntries) << where;
}

// The files in `dir` whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

class PrefsKillDuringRepair : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsKillDuringRepair, AKillAtAnyStepOfARepairLeavesTheDamagedOrTheRepairedStore) {
  // A repair that runs to its end names its steps.
  std::vector<std::string> steps;
  {
    meowt_test::TempDir dir;
    const fs::path db = dir.path / "prefs.sqlite3";
    MakeDamagedStore(db, GetParam());
    engine::SqlitePrefsStore::Options options;
    options.repairStep = [&](std::string_view step) { steps.emplace_back(step); };
    engine::LogCapture log;
    auto store = engine::SqlitePrefsStore::Open(db.string(), options);
    ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr);
    ExpectAllEntries(*store, "uninterrupted");
  }
  ASSERT_GE(steps.size(), 10u) << "salvage, build, commit, sync, name, three moves, place, sync the folder";
  std::string names;
  for (const std::string& step : steps) names += (names.empty() ? "" : ", ") + step;
  RecordProperty("kill_points", static_cast<int>(steps.size()));
  RecordProperty("steps", names);
  engine::Log::SetStderrEnabled(false);

  for (const std::string& step : steps) {
    SCOPED_TRACE("killed at step '" + step + "'");
    meowt_test::TempDir dir;
    const fs::path db = dir.path / "prefs.sqlite3";
    MakeDamagedStore(db, GetParam());
    const std::string damaged = ReadBytes(db);
    const std::string damagedLog = ReadBytes(db.string() + "-wal");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetStderrEnabled(false);
      engine::SqlitePrefsStore::Options options;
      options.repairStep = [&](std::string_view reached) {
        if (reached == step) kill(getpid(), SIGKILL);
      };
      engine::SqlitePrefsStore::Open(db.string(), options);
      _exit(3);  // the step never came
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    {
      engine::LogCapture log;
      auto store = engine::SqlitePrefsStore::Open(db.string());
      ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr);
      ExpectAllEntries(*store, "after the kill");
      EXPECT_TRUE(store->SetInt("GameLevel", 38));
    }
    // The damaged file and its log are kept together, exactly as they were.
    std::vector<std::string> aside = FilesStartingWith(dir.path, "prefs.sqlite3.corrupt-");
    std::erase_if(aside,
                  [](const std::string& name) { return name.find("-wal") != std::string::npos || name.find("-shm") != std::string::npos; });
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.path / aside[0]), damaged);
    EXPECT_EQ(ReadBytes(dir.path / (aside[0] + "-wal")), damagedLog);
    EXPECT_TRUE(FilesStartingWith(dir.path, "prefs.sqlite3.repair").empty()) << "no side file is left over";

    engine::LogCapture log;
    EXPECT_EQ(engine::SqlitePrefsStore::Open(db.string())->GetInt("GameLevel"), 38);
    EXPECT_TRUE(log.Entries().empty()) << "the repaired store is taken as it is: " << log.Entries().front().text;
  }
  engine::Log::SetStderrEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsKillDuringRepair, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
